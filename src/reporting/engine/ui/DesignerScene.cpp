/*
 * Shows a report template as a sheet with its bands stacked on it and the objects inside them, and
 * turns mouse input into edits. setReport() copies the template and builds the items as a tree:
 * page, bands, objects. A press in the scene picks a gesture, moves change the items' own copies
 * as a live preview, and the release emits a signal with the result, while m_report stays as it
 * was loaded. Positions are kept in millimetres relative to the band and scaled by m_k to scene
 * units; m_zoom enters where a size is meant in screen pixels. m_order holds the selection, its
 * first entry being the primary object.
 */
#include "reporting/engine/ui/DesignerScene.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QSet>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

#include "reporting/engine/Codes.h"
#include "reporting/engine/Expression.h"
#include "reporting/engine/ReportPainter.h"

namespace ReportDesign {

namespace {

const QColor SelectionBlue(0x1E, 0x6F, 0xD9);

// Strip colours per kind of band: page bands blue, column headers lilac, groups amber, master
// data yellow, details green.
QColor stripColour(Report::BandType type)
{
    switch (type) {
    case Report::BandType::ReportTitle:
    case Report::BandType::Summary: return QColor(0xD5, 0xE3, 0xF5);
    case Report::BandType::PageHeader:
    case Report::BandType::PageFooter: return QColor(0xDD, 0xE6, 0xEE);
    case Report::BandType::ColumnHeader: return QColor(0xE6, 0xE0, 0xF4);
    case Report::BandType::GroupHeader:
    case Report::BandType::GroupFooter: return QColor(0xF8, 0xE3, 0xC4);
    case Report::BandType::MasterData: return QColor(0xFA, 0xEE, 0xB8);
    case Report::BandType::DetailData: return QColor(0xDC, 0xF0, 0xD2);
    }
    // Reached for a value that matches none of the cases, so the strip still gets a neutral grey.
    return QColor(0xE0, 0xE0, 0xE0);
}

// What a barcode shows at design time: the object's own value when it is a constant that the
// symbology takes, else a sample of the right shape.
QString barcodeSample(const Report::ReportObject &o)
{
    const bool ean = o.barcodeKind.compare(QLatin1String("EAN13"), Qt::CaseInsensitive) == 0;
    // An expression has no value at design time, so only constant text is tried, and it is kept
    // only if the encoder accepts it.
    if (!o.text.isEmpty() && !Report::hasExpressions(o.text)) {
        if (Report::Codes::barcode(o.barcodeKind, o.text).ok())
            return o.text;
    }
    // Twelve digits fit EAN-13, whose thirteenth digit is a check digit computed from the others.
    // Other symbologies get a sample with letters and hyphens.
    return ean ? QStringLiteral("869123456789") : QStringLiteral("VK-2026-0001");
}

// Returns the grab points of a frame in the coordinates of that frame. paint() draws them and
// handleAt() tests them, so both agree on where they are. The order counts where handles overlap,
// because handleAt() takes the first hit.
QList<QPair<DesignerScene::Handle, QPointF>> handlesOf(const QRectF &r)
{
    QList<QPair<DesignerScene::Handle, QPointF>> out;
    // Below 0.01 units a side counts as flat. A horizontal line then gets just its two ends and a
    // vertical one its top and bottom, since the corner handles would fall on the same points.
    const bool flatH = r.height() < 0.01, flatW = r.width() < 0.01;
    if (flatH) {
        out << qMakePair(DesignerScene::Left, QPointF(r.left(), r.center().y()))
            << qMakePair(DesignerScene::Right, QPointF(r.right(), r.center().y()));
        return out;
    }
    if (flatW) {
        out << qMakePair(DesignerScene::Top, QPointF(r.center().x(), r.top()))
            << qMakePair(DesignerScene::Bottom, QPointF(r.center().x(), r.bottom()));
        return out;
    }
    out << qMakePair(DesignerScene::TopLeft, r.topLeft()) << qMakePair(DesignerScene::Top, QPointF(r.center().x(), r.top()))
        << qMakePair(DesignerScene::TopRight, r.topRight()) << qMakePair(DesignerScene::Right, QPointF(r.right(), r.center().y()))
        << qMakePair(DesignerScene::BottomRight, r.bottomRight())
        << qMakePair(DesignerScene::Bottom, QPointF(r.center().x(), r.bottom()))
        << qMakePair(DesignerScene::BottomLeft, r.bottomLeft()) << qMakePair(DesignerScene::Left, QPointF(r.left(), r.center().y()));
    return out;
}

// Rounds to hundredths of a millimetre, which drops floating-point residue such as
// 0.30000000000000004 and lets later comparisons of rectangles see equal values as equal. For
// example, 12.3456 becomes 12.35.
double cleanMm(double v)
{
    return std::round(v * 100) / 100;
}

} // namespace

// --- page -------------------------------------------------------------------------------------

PageItem::PageItem(DesignerScene *scene)
    : m_scene(scene)
{
    // Puts the sheet behind other top-level items such as the drawing frame. The bands are its
    // children and are stacked on top of it.
    setZValue(-10);
}

// Takes sizes in scene units. paperPx is the sheet as drawn, which layoutBands() may have
// stretched to hold the bands; realHeightPx is the height of the actual paper.
void PageItem::setGeometry(const QSizeF &paperPx, const QMarginsF &marginsPx, double realHeightPx, bool empty)
{
    // Must come before m_size changes, because boundingRect() depends on it and the scene has to
    // index the item by its old bounds until then.
    prepareGeometryChange();
    m_empty = empty;
    m_size = paperPx;
    m_margins = marginsPx;
    m_realHeight = realHeightPx;
}

QRectF PageItem::boundingRect() const
{
    // Leaves 2 units at the left and top for the outline and 8 at the right and bottom for the
    // shadow, which reaches 5. DesignerScene::pageRect() takes the same numbers off again, so the
    // two must change together.
    return QRectF(QPointF(0, 0), m_size).adjusted(-2, -2, 8, 8);
}

void PageItem::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF paper(QPointF(0, 0), m_size);
    // A soft shadow under the paper.
    for (int i = 1; i <= 5; ++i)
        p->fillRect(paper.translated(i, i), QColor(0, 0, 0, 14));
    p->fillRect(paper, Qt::white);
    // A pen of width 0 is cosmetic in Qt: one pixel wide at whatever zoom.
    p->setPen(QPen(QColor(0xA9, 0xB4, 0xC2), 0));
    p->drawRect(paper);
    // The margins: where printing starts and ends.
    QPen margin(QColor(0x8C, 0xB0, 0xE0), 0, Qt::DashLine);
    margin.setCosmetic(true);
    p->setPen(margin);
    const double left = m_margins.left(), right = m_size.width() - m_margins.right();
    p->drawLine(QPointF(left, 0), QPointF(left, m_size.height()));
    p->drawLine(QPointF(right, 0), QPointF(right, m_size.height()));
    p->drawLine(QPointF(0, m_margins.top()), QPointF(m_size.width(), m_margins.top()));
    p->drawLine(QPointF(0, m_size.height() - m_margins.bottom()), QPointF(m_size.width(), m_size.height() - m_margins.bottom()));
    if (m_empty) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(11);
        p->setFont(f);
        p->setPen(QColor(0x8A, 0x96, 0xA6));
        p->drawText(paper.adjusted(m_margins.left(), m_margins.top() + 40, -m_margins.right(), 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                    QStringLiteral("Tasarımda henüz bant yok.\n\"Bant Ekle\" ile bir başlık, veri bandı ya da altlık ekleyerek başlayın;\n"
                                   "sonra alanları soldaki listeden bantlara sürükleyin."));
    }
    // The bands need more room than one page: mark where the paper really ends.
    if (m_realHeight > 0 && m_realHeight < m_size.height() - 1) {
        // With real paper 1000 units high and a sheet stretched to 1200, the line is drawn at
        // 1000. The one unit of slack in the condition keeps rounding from drawing it on the
        // sheet's own bottom edge.
        QPen end(QColor(0xE0, 0x6C, 0x5A), 0, Qt::DashDotLine);
        end.setCosmetic(true);
        p->setPen(end);
        p->drawLine(QPointF(0, m_realHeight), QPointF(m_size.width(), m_realHeight));
    }
}

