#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include "reporting/engine/Codes.h"
#include "reporting/engine/ReportData.h"
#include "reporting/engine/ReportTemplate.h"

// Lays a template out over its data sets: pages of positioned items (millimetres, page
// coordinates) that the painter draws and the exports read.
namespace Report {

struct RenderedItem
{
    ObjectType type = ObjectType::Text;
    QString objectName;
    QString bandName;
    BandType bandType = BandType::MasterData;
    QRectF rect;                 // mm on the page
    QString text;                // text objects: the printed text; codes: the encoded value
    QFont font;
    QColor color = Qt::black;
    QColor background;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    int frame = NoFrame;
    double frameWidth = 0.2;
    QColor frameColor = Qt::black;
    QImage image;                // pictures
    bool keepAspect = true;
    Codes::Barcode barcode;      // barcodes
    bool showText = true;
    Codes::QrCode qr;            // QR codes
};

// An item with the object's type, name and look (font, colours, alignment, frame, picture and code
// options); its rectangle is the object's size at (0, 0) and it holds no content yet.
RenderedItem styledItem(const ReportObject &object);

struct RenderedPage
{
    QSizeF size;                 // mm
    QList<RenderedItem> items;
    // The texts on the page, in order (what tests and searches read).
    QStringList texts() const;
};

struct RenderedDocument
{
    QString title;
    PageSetup page;
    QList<RenderedPage> pages;
};

class Renderer
{
public:
    static RenderedDocument render(const ReportTemplate &report, const DataSets &data);

    // Text padding inside a text object, mm.
    static constexpr double PaddingX = 0.6;
    static constexpr double PaddingY = 0.3;
    // Texts are laid out in one unit on every device (1/720 inch, fonts sized in it) and the
    // painter scales that layout to the device: the preview, the printer and the PDF break lines
    // and cut texts in the same places, and what the renderer measured fits on each of them.
    static constexpr double LayoutDotsPerMm = 720 / 25.4;
    // The font as texts are measured and drawn: its size in layout units.
    static QFont layoutFont(const QFont &font);
    // The height a text needs in a given width (mm), with the object's padding.
    static double textHeight(const QFont &font, const QString &text, double widthMm, bool wordWrap);
    // The width a one-line text needs (mm), with the object's padding.
    static double textWidth(const QFont &font, const QString &text);
};

} // namespace Report
