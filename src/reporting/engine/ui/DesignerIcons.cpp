/*
 * Paints the designer's toolbar and tree icons in code instead of loading image files. icon()
 * looks in its cache, and on a miss runs draw() once for each pixmap size with the painter scaled,
 * so all coordinates and pen widths below are units of a 32 by 32 square. The helpers set the pen,
 * brush or font they need and do not restore the old ones, so a case must set its own again after
 * calling one. Shapes are opaque unless noted, and whatever is drawn later covers what came
 * before.
 */
#include "reporting/engine/ui/DesignerIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ReportDesign::Icons {

namespace {

const QColor Ink(0x2E, 0x4A, 0x6B);
const QColor Blue(0x2F, 0x7B, 0xD8);
const QColor Green(0x3C, 0x9A, 0x5F);
const QColor Red(0xD0, 0x47, 0x3A);
const QColor Amber(0xE3, 0xA2, 0x1A);
const QColor Paper(0xFF, 0xFF, 0xFF);
const QColor Soft(0xDD, 0xE7, 0xF3);

// The width is in grid units and scales with the icon: 2 becomes one pixel at size 16 and four at
// size 64. The round caps reach half a width past each end of a line, so lines near the border
// need that much room.
QPen pen(const QColor &c, double w = 2)
{
    QPen p(c, w);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// Draws a page with its top right corner folded over 6 units, so the rectangle must be wider and
// higher than that. For QRectF(5, 3, 18, 24) the fold runs from x 17 to 23 and from y 3 to 9. The
// paper fill hides what lies beneath, which the overlapping sheets of Copy rely on.
void sheet(QPainter &p, const QRectF &r)
{
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 6, r.top());
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(pen(Ink, 1.6));
    p.setBrush(Paper);
    p.drawPath(path);
    // These two strokes are the inner edges of the fold; the slanted edge is already part of the
    // outline.
    p.drawLine(QPointF(r.right() - 6, r.top()), QPointF(r.right() - 6, r.top() + 6));
    p.drawLine(QPointF(r.right() - 6, r.top() + 6), QPointF(r.right(), r.top() + 6));
}

// The two branches are mirror images about x = 16: each x of one is 32 minus the x of the other,
// such as 25 and 7 or 4 and 28. A change to one arrow needs the same change in the other to keep
// the pair alike.
void arrow(QPainter &p, bool back)
{
    QPainterPath path;
    if (back) {
        path.moveTo(25, 24);
        path.cubicTo(26, 13, 18, 9, 9, 13);
        p.setPen(pen(Blue, 2.6));
        // Without this a brush left over from earlier drawing would fill the area between the
        // curve and its chord, as drawPath also fills open paths.
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        QPolygonF head{{4, 12}, {12, 7}, {12, 18}};
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        p.drawPolygon(head);
    } else {
        path.moveTo(7, 24);
        path.cubicTo(6, 13, 14, 9, 23, 13);
        p.setPen(pen(Blue, 2.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        QPolygonF head{{28, 12}, {20, 7}, {20, 18}};
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        p.drawPolygon(head);
    }
}

// Boxes are drawn in list order with one fill. The guide lines of the alignment icons need their
// own pen, since this one replaces it.
void boxes(QPainter &p, const QList<QRectF> &rects, const QColor &fill)
{
    p.setPen(pen(Ink, 1.4));
    p.setBrush(fill);
    for (const QRectF &r : rects)
        p.drawRect(r);
}

// Each pair is the start and end x of one line, and y moves down by the step after each. The
// defaults put four lines at 7, 12, 17 and 22; a step of 0 keeps all spans on one height.
void textLines(QPainter &p, const QList<QPair<double, double>> &spans, double top = 7, double step = 5)
{
    p.setPen(pen(Ink, 2.2));
    double y = top;
    for (const auto &s : spans) {
        p.drawLine(QPointF(s.first, y), QPointF(s.second, y));
        y += step;
    }
}

void letter(QPainter &p, const QString &text, bool bold, bool italic, bool underline)
{
    QFont f(QStringLiteral("DejaVu Serif"));
    // A pixel size follows the painter's scale like any other length, whereas a point size would
    // also depend on the screen resolution.
    f.setPixelSize(22);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    p.setFont(f);
    p.setPen(Ink);
    p.drawText(QRectF(0, 0, 32, 30), Qt::AlignCenter, text);
}

// The bits match Report::FrameSide: 1 left, 2 top, 4 right, 8 bottom. The dotted square is drawn
// first and stays visible where no side is set, so 5 gives solid left and right sides and 0 only
// the dots.
void frameIcon(QPainter &p, int sides)
{
    QPen dotted(QColor(0x9A, 0xA8, 0xB8), 1.2, Qt::DotLine);
    p.setPen(dotted);
    p.setBrush(Qt::NoBrush);
    const QRectF r(6, 6, 20, 20);
    p.drawRect(r);
    p.setPen(pen(Ink, 3));
    if (sides & 1) p.drawLine(r.topLeft(), r.bottomLeft());
    if (sides & 2) p.drawLine(r.topLeft(), r.topRight());
    if (sides & 4) p.drawLine(r.topRight(), r.bottomRight());
    if (sides & 8) p.drawLine(r.bottomLeft(), r.bottomRight());
}

// Draws one icon into the 32 unit square of a painter that is already scaled. A kind without a
// case would leave the pixmap transparent.
void draw(QPainter &p, Kind kind)
{
    switch (kind) {
    case Save: {
        p.setPen(pen(Ink, 1.6));
        p.setBrush(Blue);
        p.drawRoundedRect(QRectF(5, 5, 22, 22), 2, 2);
        p.setBrush(Paper);
        p.drawRect(QRectF(10, 5, 12, 8));
        p.setBrush(Soft);
        p.drawRect(QRectF(9, 17, 14, 10));
        p.setPen(pen(Ink, 1.4));
        p.drawLine(QPointF(18, 7), QPointF(18, 11));
        break;
    }
    case SaveAs: {
        // Reusing the Save drawing keeps both disks alike; the pencil stroke then goes on top.
        draw(p, Save);
        p.setPen(pen(Amber, 3));
        p.drawLine(QPointF(17, 29), QPointF(29, 17));
        p.setPen(pen(Ink, 1));
        p.drawLine(QPointF(15.5, 30.5), QPointF(17, 29));
        break;
    }
    case Open: {
        p.setPen(pen(Ink, 1.6));
        p.setBrush(QColor(0xF3, 0xC9, 0x5C));
        // The path is left open, so no outline is drawn from its last point back to the first. The
        // front flap painted next covers that slanted edge.
        QPainterPath back;
        back.moveTo(4, 26);
        back.lineTo(4, 8);
        back.lineTo(12, 8);
        back.lineTo(14, 11);
        back.lineTo(25, 11);
        back.lineTo(25, 15);
        p.drawPath(back);
        QPolygonF front{{4, 26}, {9, 15}, {29, 15}, {24, 26}};
        p.setBrush(QColor(0xF7, 0xDA, 0x87));
        p.drawPolygon(front);
        break;
    }
    case Preview: {
        sheet(p, QRectF(5, 3, 18, 24));
        textLines(p, {{9, 18}, {9, 16}, {9, 19}}, 10, 4);
        p.setPen(pen(Blue, 2.4));
        // The lens is slightly see-through, so the lines of the page still show faintly under it.
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(20, 20), 6, 6);
        p.setPen(pen(Blue, 3.2));
        p.drawLine(QPointF(24.5, 24.5), QPointF(29, 29));
        break;
    }
    case Undo: arrow(p, true); break;
    case Redo: arrow(p, false); break;
    case Cut: {
        p.setPen(pen(Ink, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(9, 24), 4, 4);
        p.drawEllipse(QPointF(23, 24), 4, 4);
        p.setPen(pen(Ink, 2));
        p.drawLine(QPointF(11.5, 21), QPointF(22, 4));
        p.drawLine(QPointF(20.5, 21), QPointF(10, 4));
        break;
    }
    case Copy: {
        sheet(p, QRectF(4, 3, 16, 20));
        // The front sheet has to come second, as its fill hides the overlapping part of the first.
        sheet(p, QRectF(12, 9, 16, 20));
        textLines(p, {{15, 24}, {15, 22}, {15, 25}}, 17, 4);
        break;
    }
    case Paste: {
        p.setPen(pen(Ink, 1.6));
        p.setBrush(QColor(0xC8, 0x9B, 0x5C));
        p.drawRoundedRect(QRectF(5, 5, 18, 23), 2, 2);
        p.setBrush(Soft);
        p.drawRect(QRectF(10, 3, 8, 5));
        sheet(p, QRectF(14, 12, 14, 17));
        break;
    }
    case Delete: {
        p.setPen(pen(Red, 3.4));
        p.drawLine(QPointF(8, 8), QPointF(24, 24));
        p.drawLine(QPointF(24, 8), QPointF(8, 24));
        break;
    }
    case Pointer: {
        QPolygonF a{{9, 4}, {9, 26}, {14, 21}, {18, 29}, {21, 27.5}, {17, 20}, {24, 20}};
        p.setPen(pen(Ink, 1.5));
        p.setBrush(Paper);
        p.drawPolygon(a);
        break;
    }
    case Text: {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(24);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Ink);
        p.drawText(QRectF(0, 0, 24, 30), Qt::AlignCenter, QStringLiteral("A"));
        p.setPen(pen(Blue, 2));
        p.drawLine(QPointF(24, 8), QPointF(24, 26));
        p.drawLine(QPointF(21, 8), QPointF(27, 8));
        p.drawLine(QPointF(21, 26), QPointF(27, 26));
        break;
    }
    case Picture: {
        p.setPen(pen(Ink, 1.6));
        p.setBrush(QColor(0xEA, 0xF3, 0xFC));
        p.drawRect(QRectF(3, 6, 26, 20));
        QPolygonF hill{{4, 25}, {12, 14}, {17, 20}, {21, 16}, {28, 25}};
        p.setPen(Qt::NoPen);
        p.setBrush(Green);
        p.drawPolygon(hill);
        p.setBrush(Amber);
        p.drawEllipse(QPointF(22, 11), 2.6, 2.6);
        break;
    }
    case Barcode: {
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        // Entries with an even index are bars and those with an odd index are gaps, each followed
        // by a further 0.9. The first gap is thus 0.9 + 1 + 0.9 = 2.8 wide, and the last bar runs
        // from 28.5 to 31, still inside the square. The loop count must match the number of
        // entries.
        const double widths[] = {1.5, 1, 2.5, 1, 1, 3, 1.5, 1, 2, 1, 2.5};
        double x = 4;
        for (int i = 0; i < 11; ++i) {
            if (i % 2 == 0)
                p.drawRect(QRectF(x, 6, widths[i], 20));
            x += widths[i] + 0.9;
        }
        break;
    }
    case QrCode: {
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        // Three nested squares of 9, 5.8 and 3 units make the dark ring, the light ring and the
        // core. The last brush set is Ink, which the dots after the three calls depend on.
        auto finder = [&p](double x, double y) {
            p.setBrush(Ink);
            p.drawRect(QRectF(x, y, 9, 9));
            p.setBrush(Paper);
            p.drawRect(QRectF(x + 1.6, y + 1.6, 5.8, 5.8));
            p.setBrush(Ink);
            p.drawRect(QRectF(x + 3, y + 3, 3, 3));
        };
        // A start of 19 plus a size of 9 ends at 28, which leaves the same margin of 4 on both
        // sides. The fourth corner is left to the dots.
        finder(4, 4);
        finder(19, 4);
        finder(4, 19);
        const int dots[][2] = {{15, 5}, {15, 9}, {15, 15}, {19, 15}, {23, 15}, {27, 19}, {19, 19}, {23, 23}, {19, 27}, {27, 27}, {15, 23}, {5, 15}, {9, 15}};
        for (const auto &d : dots)
            p.drawRect(QRectF(d[0], d[1], 2.6, 2.6));
        break;
    }
    case Line:
        p.setPen(pen(Ink, 2.6));
        p.drawLine(QPointF(5, 26), QPointF(27, 6));
        p.setPen(pen(Blue, 1.4));
        p.setBrush(Paper);
        // The handles are 4 units wide and centred on the line's ends: a corner at (3, 24) gives
        // the centre (5, 26).
        p.drawRect(QRectF(3, 24, 4, 4));
        p.drawRect(QRectF(25, 4, 4, 4));
        break;
    case Rectangle:
        p.setPen(pen(Ink, 2.2));
        p.setBrush(QColor(0xEA, 0xF3, 0xFC));
        p.drawRect(QRectF(5, 8, 22, 16));
        break;
    case Band:
        p.setPen(pen(Ink, 1.4));
        p.setBrush(QColor(0xFA, 0xEE, 0xB8));
        p.drawRect(QRectF(3, 5, 26, 6));
        p.setBrush(Paper);
        p.drawRect(QRectF(3, 11, 26, 15));
        // The step of 0 puts both spans side by side at y 18.5 instead of one below the other.
        textLines(p, {{6, 14}, {17, 26}}, 18.5, 0);
        break;
    case AlignLeft:
        p.setPen(pen(Blue, 2));
        p.drawLine(QPointF(5, 3), QPointF(5, 29));
        // Both boxes start at x 7, just clear of the guide line at 5. The other three alignment
        // icons follow the same plan: the edges facing the guide agree and the far edges differ,
        // as with 7 + 18 and 14 + 11, both 25, for the right side.
        boxes(p, {QRectF(7, 7, 18, 6), QRectF(7, 18, 11, 6)}, Soft);
        break;
    case AlignRight:
        p.setPen(pen(Blue, 2));
        p.drawLine(QPointF(27, 3), QPointF(27, 29));
        boxes(p, {QRectF(7, 7, 18, 6), QRectF(14, 18, 11, 6)}, Soft);
        break;
    case AlignTop:
        p.setPen(pen(Blue, 2));
        p.drawLine(QPointF(3, 5), QPointF(29, 5));
        boxes(p, {QRectF(7, 7, 6, 18), QRectF(18, 7, 6, 11)}, Soft);
        break;
    case AlignBottom:
        p.setPen(pen(Blue, 2));
        p.drawLine(QPointF(3, 27), QPointF(29, 27));
        boxes(p, {QRectF(7, 7, 6, 18), QRectF(18, 14, 6, 11)}, Soft);
        break;
    case SameWidth:
        boxes(p, {QRectF(6, 5, 20, 7), QRectF(6, 16, 20, 7)}, Soft);
        p.setPen(pen(Blue, 1.6));
        // The measuring line spans x 6 to 26, exactly the edges of the boxes above it; SameHeight
        // does the same with y.
        p.drawLine(QPointF(6, 28), QPointF(26, 28));
        p.drawLine(QPointF(6, 25.5), QPointF(6, 30));
        p.drawLine(QPointF(26, 25.5), QPointF(26, 30));
        break;
    case SameHeight:
        boxes(p, {QRectF(5, 6, 7, 20), QRectF(16, 6, 7, 20)}, Soft);
        p.setPen(pen(Blue, 1.6));
        p.drawLine(QPointF(28, 6), QPointF(28, 26));
        p.drawLine(QPointF(25.5, 6), QPointF(30, 6));
        p.drawLine(QPointF(25.5, 26), QPointF(30, 26));
        break;
    // ToFront and ToBack use the same two squares, which overlap from 13 to 19. Only the drawing
    // order differs, and it decides whether the blue one lies over or under the other.
    case ToFront:
        boxes(p, {QRectF(4, 4, 15, 15)}, Soft);
        boxes(p, {QRectF(13, 13, 15, 15)}, Blue);
        break;
    case ToBack:
        boxes(p, {QRectF(13, 13, 15, 15)}, Blue);
        boxes(p, {QRectF(4, 4, 15, 15)}, Soft);
        break;
    case Grid: {
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        // The dots stand at 6, 11, 16, 21 and 26 both ways, so the square from 11 to 21 has its
        // corners exactly on dots.
        for (int x = 6; x <= 26; x += 5)
            for (int y = 6; y <= 26; y += 5)
                p.drawEllipse(QPointF(x, y), 1.3, 1.3);
        p.setPen(pen(Blue, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(11, 11, 10, 10));
        break;
    }
    case ZoomIn:
    case ZoomOut:
        p.setPen(pen(Ink, 2.2));
        p.setBrush(Paper);
        p.drawEllipse(QPointF(14, 14), 9, 9);
        p.setPen(pen(Ink, 3.4));
        p.drawLine(QPointF(21, 21), QPointF(28, 28));
        p.setPen(pen(Blue, 2.4));
        p.drawLine(QPointF(9.5, 14), QPointF(18.5, 14));
        // Both kinds share the lens and the horizontal stroke; the vertical one turns the minus
        // into a plus.
        if (kind == ZoomIn)
            p.drawLine(QPointF(14, 9.5), QPointF(14, 18.5));
        break;
    case DataSet: {
        p.setPen(pen(Ink, 1.5));
        p.setBrush(QColor(0xD3, 0xE6, 0xF8));
        // Goes from the lowest disk at y 20 up to the one at 6, so each disk covers the upper rim
        // of the one below and the pile looks stacked.
        for (int i = 2; i >= 0; --i) {
            const double y = 6 + i * 7;
            p.drawRect(QRectF(6, y, 20, 6));
            p.drawEllipse(QRectF(6, y - 2.5, 20, 5));
        }
        p.drawEllipse(QRectF(6, 3.5, 20, 5));
        break;
    }
    case Field:
        p.setPen(pen(Ink, 1.4));
        p.setBrush(Paper);
        p.drawRect(QRectF(4, 9, 24, 14));
        p.setBrush(Green);
        p.drawRect(QRectF(4, 9, 7, 14));
        break;
    case Expression: {
        QFont f(QStringLiteral("DejaVu Sans Mono"));
        f.setPixelSize(15);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Blue);
        p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("[ƒ]"));
        break;
    }
    // The spans share the edge they stand for: x 5 for left and 27 for right. Centred spans add up
    // to 32, as 9 + 23 does, and so have their middle at 16. Justified text fills every line but
    // the last.
    case TextLeft: textLines(p, {{5, 27}, {5, 19}, {5, 25}, {5, 16}}); break;
    case TextCenter: textLines(p, {{5, 27}, {9, 23}, {6, 26}, {10, 22}}); break;
    case TextRight: textLines(p, {{5, 27}, {13, 27}, {7, 27}, {16, 27}}); break;
    case TextJustify: textLines(p, {{5, 27}, {5, 27}, {5, 27}, {5, 18}}); break;
    case TextTop:
    case TextMiddle:
    case TextBottom: {
        p.setPen(pen(QColor(0x9A, 0xA8, 0xB8), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 4, 24, 24));
        const double y = kind == TextTop ? 9 : kind == TextMiddle ? 14 : 19;
        textLines(p, {{8, 24}, {8, 20}}, y, 5);
        break;
    }
    case Bold: letter(p, QStringLiteral("B"), true, false, false); break;
    case Italic: letter(p, QStringLiteral("I"), false, true, false); break;
    case Underline: letter(p, QStringLiteral("U"), false, false, true); break;
    case FrameLeft: frameIcon(p, 1); break;
    case FrameTop: frameIcon(p, 2); break;
    case FrameRight: frameIcon(p, 4); break;
    case FrameBottom: frameIcon(p, 8); break;
    case FrameAll: frameIcon(p, 15); break;
    case FrameNone: frameIcon(p, 0); break;
    case BandUp:
    case BandDown: {
        p.setPen(pen(Ink, 1.4));
        p.setBrush(QColor(0xFA, 0xEE, 0xB8));
        // The down icon is the up icon mirrored about y = 16: the band moves from 17 to 5 and the
        // arrow tip from 4 to 28. The shaft from 10 to 22 is symmetric and serves both, and the
        // head is drawn later to cover its end.
        p.drawRect(QRectF(3, kind == BandUp ? 17 : 5, 16, 10));
        QPolygonF head = kind == BandUp ? QPolygonF{{25, 4}, {19, 12}, {31, 12}} : QPolygonF{{25, 28}, {19, 20}, {31, 20}};
        p.setPen(pen(Blue, 2.4));
        p.drawLine(QPointF(25, 10), QPointF(25, 22));
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        p.drawPolygon(head);
        break;
    }
    }
}

} // namespace

// Returns the cached icon, or paints it on the first request. Pixmaps need a running GUI
// application and belong to its thread, and the cache has no lock, so call this from the GUI
// thread only.
QIcon icon(Kind kind)
{
    static QHash<int, QIcon> cache;
    if (const auto it = cache.constFind(kind); it != cache.constEnd())
        return *it;
    QIcon result;
    // With several sizes painted, QIcon can pick one near the size asked for, which stays sharper
    // than shrinking a single large pixmap.
    for (const int size : {16, 20, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        // A new pixmap has undefined content, so it must be cleared before the shapes are painted
        // over it.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Maps the 32 unit square onto the pixmap: at size 48 the factor is 1.5, so x 16 lands on
        // pixel 24.
        p.scale(size / 32.0, size / 32.0);
        draw(p, kind);
        // Painting has to end before the icon takes the pixmap, as it should not be copied while a
        // painter is active on it.
        p.end();
        result.addPixmap(pixmap);
    }
    cache.insert(kind, result);
    return result;
}

} // namespace ReportDesign::Icons