// --- band -------------------------------------------------------------------------------------

BandItem::BandItem(DesignerScene *scene, int index, const Report::Band &band, double widthPx)
    : m_scene(scene)
    , m_index(index)
    , m_band(band)
    , m_width(widthPx)
{
    // The objects have items of their own, so this copy keeps just the band's properties.
    m_band.objects.clear();
}

// Changes this item alone. The bands below do not move until the scene runs layoutBands(), which
// both callers do right after.
void BandItem::setHeightMm(double mm)
{
    prepareGeometryChange();
    m_band.height = mm;
}

double BandItem::areaHeight() const
{
    return m_band.height * m_scene->dotsPerMm();
}

void BandItem::setHighlighted(bool on)
{
    if (on != m_highlighted) {
        m_highlighted = on;
        update();
    }
}

// The item's origin is the top left corner of the area that holds the objects, so the strip lies
// above it at negative y. That way an object's position in millimetres times the scale is its
// position in the band item.
QRectF BandItem::stripRect() const
{
    return QRectF(0, -DesignerScene::StripHeight, m_width, DesignerScene::StripHeight);
}

QRectF BandItem::areaRect() const
{
    return QRectF(0, 0, m_width, areaHeight());
}

// One unit wider than strip and area on each side, to leave room for the outlines.
QRectF BandItem::boundingRect() const
{
    return QRectF(-1, -DesignerScene::StripHeight - 1, m_width + 2, DesignerScene::StripHeight + areaHeight() + 2);
}

void BandItem::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF strip = stripRect();
    const QRectF area = areaRect();
    QColor fill = stripColour(m_band.type);
    if (m_highlighted)
        fill = fill.darker(112);
    p->fillRect(strip, fill);
    QPen edge(m_highlighted ? SelectionBlue : fill.darker(125), 0);
    edge.setCosmetic(true);
    p->setPen(edge);
    p->drawRect(strip);
    if (m_highlighted) {
        p->setPen(QPen(SelectionBlue, 0));
        p->drawRect(area);
    }

    // Caption: "Ana Veri: AnaVeri" on the left, the data set or group on the right.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(7.5);
    p->setFont(font);
    const QRectF text = strip.adjusted(6, 0, -6, 0);
    QFont bold = font;
    bold.setBold(true);
    p->setFont(bold);
    p->setPen(QColor(0x23, 0x32, 0x46));
    const QString caption = Report::ReportTemplate::bandTypeCaption(m_band.type);
    // Measured for the device being painted on, so the name that follows the bold caption starts
    // where the caption really ends.
    const QFontMetricsF fmBold(bold, p->device());
    p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption);
    p->setFont(font);
    const double captionWidth = fmBold.horizontalAdvance(caption);
    p->drawText(text.adjusted(captionWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(": ") + m_band.name);
    QString right;
    QColor rightColour(0x3D, 0x4B, 0x5C);
    // A band that repeats per row names its data set, or warns in red that none is chosen. A group
    // header shows its expression or says that there is none; other bands leave the right side
    // empty.
    if (m_band.repeatsPerRow()) {
        if (m_band.dataSet.isEmpty()) {
            right = QStringLiteral("veri kümesi seçilmedi");
            rightColour = QColor(0xB0, 0x30, 0x20);
        } else {
            right = QStringLiteral("Veri: ") + m_band.dataSet;
        }
    } else if (m_band.type == Report::BandType::GroupHeader) {
        right = m_band.groupExpression.isEmpty() ? QStringLiteral("grup ifadesi yok") : QStringLiteral("Grup: ") + m_band.groupExpression;
    }
    if (!right.isEmpty()) {
        p->setPen(rightColour);
        p->drawText(text, Qt::AlignRight | Qt::AlignVCenter, right);
    }

    // The grid, sparse enough to stay readable at this zoom.
    if (m_scene->snapsToGrid() && m_scene->gridStep() > 0) {
        const double k = m_scene->dotsPerMm();
        double step = m_scene->gridStep() * k;
        // The distance between grid lines in screen pixels, which decides how many can be left
        // out.
        const double screenStep = step * m_scene->zoom();
        if (screenStep > 0) {
            // Draws every n-th grid point so that dots stay at least 7 pixels apart. With a step
            // of 3 pixels, ceil(7 / 3) gives 3, so the dots stand 9 pixels apart. Snapping still
            // uses the full grid.
            const int every = qMax(1, int(std::ceil(7.0 / screenStep)));
            step *= every;
            QVector<QPointF> dots;
            // Rows start one step down and stop half a unit before the bottom, which keeps dots
            // off the band's upper and lower edges.
            for (double y = step; y < area.height() - 0.5; y += step)
                for (double x = 0; x <= area.width() + 0.01; x += step)
                    dots << QPointF(x, y);
            QPen dot(QColor(0xB4, 0xBF, 0xCC), 0);
            dot.setCosmetic(true);
            p->setPen(dot);
            p->drawPoints(dots.constData(), int(dots.size()));
        }
    }
    // The band's bottom edge, which can be dragged.
    QPen bottom(QColor(0x9A, 0xA9, 0xBC), 0, Qt::DashLine);
    bottom.setCosmetic(true);
    p->setPen(bottom);
    p->drawLine(area.bottomLeft(), area.bottomRight());
}

