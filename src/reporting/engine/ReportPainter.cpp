/*
 * Draws rendered pages, whose items are placed in millimetres, with QPainter calls. pageImage and
 * print both derive a scale k in device dots per millimetre from the resolution and pass it to
 * paintPage. That converts each item's rectangle once and hands it to the helper for its type.
 * Text takes a second conversion, through the layout units of Renderer, so line breaks do not
 * depend on the device. The helpers that change the clip, brush or transform restore the painter
 * before they return.
 */
#include "reporting/engine/ReportPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>

namespace Report {

namespace {

QRectF scaled(const QRectF &mm, double k)
{
    return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
}

void drawFrame(QPainter *p, const RenderedItem &it, const QRectF &r, double k)
{
    if (it.frame == NoFrame)
        return;
    // The width has a floor of half a dot so thin frames stay visible: 0.1 mm at k = 3.78 would be
    // 0.378 dots and is drawn as 0.5.
    QPen pen(it.frameColor, qMax(0.5, it.frameWidth * k));
    // Each side is a line of its own; square caps reach half a pen width past the ends, so
    // neighbouring sides close the corner.
    pen.setCapStyle(Qt::SquareCap);
    p->setPen(pen);
    if (it.frame & FrameLeft) p->drawLine(r.topLeft(), r.bottomLeft());
    if (it.frame & FrameTop) p->drawLine(r.topLeft(), r.topRight());
    if (it.frame & FrameRight) p->drawLine(r.topRight(), r.bottomRight());
    if (it.frame & FrameBottom) p->drawLine(r.bottomLeft(), r.bottomRight());
}

// Draws a text into a rectangle of the device: laid out in layout units with the layout font, as
// the renderer measured it, and scaled to the device.
void drawLaidOut(QPainter *p, const QRectF &deviceRect, double k, const QFont &font, int flags, const QString &text)
{
    const double unit = k / Renderer::LayoutDotsPerMm; // device dots per layout unit
    p->save();
    // Translate before scale: the offset is in device dots and would be multiplied by unit the
    // other way round. With unit 0.5, a rectangle 100 dots wide is then laid out as 200 units.
    p->translate(deviceRect.topLeft());
    p->scale(unit, unit);
    p->setFont(Renderer::layoutFont(font));
    p->drawText(QRectF(0, 0, deviceRect.width() / unit, deviceRect.height() / unit), flags, text);
    p->restore();
}

void drawText(QPainter *p, const RenderedItem &it, const QRectF &r, double k)
{
    if (it.text.isEmpty())
        return;
    p->save();
    // The clip keeps overlong text inside its item; the extra dot on each side leaves room for
    // smoothed glyph edges.
    p->setClipRect(r.adjusted(-1, -1, 1, 1));
    p->setPen(it.color);
    const QRectF inner = r.adjusted(Renderer::PaddingX * k, Renderer::PaddingY * k, -Renderer::PaddingX * k, -Renderer::PaddingY * k);
    int flags = int(it.alignment);
    if (it.wordWrap)
        flags |= Qt::TextWordWrap;
    drawLaidOut(p, inner, k, it.font, flags, it.text);
    p->restore();
}

void drawPicture(QPainter *p, const RenderedItem &it, const QRectF &r)
{
    if (it.image.isNull())
        return;
    QRectF target = r;
    if (it.keepAspect) {
        QSizeF s = it.image.size();
        // The image is fitted whole and centred: 200 x 200 pixels in a 100 x 50 rectangle become
        // 50 x 50, starting 25 dots from the left.
        s.scale(r.size(), Qt::KeepAspectRatio);
        target = QRectF(r.topLeft(), s);
        target.moveCenter(r.center());
    }
    p->drawImage(target, it.image);
}

void drawBarcode(QPainter *p, const RenderedItem &it, const QRectF &r, double k)
{
    const Codes::Barcode &b = it.barcode;
    // A code that could not be built shows its error in red in its place, or the item's text if
    // there is no error message.
    if (!b.ok()) {
        p->save();
        p->setPen(Qt::red);
        drawLaidOut(p, r, k, it.font, Qt::AlignCenter | Qt::TextWordWrap, b.error.isEmpty() ? it.text : b.error);
        p->restore();
        return;
    }
    const QFontMetricsF fm(Renderer::layoutFont(it.font));
    // The font is measured in layout units, so its height is converted to device dots before it is
    // taken off the bar area.
    const double textHeight = it.showText ? fm.height() * k / Renderer::LayoutDotsPerMm : 0;
    const QRectF area(r.x(), r.y(), r.width(), qMax(1.0, r.height() - textHeight));
    const double sx = area.width() / b.size.width();
    const double sy = area.height() / b.size.height();
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(it.color);
    for (const QRectF &bar : b.bars)
        p->drawRect(QRectF(area.x() + bar.x() * sx, area.y() + bar.y() * sy, bar.width() * sx, bar.height() * sy));
    if (it.showText) {
        // The bars were drawn without a pen, and text needs one to be visible.
        p->setPen(it.color);
        drawLaidOut(p, QRectF(r.x(), area.bottom(), r.width(), textHeight), k, it.font, Qt::AlignHCenter | Qt::AlignTop, b.text);
    }
    p->restore();
}

void drawQr(QPainter *p, const RenderedItem &it, const QRectF &r)
{
    const Codes::QrCode &q = it.qr;
    if (!q.ok())
        return;
    const int quiet = 2;
    const double side = qMin(r.width(), r.height());
    // The margin is counted in modules on both sides: a width of 21 in a 140 x 100 rectangle gives
    // side 100, m = 100 / 25 = 4 and an origin at (28, 8) from the corner.
    const double m = side / (q.width + 2 * quiet);
    const QPointF origin(r.x() + (r.width() - side) / 2 + quiet * m, r.y() + (r.height() - side) / 2 + quiet * m);
    // The dark runs of each row as rectangles of one path, filled as they are: touching rectangles
    // neither cancel out (winding fill) nor get merged, which inverts whole regions of modules.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (int y = 0; y < q.width; ++y) {
        int x = 0;
        while (x < q.width) {
            if (!q.dark(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < q.width && q.dark(end, y))
                ++end;
            path.addRect(QRectF(origin.x() + x * m, origin.y() + y * m, (end - x) * m, m));
            x = end;
        }
    }
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(it.color);
    p->drawPath(path);
    p->restore();
}

} // namespace

void paintPage(QPainter *p, const RenderedPage &page, double k)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setRenderHint(QPainter::TextAntialiasing, true);
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const RenderedItem &it : page.items) {
        const QRectF r = scaled(it.rect, k);
        // A line's rectangle only spans its two end points, so filling it would paint a box around
        // the line.
        if (it.background.isValid() && it.type != ObjectType::Line) {
            p->fillRect(r, it.background);
        }
        switch (it.type) {
        case ObjectType::Text:
            drawText(p, it, r, k);
            drawFrame(p, it, r, k);
            break;
        case ObjectType::Picture:
            drawPicture(p, it, r);
            drawFrame(p, it, r, k);
            break;
        case ObjectType::Barcode:
            drawBarcode(p, it, r, k);
            break;
        case ObjectType::QrCode:
            drawQr(p, it, r);
            break;
        case ObjectType::Line: {
            QPen pen(it.frameColor, qMax(0.5, it.frameWidth * k));
            p->setPen(pen);
            p->drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case ObjectType::Rectangle: {
            QPen pen(it.frameColor, qMax(0.5, it.frameWidth * k));
            p->setPen(pen);
            p->setBrush(Qt::NoBrush);
            p->drawRect(r);
            break;
        }
        }
    }
    p->restore();
}

