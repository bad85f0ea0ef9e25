#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

// A report template: a page with bands, each band a strip of objects. All lengths are millimetres;
// an object's rectangle is relative to its band. Templates are stored as text (toXml/fromXml) in
// the report catalogue exactly as this class writes them.
namespace Report {

enum class BandType {
    ReportTitle,   // once, at the top of the first page
    PageHeader,    // at the top of every page
    ColumnHeader,  // under the page header of every page that prints data
    GroupHeader,   // when the value of its group expression changes (belongs to the next master band)
    MasterData,    // once per row of its data set
    DetailData,    // once per row of its data set that belongs to the current master row
    GroupFooter,   // after the last row of a group (belongs to the previous master band)
    Summary,       // once, after all data
    PageFooter,    // at the bottom of every page
};

enum class ObjectType { Text, Picture, Barcode, QrCode, Line, Rectangle };

// Which sides of an object get a frame line.
enum FrameSide { NoFrame = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct ReportObject
{
    ObjectType type = ObjectType::Text;
    QString name;
    QRectF rect;                 // mm, relative to the band's top-left corner
    // Text: literal text with expressions in brackets ("Toplam: [Fatura.\"GenelToplam\"]").
    // Barcode and QR code: the expression of the encoded value. Picture: an expression giving the
    // image bytes (a field), used when no picture is embedded.
    QString text;
    QString format;              // "", "money", "number:#,##0.00", "integer", "date", "date:dd.MM.yyyy", "datetime", "time"
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9;         // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    QColor background;           // invalid: transparent
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool canGrow = false;        // the object (and its band) grows to fit its text
    int frame = NoFrame;
    double frameWidth = 0.2;     // mm; also the width of lines and rectangles
    QColor frameColor = Qt::black;
    // Picture
    QImage picture;              // embedded picture (the named logo is filled here)
    bool keepAspect = true;
    // Barcode
    QString barcodeKind = QStringLiteral("Code128"); // "Code128" or "EAN13"
    bool showText = true;

    QFont font() const;
};

struct Band
{
    BandType type = BandType::MasterData;
    QString name;
    double height = 8;           // mm
    QString dataSet;             // master and detail bands: the named data set they run over
    QString groupExpression;     // group header: the expression whose change starts a group
    bool canGrow = true;         // grows to fit growing objects
    bool startNewPage = false;   // master/group header: start a new page before it (not on the first)
    QList<ReportObject> objects;

    bool repeatsPerRow() const { return type == BandType::MasterData || type == BandType::DetailData; }
};

struct PageSetup
{
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};   // mm

    QSizeF sizeMm() const;               // with the orientation applied
    double contentWidth() const { return sizeMm().width() - margins.left() - margins.right(); }
};

class ReportTemplate
{
public:
    static constexpr int FormatVersion = 1;

    QString name;
    PageSetup page;
    QList<Band> bands;

    // Reads a stored template. An empty text gives an empty template without error; text that is
    // not a template sets *error (when given) and returns what could be read.
    static ReportTemplate fromXml(const QString &text, QString *error = nullptr);
    QString toXml() const;

    // Finds an object by name over all bands (the program fills RaporBaslik, FirmaAdres, LogoResim).
    ReportObject *findObject(const QString &name);
    const ReportObject *findObject(const QString &name) const;
    Band *findBand(BandType type);
    bool isEmpty() const { return bands.isEmpty(); }
    // A name that no object or band uses yet: prefix + the lowest free number ("Metin1").
    QString freeName(const QString &prefix) const;

    // Puts the bands in the order they are laid out and designed in: report title, page header,
    // column header, the data bands, summary, page footer. The data bands (group headers, master
    // and detail data, group footers) keep their order among themselves, which says which master
    // each of them belongs to.
    void sortBands();
    // Where a new band of a type goes in a sorted list. A group header, detail band or group footer
    // joins the master data band of the section that band `near` belongs to (the last section when
    // `near` is -1 or not a data band): a group header right before the master and a group footer
    // right after the master's details, so that they make the innermost group together; a detail
    // after the master's details. A new master data band starts a section after all data bands.
    int bandInsertIndex(BandType type, int near = -1) const;
    // The master data band of the section band `index` belongs to, or -1.
    int sectionMaster(int index) const;

    static QString bandTypeName(BandType type);        // "MasterData"
    static bool bandTypeFromName(const QString &name, BandType *type);
    static QString bandTypeCaption(BandType type);     // "Ana Veri"
    static QString objectTypeName(ObjectType type);    // "Text"
    static QString objectTypeCaption(ObjectType type); // "Metin"
};

} // namespace Report