// --- object -----------------------------------------------------------------------------------

ObjectItem::ObjectItem(DesignerScene *scene, ObjectRef ref, const Report::ReportObject &object)
    : m_scene(scene)
    , m_ref(ref)
    , m_object(object)
{
    // Selectable but not made movable here: dragging is done by the scene's gestures, which snap
    // to the grid and move several objects together.
    setFlag(ItemIsSelectable, true);
    prepareLook();
    setPos(m_object.rect.x() * m_scene->dotsPerMm(), m_object.rect.y() * m_scene->dotsPerMm());
}

// Builds the cached picture of the object that paint() hands to the report painter. It must run
// again when the width changes, because the shortened text depends on it; setRectMm() sees to
// that.
void ObjectItem::prepareLook()
{
    const Report::ReportObject &o = m_object;
    Report::RenderedItem &it = m_look;
    it = Report::styledItem(o);
    switch (o.type) {
    case Report::ObjectType::Text:
        // The expressions as written, so the user sees what each box prints; a line too long
        // for its box (and that wrapping cannot break) ends in "…" rather than being cut.
        it.text = o.text;
        // Shortens just text that will stay on one line: it has no line break, and either wrapping
        // is off or there is no inner space to wrap at.
        if (!o.text.contains(u'\n') && (!o.wordWrap || !o.text.trimmed().contains(u' '))) {
            const QFontMetricsF fm(it.font);
            // The width left for text in scene units, after the padding on both sides. It can be
            // zero or negative in a very narrow box, in which case the text is left as written.
            const double room = (o.rect.width() - 2 * Report::Renderer::PaddingX) * m_scene->dotsPerMm();
            if (room > 0 && fm.horizontalAdvance(o.text) > room)
                it.text = fm.elidedText(o.text, Qt::ElideRight, room);
        }
        break;
    case Report::ObjectType::Picture:
        it.image = o.picture;
        break;
    case Report::ObjectType::Barcode: {
        const QString sample = barcodeSample(o);
        // The bars encode the sample, but the text is then set back to what the object holds, so
        // an expression stays readable as written.
        it.barcode = Report::Codes::barcode(o.barcodeKind, sample);
        if (it.barcode.ok())
            it.barcode.text = o.text.isEmpty() ? it.barcode.text : o.text;
        break;
    }
    case Report::ObjectType::QrCode:
        // An empty text is replaced by a fixed word, and so is a text the encoder refuses, so that
        // a code can still be drawn.
        it.qr = Report::Codes::qrCode(o.text.isEmpty() ? QStringLiteral("Vin-Koral") : o.text);
        if (!it.qr.ok())
            it.qr = Report::Codes::qrCode(QStringLiteral("Vin-Koral"));
        break;
    case Report::ObjectType::Line:
    case Report::ObjectType::Rectangle:
        break;
    }
}

// Moves or resizes the item alone and emits nothing. Gestures call it for the live preview and
// cancelGesture() calls it to put the old rectangle back.
void ObjectItem::setRectMm(const QRectF &rect)
{
    prepareGeometryChange();
    // qFuzzyCompare() does not work near zero, hence the 1 added to both sides. Only the width is
    // compared, since the height has no influence on how text is shortened.
    const bool resized = !qFuzzyCompare(rect.width() + 1, m_object.rect.width() + 1);
    m_object.rect = rect;
    if (resized)
        prepareLook();
    // Has to follow prepareLook(), which replaces m_look as a whole. The rectangle starts at 0,0
    // because the item's position already carries the offset in the band.
    m_look.rect = QRectF(0, 0, rect.width(), rect.height());
    setPos(rect.x() * m_scene->dotsPerMm(), rect.y() * m_scene->dotsPerMm());
}

// The object's box in the item's own coordinates, in scene units and without the handles.
QRectF ObjectItem::frameRect() const
{
    const double k = m_scene->dotsPerMm();
    return QRectF(0, 0, m_object.rect.width() * k, m_object.rect.height() * k);
}

QRectF ObjectItem::boundingRect() const
{
    // The handles are centred on the frame and stick out of it, so the bounds grow by a full
    // handle plus 2 units. Without this, dragging would leave traces of them behind.
    const double m = m_scene->handleSize() + 2;
    return frameRect().normalized().adjusted(-m, -m, m, m);
}

// Decides what a click hits, through objectAt(). It is kept apart from boundingRect(), so the
// margin for the handles does not count as part of the object.
QPainterPath ObjectItem::shape() const
{
    QPainterPath path;
    const QRectF r = frameRect();
    if (m_object.type == Report::ObjectType::Line) {
        QPainterPath line;
        line.moveTo(r.topLeft());
        line.lineTo(r.bottomRight());
        QPainterPathStroker stroker;
        // Divided by the zoom to stay 8 pixels wide on the screen: at zoom 2 the stroke is 4 units
        // wide. The area between the ends of a slanted line stays free for objects behind it.
        stroker.setWidth(8 / m_scene->zoom());
        return stroker.createStroke(line);
    }
    // Thin boxes stay easy to hit.
    const double min = 5 / m_scene->zoom();
    // Widens a side shorter than 5 screen pixels evenly. At zoom 1 a box 1 unit wide gets 2 units
    // more on the left and 2 on the right.
    QRectF hit = r;
    if (hit.width() < min)
        hit.adjust(-(min - hit.width()) / 2, 0, (min - hit.width()) / 2, 0);
    if (hit.height() < min)
        hit.adjust(0, -(min - hit.height()) / 2, 0, (min - hit.height()) / 2);
    path.addRect(hit);
    return path;
}