QImage pageImage(const RenderedPage &page, double dpi)
{
    const double k = dpi / 25.4;
    // Sizes are rounded but at least 1, since an image without pixels cannot be painted on: 210 mm
    // at 96 dpi is 793.7, so 794 pixels.
    QImage image(qMax(1, qRound(page.size.width() * k)), qMax(1, qRound(page.size.height() * k)), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter p(&image);
    paintPage(&p, page, k);
    return image;
}

bool print(const RenderedDocument &doc, QPrinter *printer, QString *error, int from, int to)
{
    if (doc.pages.isEmpty()) {
        if (error)
            *error = QStringLiteral("Yazdırılacak sayfa yok.");
        return false;
    }
    // Full page puts the origin at the paper's corner instead of the printable area. The layout
    // has to be set before begin() starts the print job.
    printer->setFullPage(true);
    printer->setPageLayout(QPageLayout(QPageSize(doc.page.size), doc.page.orientation, QMarginsF()));
    printer->setDocName(doc.title);
    QPainter p;
    if (!p.begin(printer)) {
        if (error)
            *error = QStringLiteral("Yazıcı açılamadı: %1").arg(printer->printerName());
        return false;
    }
    const double k = printer->logicalDpiX() / 25.4;
    const int first = from > 0 ? from : 1;
    const int last = to > 0 ? qMin(to, int(doc.pages.size())) : int(doc.pages.size());
    for (int i = first; i <= last; ++i) {
        // begin() has already opened the first sheet; a newPage() before it would put out a blank
        // one.
        if (i > first)
            printer->newPage();
        paintPage(&p, doc.pages.at(i - 1), k);
    }
    p.end();
    return true;
}

} // namespace Report