void ObjectItem::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    const double k = m_scene->dotsPerMm();
    const QRectF r = frameRect();
    const Report::ReportObject &o = m_object;
    const bool placeholderPicture = o.type == Report::ObjectType::Picture && o.picture.isNull();
    if (placeholderPicture) {
        p->fillRect(r, QColor(0xEE, 0xF1, 0xF5));
        // A small landscape: the sign of a picture.
        const double s = qMin(r.width(), r.height()) * 0.35;
        // Leaves the drawing out of a small box: s is 0.35 of the shorter side, so that side must
        // exceed about 17 units.
        if (s > 6) {
            const QPointF c = r.center() - QPointF(0, r.height() * 0.08);
            QPainterPath hill;
            hill.moveTo(c + QPointF(-s, s * 0.6));
            hill.lineTo(c + QPointF(-s * 0.3, -s * 0.2));
            hill.lineTo(c + QPointF(s * 0.1, s * 0.25));
            hill.lineTo(c + QPointF(s * 0.45, -s * 0.05));
            hill.lineTo(c + QPointF(s, s * 0.6));
            hill.closeSubpath();
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(0xA8, 0xB8, 0xCC));
            p->drawPath(hill);
            p->setBrush(QColor(0xE8, 0xB9, 0x4A));
            p->drawEllipse(c + QPointF(s * 0.55, -s * 0.6), s * 0.18, s * 0.18);
        }
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(6.5);
        p->setFont(f);
        p->setPen(QColor(0x5A, 0x6A, 0x7E));
        // The caption is the object's text if it has any besides blanks, else its name.
        const QString caption = o.text.trimmed().isEmpty() ? o.name : o.text.trimmed();
        p->drawText(r.adjusted(2, 0, -2, -1), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, caption);
    }
    // Wraps the prepared look in a page of one item, so the designer draws through the report
    // painter instead of having drawing code of its own for each type.
    Report::RenderedPage page;
    page.items << m_look;
    Report::paintPage(p, page, k);

    if (o.type == Report::ObjectType::Text && o.text.isEmpty()) {
        // A box that the program fills (the title, the address): its name in grey.
        QFont f(QStringLiteral("DejaVu Sans"));
        // Keeps the name between 5 and 8 points: a 12 point box shows it at 8, a 3 point box at 5.
        f.setPointSizeF(qMin(8.0, qMax(5.0, o.fontSize)));
        f.setItalic(true);
        p->setFont(f);
        p->setPen(QColor(0x8A, 0x96, 0xA6));
        p->drawText(r.adjusted(2, 0, -2, 0), int(o.alignment), QStringLiteral("‹") + o.name + QStringLiteral("›"));
    }
    // Boxes without a frame get a faint outline so they can be seen and grabbed.
    if (o.frame == Report::NoFrame && o.type != Report::ObjectType::Line && o.type != Report::ObjectType::Rectangle) {
        QPen outline(QColor(0xA9, 0xB6, 0xC6), 0, Qt::DotLine);
        outline.setCosmetic(true);
        p->setPen(outline);
        p->setBrush(Qt::NoBrush);
        p->drawRect(r);
    }
    if (isSelected()) {
        QPen sel(SelectionBlue, 0);
        sel.setCosmetic(true);
        p->setPen(sel);
        p->setBrush(Qt::NoBrush);
        if (o.type != Report::ObjectType::Line)
            p->drawRect(r);
        const double hs = m_scene->handleSize();
        // The first object in the selection order gets filled handles and the others white ones,
        // so the user can tell which is the primary one.
        const bool primary = !m_scene->m_order.isEmpty() && m_scene->m_order.first() == m_ref;
        p->setBrush(primary ? SelectionBlue : QColor(Qt::white));
        for (const auto &h : handlesOf(r))
            p->drawRect(QRectF(h.second - QPointF(hs / 2, hs / 2), QSizeF(hs, hs)));
    }
}

// --- scene ------------------------------------------------------------------------------------

DesignerScene::DesignerScene(QObject *parent)
    : QGraphicsScene(parent)
{
    setBackgroundBrush(QColor(0xC9, 0xD0, 0xD9));
    connect(this, &QGraphicsScene::selectionChanged, this, &DesignerScene::onSelectionChanged);
}

DesignerScene::~DesignerScene()
{
    // Deleting the items deselects them: nothing to tell anyone any more.
    m_rebuilding = true;
    disconnect(this, &QGraphicsScene::selectionChanged, this, &DesignerScene::onSelectionChanged);
    // Done here rather than left to the base class, so the items go while this class's members
    // still exist.
    clear();
}

// The objects are told before m_zoom changes, because their hit shapes depend on it and Qt expects
// notice of changed geometry while the old values still hold.
void DesignerScene::setZoom(double zoom)
{
    for (ObjectItem *o : std::as_const(m_objects))
        o->zoomChanged();
    m_zoom = zoom;
    update();
}

void DesignerScene::setGrid(bool snap, double stepMm)
{
    m_snap = snap;
    // A step of zero or less falls back to 2.5 mm, so snap() and the grid drawing have a usable
    // step.
    m_grid = stepMm > 0 ? stepMm : 2.5;
    update();
}

// Rounds to the nearest grid line, or to tenths of a millimetre when snapping is off. With a step
// of 2.5, 6.1 / 2.5 is 2.44, which rounds to 2 and gives 5.0; without the grid 6.14 gives 6.1.
double DesignerScene::snap(double mm) const
{
    const double v = m_snap && m_grid > 0 ? std::round(mm / m_grid) * m_grid : std::round(mm * 10) / 10;
    return cleanMm(v);
}

// Throws all items away and builds them anew from a copy of the template. The selection is lost
// and no signal is sent, so a caller that wants it back has to call selectObjects() afterwards.
// The current band is kept as long as its index still exists.
void DesignerScene::setReport(const Report::ReportTemplate &report)
{
    // Keeps onSelectionChanged() quiet while clear() deselects and deletes the items, when the
    // lists still point to them.
    m_rebuilding = true;
    // Must come before clear(), because it restores items through pointers held in m_original and
    // m_bands.
    cancelGesture();
    m_drawFrame = nullptr;
    clear();
    m_bands.clear();
    m_objects.clear();
    m_order.clear();
    m_report = report;
    m_page = new PageItem(this);
    addItem(m_page);
    const double width = m_report.page.contentWidth() * m_k;
    for (int b = 0; b < m_report.bands.size(); ++b) {
        const Report::Band &band = m_report.bands.at(b);
        auto *bandItem = new BandItem(this, b, band, width);
        bandItem->setParentItem(m_page);
        m_bands << bandItem;
        for (int i = 0; i < band.objects.size(); ++i) {
            auto *item = new ObjectItem(this, ObjectRef{b, i}, band.objects.at(i));
            item->setParentItem(bandItem);
            // Later objects of a band lie above earlier ones, following their order in the
            // template.
            item->setZValue(i);
            m_objects.insert(ObjectRef{b, i}, item);
        }
    }
    if (m_currentBand >= m_bands.size())
        m_currentBand = -1;
    if (m_dropTarget >= m_bands.size())
        m_dropTarget = -1;
    layoutBands();
    updateBands();
    m_rebuilding = false;
}

// Stacks the bands below the top margin, each with its strip above its area. With a margin of 40
// and two bands of 100, the stack ends at 240 plus two strip heights. If that and the bottom
// margin exceed the paper, the sheet is drawn taller and the true height is passed along for the
// end mark.
void DesignerScene::layoutBands()
{
    const double k = m_k;
    const QSizeF paper = m_report.page.sizeMm() * k;
    const QMarginsF margins = m_report.page.margins * k;
    double y = margins.top();
    for (BandItem *b : std::as_const(m_bands)) {
        y += StripHeight;
        b->setPos(margins.left(), y);
        y += b->areaHeight();
    }
    const double height = qMax(paper.height(), y + margins.bottom());
    m_page->setGeometry(QSizeF(paper.width(), height), margins, paper.height(), m_bands.isEmpty());
    // Leaves 40 units of free space around the sheet, so it can be scrolled clear of the view's
    // edge.
    setSceneRect(QRectF(-40, -40, paper.width() + 80, height + 80));
}

QRectF DesignerScene::pageRect() const
{
    // Takes the outline and shadow margins of PageItem::boundingRect() off again. Before a report
    // is set there is no page and the result is an empty rectangle.
    return m_page ? m_page->mapRectToScene(QRectF(QPointF(0, 0), m_page->boundingRect().adjusted(2, 2, -8, -8).size())) : QRectF();
}

// Replaces the selection and keeps the order given, so the first reference becomes the primary
// object. References without an item and repeated ones are skipped. An empty list clears the
// selection but leaves the current band as it is.
void DesignerScene::selectObjects(const QList<ObjectRef> &refs)
{
    // Mutes onSelectionChanged(), which would otherwise run for each item and report half-finished
    // selections. One signal is sent at the end instead.
    m_rebuilding = true;
    clearSelection();
    m_order.clear();
    for (const ObjectRef &r : refs) {
        if (ObjectItem *item = m_objects.value(r); item && !m_order.contains(r)) {
            item->setSelected(true);
            m_order << r;
        }
    }
    m_rebuilding = false;
    if (!m_order.isEmpty())
        m_currentBand = m_order.first().band;
    updateBands();
    update();
    emit selectionStateChanged();
}

// Brings m_order in line with a selection changed by Qt, such as a rubber band or a toggled
// object. Objects still selected keep their places and new ones are appended: with A, B before and
// B, C, D now, the order becomes B, C, D and B is the primary object.
void DesignerScene::onSelectionChanged()
{
    if (m_rebuilding)
        return;
    QList<ObjectRef> now;
    // Qt returns the selected items in no particular order, so this list tells what is selected
    // but not in which sequence.
    for (QGraphicsItem *i : selectedItems())
        if (i->type() == ObjectItem::Type)
            now << static_cast<ObjectItem *>(i)->ref();
    QList<ObjectRef> order;
    for (const ObjectRef &r : std::as_const(m_order))
        if (now.contains(r))
            order << r;
    QList<ObjectRef> added;
    for (const ObjectRef &r : std::as_const(now))
        if (!order.contains(r))
            added << r;
    // Newly selected objects (a rubber band) in reading order.
    std::sort(added.begin(), added.end(), [this](const ObjectRef &a, const ObjectRef &b) {
        // Sorts by band, then from top to bottom, and from left to right among objects at exactly
        // the same height.
        if (a.band != b.band)
            return a.band < b.band;
        const QRectF ra = m_objects.value(a)->rectMm(), rb = m_objects.value(b)->rectMm();
        return ra.y() != rb.y() ? ra.y() < rb.y() : ra.x() < rb.x();
    });
    m_order = order + added;
    if (!m_order.isEmpty())
        m_currentBand = m_order.first().band;
    updateBands();
    update();
    emit selectionStateChanged();
}

void DesignerScene::updateBands()
{
    QSet<int> withSelection;
    for (const ObjectRef &r : std::as_const(m_order))
        withSelection.insert(r.band);
    for (BandItem *b : std::as_const(m_bands)) {
        b->setHighlighted(b->index() == m_currentBand || b->index() == m_dropTarget);
        // The handles of a selected object stay above the bands below it.
        b->setZValue(withSelection.contains(b->index()) ? 1 : 0);
    }
}

// An index outside the list becomes -1, meaning no band. The selection is not touched, and the
// signal is sent even if the band stays the same.
void DesignerScene::setCurrentBand(int band)
{
    m_currentBand = band >= 0 && band < m_bands.size() ? band : -1;
    updateBands();
    emit selectionStateChanged();
}

void DesignerScene::setDropTarget(int band)
{
    // Called on each mouse move of a drag, so an unchanged target returns before the bands are
    // updated.
    if (band == m_dropTarget)
        return;
    m_dropTarget = band;
    updateBands();
}

// Drops a gesture in progress first, since it began under the old tool. Without a value, the mouse
// selects and moves objects.
void DesignerScene::setTool(std::optional<Report::ObjectType> tool)
{
    cancelGesture();
    m_tool = tool;
}

// Puts the items back as they were at the press and emits nothing. It does no harm when no gesture
// is running, so setReport() and setTool() can call it at any time.
void DesignerScene::cancelGesture()
{
    switch (m_gesture) {
    case Gesture::Pending:
    case Gesture::Move:
    case Gesture::Resize:
        for (auto it = m_original.cbegin(); it != m_original.cend(); ++it)
            it.key()->setRectMm(it.value());
        // Also takes back the stacking order that the start of a move raised.
        updateBands();
        break;
    case Gesture::BandHeight:
        if (BandItem *b = m_bands.value(m_gestureBand)) {
            b->setHeightMm(m_originalHeight);
            layoutBands();
        }
        break;
    case Gesture::Draw:
        // Deleting a graphics item also removes it from its scene.
        delete m_drawFrame;
        m_drawFrame = nullptr;
        break;
    case Gesture::None:
        break;
    }
    m_gesture = Gesture::None;
    m_original.clear();
    m_grabbed = nullptr;
    setDropTarget(-1);
}

// Searches from the last band up, so where the half unit added below reaches into the next band's
// strip, the lower band wins. Returns -1 outside the bands.
int DesignerScene::bandAt(const QPointF &scenePos, bool withStrip) const
{
    for (int i = int(m_bands.size()) - 1; i >= 0; --i) {
        const BandItem *b = m_bands.at(i);
        QRectF r = b->areaRect();
        if (withStrip)
            r = r.united(b->stripRect());
        // A band of no height still takes clicks on its edge.
        r.setBottom(r.bottom() + 0.5);
        if (b->mapRectToScene(r).contains(scenePos))
            return i;
    }
    return -1;
}

// The inverse of toScene(). At 4 units per millimetre and a band at (40, 60), the scene point (60,
// 100) becomes (5, 10). With band -1 there is no item and the result counts from the scene's
// origin.
QPointF DesignerScene::toBandMm(int band, const QPointF &scenePos) const
{
    const BandItem *b = m_bands.value(band);
    return b ? (scenePos - b->scenePos()) / m_k : scenePos / m_k;
}

QPointF DesignerScene::toScene(int band, const QPointF &mm) const
{
    const BandItem *b = m_bands.value(band);
    return (b ? b->scenePos() : QPointF()) + mm * m_k;
}

// Finds the topmost object whose shape() contains the point, skipping the bands, the page and
// other items.
ObjectItem *DesignerScene::objectAt(const QPointF &scenePos) const
{
    for (QGraphicsItem *i : items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder))
        if (i->type() == ObjectItem::Type)
            return static_cast<ObjectItem *>(i);
    return nullptr;
}

QPair<ObjectItem *, DesignerScene::Handle> DesignerScene::handleAt(const QPointF &scenePos) const
{
    // The area that reacts is 2 screen pixels larger than the handle drawn, one on each side.
    const double hs = handleSize() + 2 / m_zoom;
    // Goes through the selection in order, so the primary object's handle wins where handles
    // overlap.
    for (const ObjectRef &r : m_order) {
        ObjectItem *item = m_objects.value(r);
        if (!item)
            continue;
        for (const auto &h : handlesOf(item->frameRect())) {
            const QPointF c = item->mapToScene(h.second);
            if (QRectF(c - QPointF(hs / 2, hs / 2), QSizeF(hs, hs)).contains(scenePos))
                return {item, h.first};
        }
    }
    return {nullptr, NoHandle};
}

int DesignerScene::bandEdgeAt(const QPointF &scenePos) const
{
    // Four pixels on the screen above and below the edge, whatever the zoom.
    const double tolerance = 4 / m_zoom;
    for (int i = int(m_bands.size()) - 1; i >= 0; --i) {
        const BandItem *b = m_bands.at(i);
        const QPointF origin = b->scenePos();
        const double bottom = origin.y() + b->areaHeight();
        if (scenePos.x() >= origin.x() && scenePos.x() <= origin.x() + b->width() && qAbs(scenePos.y() - bottom) <= tolerance)
            return i;
    }
    return -1;
}

// Tells in advance what a press would do, so its tests run in the same order as in
// mousePressEvent(): tool, handle, band edge, object. Change both together.
Qt::CursorShape DesignerScene::cursorAt(const QPointF &scenePos, Qt::KeyboardModifiers) const
{
    auto handleCursor = [](Handle h) {
        switch (h) {
        case TopLeft:
        case BottomRight: return Qt::SizeFDiagCursor;
        case TopRight:
        case BottomLeft: return Qt::SizeBDiagCursor;
        case Top:
        case Bottom: return Qt::SizeVerCursor;
        case Left:
        case Right: return Qt::SizeHorCursor;
        default: return Qt::ArrowCursor;
        }
    };
    switch (m_gesture) {
    case Gesture::Move: return Qt::SizeAllCursor;
    case Gesture::Resize: return handleCursor(m_handle);
    case Gesture::BandHeight: return Qt::SplitVCursor;
    case Gesture::Draw: return Qt::CrossCursor;
    default: break;
    }
    if (m_tool)
        return bandAt(scenePos) >= 0 ? Qt::CrossCursor : Qt::ForbiddenCursor;
    if (const auto h = handleAt(scenePos); h.first)
        return handleCursor(h.second);
    if (bandEdgeAt(scenePos) >= 0)
        return Qt::SplitVCursor;
    if (ObjectItem *o = objectAt(scenePos))
        return o->isSelected() ? Qt::SizeAllCursor : Qt::PointingHandCursor;
    return Qt::ArrowCursor;
}

// The rectangle between the press and the mouse, in millimetres of the band where drawing began.
// Normalizing allows dragging in any direction: from (10, 10) to (5, 20) gives x 5, y 10, width 5,
// height 10.
QRectF DesignerScene::drawnRect(const QPointF &scenePos) const
{
    const QPointF mm = toBandMm(m_gestureBand, scenePos);
    const QPointF end(snap(mm.x()), snap(mm.y()));
    return QRectF(m_drawOrigin, end).normalized();
}

void DesignerScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const QPointF p = event->scenePos();
    // Another button pressed during a gesture is swallowed, so it cannot replace the state the
    // gesture depends on.
    if (m_gesture != Gesture::None) {
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        // The context menu acts on what is under the mouse.
        if (ObjectItem *o = objectAt(p)) {
            if (!o->isSelected())
                selectObjects({o->ref()});
        } else {
            selectObjects({});
            setCurrentBand(bandAt(p));
        }
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressPos = p;
    // With a tool active, a press starts drawing if it falls on a band and does nothing elsewhere.
    // Either way, existing objects are not selected.
    if (m_tool) {
        const int band = bandAt(p);
        if (band >= 0) {
            m_gesture = Gesture::Draw;
            m_gestureBand = band;
            const QPointF mm = toBandMm(band, p);
            // A press on the strip lies above the band's area and gives a negative y, so the box
            // then starts at the top of the area.
            m_drawOrigin = QPointF(snap(mm.x()), qMax(0.0, snap(mm.y())));
            m_drawFrame = new QGraphicsRectItem;
            QPen pen(SelectionBlue, 0, Qt::DashLine);
            pen.setCosmetic(true);
            m_drawFrame->setPen(pen);
            m_drawFrame->setBrush(QColor(0x1E, 0x6F, 0xD9, 30));
            m_drawFrame->setZValue(1000);
            addItem(m_drawFrame);
            m_drawFrame->setRect(QRectF(toScene(band, m_drawOrigin), QSizeF(0, 0)));
        }
        event->accept();
        return;
    }
    // Tested before edges and objects, so a handle can be grabbed even where it lies over another
    // object or on the band's edge.
    if (const auto h = handleAt(p); h.first) {
        m_gesture = Gesture::Resize;
        m_grabbed = h.first;
        m_handle = h.second;
        m_original.clear();
        m_original.insert(m_grabbed, m_grabbed->rectMm());
        event->accept();
        return;
    }
    if (const int edge = bandEdgeAt(p); edge >= 0) {
        m_gesture = Gesture::BandHeight;
        m_gestureBand = edge;
        m_originalHeight = m_bands.at(edge)->heightMm();
        event->accept();
        return;
    }
    if (ObjectItem *o = objectAt(p)) {
        // Toggles one object without starting a gesture. setSelected() triggers
        // onSelectionChanged(), which updates the order.
        if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
            o->setSelected(!o->isSelected());
            event->accept();
            return;
        }
        // Pressing an object that is already selected keeps the whole selection, so that all of it
        // can be dragged. If no drag follows, the release narrows it to this object.
        if (!o->isSelected())
            selectObjects({o->ref()});
        // Not yet a move: the mouse must first travel the drag distance, so a slightly shaky click
        // does not shift anything.
        m_gesture = Gesture::Pending;
        m_grabbed = o;
        m_original.clear();
        for (const ObjectRef &r : std::as_const(m_order))
            if (ObjectItem *item = m_objects.value(r))
                m_original.insert(item, item->rectMm());
        event->accept();
        return;
    }
    const int band = bandAt(p);
    if (band >= 0 && m_bands.at(band)->stripRect().contains(m_bands.at(band)->mapFromScene(p))) {
        selectObjects({});
        setCurrentBand(band);
        event->accept();
        return;
    }
    // Empty paper: the band (or the page) becomes current and the view draws a rubber band.
    if (!(event->modifiers() & Qt::ControlModifier))
        selectObjects({});
    setCurrentBand(band);
    // Qt starts the view's rubber band only for a press that the scene has not accepted.
    event->ignore();
}

void DesignerScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const QPointF p = event->scenePos();
    const double k = m_k;
    switch (m_gesture) {
    case Gesture::None: {
        // Strips are left out here, so over a strip the band is -1 and the position counts from
        // the scene's origin.
        const int band = bandAt(p, false);
        emit pointerMoved(band, toBandMm(band, p));
        return;
    }
    case Gesture::Pending:
        // Compared in screen pixels: at zoom 2, a path of 5 units counts as 10.
        if ((p - m_pressPos).manhattanLength() * m_zoom < QApplication::startDragDistance())
            return;
        m_gesture = Gesture::Move;
        // Objects dragged over later bands stay on top of them.
        for (auto it = m_original.cbegin(); it != m_original.cend(); ++it)
            if (QGraphicsItem *band = it.key()->parentItem())
                band->setZValue(1);
        Q_FALLTHROUGH();
    case Gesture::Move: {
        // Works from the press position and the original rectangles, not from the last move, so
        // rounding does not add up during a long drag.
        const QPointF d = (p - m_pressPos) / k;
        const QRectF o = m_original.value(m_grabbed);
        // Snaps the grabbed object and applies its shift to the others, so their distances stay
        // the same. With a step of 2.5, an object at 6 dragged by 3 lands at 10; the shift is 4,
        // and another at 1.3 goes to 5.3.
        const double dx = snap(o.x() + d.x()) - o.x();
        const double dy = snap(o.y() + d.y()) - o.y();
        for (auto it = m_original.cbegin(); it != m_original.cend(); ++it)
            it.key()->setRectMm(it.value().translated(cleanMm(dx), cleanMm(dy)));
        const int target = bandAt(p);
        // A band is marked as the target only if it differs from the one the grabbed object
        // belongs to.
        setDropTarget(target >= 0 && m_grabbed && target != m_grabbed->ref().band ? target : -1);
        emit pointerMoved(m_grabbed->ref().band, m_grabbed->rectMm().topLeft());
        return;
    }
    case Gesture::Resize: {
        const QPointF d = (p - m_pressPos) / k;
        const QRectF o = m_original.value(m_grabbed);
        double left = o.left(), top = o.top(), right = o.right(), bottom = o.bottom();
        const bool line = m_grabbed->object().type == Report::ObjectType::Line;
        // A line may shrink to nothing in one direction, which makes it horizontal or vertical.
        // Other objects keep at least one grid step while snapping, and never less than 0.5 mm.
        const double min = line ? 0.0 : qMax(0.5, m_snap ? m_grid : 0.5);
        // Moves the dragged side and stops it short of the opposite one, which stays put. With
        // left 10, right 20, a step and minimum of 2.5, dragging the left side to 19 snaps to 20
        // and is held at 17.5.
        switch (m_handle) {
        case TopLeft: case Left: case BottomLeft: left = qMin(snap(o.left() + d.x()), right - min); break;
        case TopRight: case Right: case BottomRight: right = qMax(snap(o.right() + d.x()), left + min); break;
        default: break;
        }
        // A second switch for the vertical sides, so a corner handle changes both directions.
        switch (m_handle) {
        case TopLeft: case Top: case TopRight: top = qMin(snap(o.top() + d.y()), bottom - min); break;
        case BottomLeft: case Bottom: case BottomRight: bottom = qMax(snap(o.bottom() + d.y()), top + min); break;
        default: break;
        }
        m_grabbed->setRectMm(QRectF(QPointF(cleanMm(left), cleanMm(top)), QPointF(cleanMm(right), cleanMm(bottom))));
        // While resizing, the signal carries the width and height instead of a position.
        emit pointerMoved(m_grabbed->ref().band, QPointF(m_grabbed->rectMm().width(), m_grabbed->rectMm().height()));
        return;
    }
    case Gesture::BandHeight: {
        BandItem *b = m_bands.at(m_gestureBand);
        // A band can be closed to height 0 but not below. It is computed from the height at the
        // press, as with moving.
        const double h = qMax(0.0, snap(m_originalHeight + (p.y() - m_pressPos.y()) / k));
        if (!qFuzzyCompare(h + 1, b->heightMm() + 1)) {
            b->setHeightMm(h);
            layoutBands();
        }
        emit pointerMoved(m_gestureBand, QPointF(0, h));
        return;
    }
    case Gesture::Draw: {
        const QRectF r = drawnRect(p);
        // The frame has no parent item, so its rectangle is in scene coordinates rather than in
        // those of the band.
        m_drawFrame->setRect(QRectF(toScene(m_gestureBand, r.topLeft()), r.size() * k));
        return;
    }
    }
}

void DesignerScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    const QPointF p = event->scenePos();
    const Gesture gesture = m_gesture;
    // Reset before any signal goes out: a receiver may call setReport(), whose cancelGesture()
    // would otherwise undo the finished gesture.
    m_gesture = Gesture::None;
    event->accept();
    switch (gesture) {
    case Gesture::None:
        event->ignore();
        return;
    case Gesture::Pending: {
        // A plain click on one of several selected objects selects just that one.
        ObjectItem *clicked = m_grabbed;
        m_original.clear();
        m_grabbed = nullptr;
        if (clicked && m_order.size() > 1)
            selectObjects({clicked->ref()});
        return;
    }
    case Gesture::Move: {
        int target = bandAt(p);
        const int from = m_grabbed->ref().band;
        // Dropped outside the bands, the objects stay in the ones they came from.
        if (target < 0)
            target = from;
        QList<ObjectPlacement> moves;
        for (auto it = m_original.cbegin(); it != m_original.cend(); ++it) {
            ObjectItem *item = it.key();
            QRectF r = item->rectMm();
            int band = item->ref().band;
            // When the target differs from the grabbed object's band, the whole selection goes
            // there, including objects from other bands. Otherwise each object keeps its own band.
            if (target != from) {
                // Into the band under the mouse, where the object stands on the screen.
                const double y = (item->scenePos().y() - m_bands.at(target)->scenePos().y()) / m_k;
                // An object that stands above the target's area is placed at its top. The
                // horizontal position needs no change, since the bands share the same left edge.
                r.moveTop(qMax(0.0, snap(y)));
                band = target;
            }
            if (band != item->ref().band || r != it.value())
                moves << ObjectPlacement{item->ref(), band, r};
        }
        // m_original is keyed by pointer, so its order says nothing about the report. Sorting by
        // reference gives receivers a predictable sequence.
        std::sort(moves.begin(), moves.end(), [](const ObjectPlacement &a, const ObjectPlacement &b) { return a.ref < b.ref; });
        // State is cleared before objectsMoved is emitted, because a receiver may rebuild the
        // scene and delete the items these pointers refer to.
        m_original.clear();
        m_grabbed = nullptr;
        setDropTarget(-1);
        updateBands();
        if (!moves.isEmpty())
            emit objectsMoved(moves);
        return;
    }
    case Gesture::Resize: {
        ObjectItem *item = m_grabbed;
        const QRectF before = m_original.value(item);
        m_original.clear();
        m_grabbed = nullptr;
        // A handle that was pressed but not moved, or brought back to its start, reports nothing.
        if (item->rectMm() != before)
            emit objectResized(item->ref(), item->rectMm());
        return;
    }
    case Gesture::BandHeight: {
        const double h = m_bands.at(m_gestureBand)->heightMm();
        // Again 1 is added to both sides, so that a height of 0 compares correctly.
        if (!qFuzzyCompare(h + 1, m_originalHeight + 1))
            emit bandResized(m_gestureBand, h);
        return;
    }
    case Gesture::Draw: {
        QRectF r = drawnRect(p);
        delete m_drawFrame;
        m_drawFrame = nullptr;
        // A click places a box of the usual size: an empty rectangle at the click.
        if ((p - m_pressPos).manhattanLength() * m_zoom < QApplication::startDragDistance())
            r = QRectF(m_drawOrigin, QSizeF(0, 0));
        // The rectangle is in millimetres of the band. An empty one tells the receiver that the
        // user clicked instead of dragging. The tool stays active until setTool() changes it.
        emit drawn(m_gestureBand, r);
        return;
    }
    }
}

void DesignerScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_tool) {
        if (ObjectItem *o = objectAt(event->scenePos())) {
            event->accept();
            emit objectDoubleClicked(o->ref());
            return;
        }
    }
    // Qt sends a double click in place of the second press, so anything but a double click on an
    // object is handled as a normal press. Otherwise the second of two quick clicks would be lost.
    mousePressEvent(event);
}

} // namespace ReportDesign
