/*
 * Holds the report design's logic and its XML form. toXml writes a report element with one page
 * element and the bands, each with its objects inside; fromXml reads the same structure back,
 * skipping elements it does not know. Two tables tie the band and object types to the names used
 * in the XML and to the captions for display. The remaining methods look up objects and bands and
 * keep the band order, in which a master band and the headers, details and footers around it form
 * a section purely by their position in the list.
 */
#include "reporting/engine/ReportTemplate.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace Report {

namespace {

struct BandTypeInfo
{
    BandType type;
    const char *name;
    const char *caption;
};

// The names are written to and looked up in saved designs, so changing one makes fromXml skip the
// bands of older files. The captions hold non-ASCII letters and must be read as UTF-8, while the
// names are plain Latin-1.
const BandTypeInfo bandTypes[] = {
    {BandType::ReportTitle, "ReportTitle", "Rapor Başlığı"},
    {BandType::PageHeader, "PageHeader", "Sayfa Başlığı"},
    {BandType::ColumnHeader, "ColumnHeader", "Sütun Başlığı"},
    {BandType::GroupHeader, "GroupHeader", "Grup Başlığı"},
    {BandType::MasterData, "MasterData", "Ana Veri"},
    {BandType::DetailData, "DetailData", "Detay Veri"},
    {BandType::GroupFooter, "GroupFooter", "Grup Altlığı"},
    {BandType::Summary, "Summary", "Rapor Özeti"},
    {BandType::PageFooter, "PageFooter", "Sayfa Altlığı"},
};

struct ObjectTypeInfo
{
    ObjectType type;
    const char *name;
    const char *caption;
};

// Here the names serve as XML element names, so they have to be valid ones and must differ from
// "value" and "image" only by not being nested: objects stand directly inside a band.
const ObjectTypeInfo objectTypes[] = {
    {ObjectType::Text, "text", "Metin"},       {ObjectType::Picture, "picture", "Resim"},
    {ObjectType::Barcode, "barcode", "Barkod"}, {ObjectType::QrCode, "qrcode", "QR Kod"},
    {ObjectType::Line, "line", "Çizgi"},       {ObjectType::Rectangle, "rect", "Dikdörtgen"},
};

// Ten significant digits in the shortest form, with a point as decimal separator in any locale:
// 12.5 gives "12.5", and 0.1 + 0.2 gives "0.3" without the rounding tail.
QString num(double v)
{
    return QString::number(v, 'g', 10);
}

// Horizontal word first, then vertical, because alignmentFrom reads them by position. Anything
// that is not top or bottom becomes "middle", so right and vertically centred gives "right
// middle".
QString alignmentText(Qt::Alignment a)
{
    QString h = a & Qt::AlignHCenter ? QStringLiteral("center")
              : a & Qt::AlignRight   ? QStringLiteral("right")
              : a & Qt::AlignJustify ? QStringLiteral("justify")
                                     : QStringLiteral("left");
    QString v = a & Qt::AlignTop ? QStringLiteral("top") : a & Qt::AlignBottom ? QStringLiteral("bottom") : QStringLiteral("middle");
    return h + u' ' + v;
}

Qt::Alignment alignmentFrom(const QString &text)
{
    Qt::Alignment a;
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    // value() returns an empty string for a missing word, which falls through to left and
    // vertically centred: "center" alone gives a horizontally and vertically centred text.
    const QString h = parts.value(0), v = parts.value(1);
    a |= h == QLatin1String("center") ? Qt::AlignHCenter
       : h == QLatin1String("right")  ? Qt::AlignRight
       : h == QLatin1String("justify") ? Qt::AlignJustify
                                       : Qt::AlignLeft;
    a |= v == QLatin1String("top") ? Qt::AlignTop : v == QLatin1String("bottom") ? Qt::AlignBottom : Qt::AlignVCenter;
    return a;
}

// One letter for each side that is set, so left and bottom give "lb". frameFrom only checks which
// letters occur, so their order does not matter there and an empty string means no frame.
QString frameText(int f)
{
    QString s;
    if (f & FrameLeft) s += u'l';
    if (f & FrameTop) s += u't';
    if (f & FrameRight) s += u'r';
    if (f & FrameBottom) s += u'b';
    return s;
}

int frameFrom(const QString &s)
{
    int f = NoFrame;
    if (s.contains(u'l')) f |= FrameLeft;
    if (s.contains(u't')) f |= FrameTop;
    if (s.contains(u'r')) f |= FrameRight;
    if (s.contains(u'b')) f |= FrameBottom;
    return f;
}

QString pageSizeKey(QPageSize::PageSizeId id)
{
    return QPageSize::key(id);
}

QPageSize::PageSizeId pageSizeFrom(const QString &key)
{
    // Qt offers no lookup from key to id, so all ids are tried in turn. An unknown or missing key
    // ends up as A4.
    for (int i = 0; i <= int(QPageSize::LastPageSize); ++i) {
        const auto id = QPageSize::PageSizeId(i);
        if (QPageSize::key(id) == key)
            return id;
    }
    return QPageSize::A4;
}

// A missing or empty attribute gives the fallback; of the other values only "1" is true. The
// fallback has to be the value for which the writer leaves the attribute out.
bool flag(const QXmlStreamAttributes &a, const char *name, bool fallback = false)
{
    const QStringView v = a.value(QLatin1String(name));
    return v.isEmpty() ? fallback : v == u"1";
}

// A missing attribute converts as an empty string, which fails like any unreadable number and
// gives the fallback.
double number(const QXmlStreamAttributes &a, const char *name, double fallback = 0)
{
    bool ok = false;
    const double v = a.value(QLatin1String(name)).toDouble(&ok);
    return ok ? v : fallback;
}

void writeObject(QXmlStreamWriter &w, const ReportObject &o)
{
    // The reader starts from the same default object, so a value left out comes back as the
    // default. Changing a default in ReportObject therefore also changes how saved designs that
    // omit it are read.
    const ReportObject d; // defaults are not written
    w.writeStartElement(ReportTemplate::objectTypeName(o.type));
    w.writeAttribute(QStringLiteral("name"), o.name);
    w.writeAttribute(QStringLiteral("x"), num(o.rect.x()));
    w.writeAttribute(QStringLiteral("y"), num(o.rect.y()));
    w.writeAttribute(QStringLiteral("w"), num(o.rect.width()));
    w.writeAttribute(QStringLiteral("h"), num(o.rect.height()));
    auto put = [&w](const char *n, const QString &v) { w.writeAttribute(QLatin1String(n), v); };
    if (o.type == ObjectType::Text || o.type == ObjectType::Barcode) {
        if (o.fontFamily != d.fontFamily) put("font", o.fontFamily);
        if (o.fontSize != d.fontSize) put("size", num(o.fontSize));
        if (o.bold) put("bold", QStringLiteral("1"));
        if (o.italic) put("italic", QStringLiteral("1"));
        if (o.underline) put("underline", QStringLiteral("1"));
    }
    if (o.type == ObjectType::Text) {
        if (!o.format.isEmpty()) put("format", o.format);
        put("align", alignmentText(o.alignment));
        if (o.wordWrap) put("wrap", QStringLiteral("1"));
        if (o.canGrow) put("grow", QStringLiteral("1"));
    }
    // The ARGB form keeps the transparency: half transparent red is "#80ff0000". QColor's
    // constructor reads the same form back.
    if (o.color != d.color) put("color", o.color.name(QColor::HexArgb));
    if (o.background.isValid()) put("fill", o.background.name(QColor::HexArgb));
    if (o.frame != NoFrame) put("frame", frameText(o.frame));
    if (o.frameWidth != d.frameWidth) put("lineWidth", num(o.frameWidth));
    if (o.frameColor != d.frameColor) put("lineColor", o.frameColor.name(QColor::HexArgb));
    if (o.type == ObjectType::Picture && !o.keepAspect) put("keepAspect", QStringLiteral("0"));
    if (o.type == ObjectType::Barcode) {
        put("kind", o.barcodeKind);
        if (!o.showText) put("showText", QStringLiteral("0"));
    }
    // The child elements come after all attributes, since the stream writer can only add
    // attributes while the start tag is still open. PNG keeps the pixels without loss, and base64
    // makes the bytes fit for XML text.
    if (o.type == ObjectType::Picture && !o.picture.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        o.picture.save(&buffer, "PNG");
        w.writeTextElement(QStringLiteral("image"), QString::fromLatin1(png.toBase64()));
    }
    if (!o.text.isEmpty())
        w.writeTextElement(QStringLiteral("value"), o.text);
    w.writeEndElement();
}

// Expects the reader on the object's start element and leaves it on the matching end element, so
// that the caller's loop goes on with the next sibling.
bool readObject(QXmlStreamReader &r, ObjectType type, ReportObject *o)
{
    const QXmlStreamAttributes a = r.attributes();
    o->type = type;
    o->name = a.value(QLatin1String("name")).toString();
    o->rect = QRectF(number(a, "x"), number(a, "y"), number(a, "w", 30), number(a, "h", 5));
    // Attributes that were left out must not overwrite the defaults already in the object, hence
    // the hasAttribute checks here and below.
    if (a.hasAttribute(QLatin1String("font"))) o->fontFamily = a.value(QLatin1String("font")).toString();
    o->fontSize = number(a, "size", o->fontSize);
    o->bold = flag(a, "bold");
    o->italic = flag(a, "italic");
    o->underline = flag(a, "underline");
    o->format = a.value(QLatin1String("format")).toString();
    if (a.hasAttribute(QLatin1String("align"))) o->alignment = alignmentFrom(a.value(QLatin1String("align")).toString());
    o->wordWrap = flag(a, "wrap");
    o->canGrow = flag(a, "grow");
    if (a.hasAttribute(QLatin1String("color"))) o->color = QColor(a.value(QLatin1String("color")).toString());
    if (a.hasAttribute(QLatin1String("fill"))) o->background = QColor(a.value(QLatin1String("fill")).toString());
    o->frame = frameFrom(a.value(QLatin1String("frame")).toString());
    o->frameWidth = number(a, "lineWidth", o->frameWidth);
    if (a.hasAttribute(QLatin1String("lineColor"))) o->frameColor = QColor(a.value(QLatin1String("lineColor")).toString());
    o->keepAspect = flag(a, "keepAspect", true);
    if (a.hasAttribute(QLatin1String("kind"))) o->barcodeKind = a.value(QLatin1String("kind")).toString();
    o->showText = flag(a, "showText", true);
    // Each branch has to consume its element up to the end tag; otherwise the loop would take up a
    // nested element or stop too early.
    while (r.readNextStartElement()) {
        if (r.name() == u"value") {
            o->text = r.readElementText();
        } else if (r.name() == u"image") {
            o->picture = QImage::fromData(QByteArray::fromBase64(r.readElementText().toLatin1()));
        } else {
            r.skipCurrentElement();
        }
    }
    return !r.hasError();
}

} // namespace

QFont ReportObject::font() const
{
    QFont f(fontFamily);
    // Qt rejects point sizes of zero or less, so these fall back to 9 points.
    f.setPointSizeF(fontSize > 0 ? fontSize : 9);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    // Hinting fits glyph widths to the pixel grid of one resolution; without it they scale evenly,
    // which a layout shared by screen and printer needs.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QSizeF PageSetup::sizeMm() const
{
    const QSizeF s = QPageSize(size).size(QPageSize::Millimeter);
    // QPageSize gives the upright size, so landscape swaps the sides: A4 goes from 210 x 297 to
    // 297 x 210 mm.
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

QString ReportTemplate::bandTypeName(BandType type)
{
    for (const auto &i : bandTypes)
        if (i.type == type)
            return QLatin1String(i.name);
    return {};
}

// Leaves *type untouched when the name is unknown, so callers have to check the result first.
bool ReportTemplate::bandTypeFromName(const QString &name, BandType *type)
{
    for (const auto &i : bandTypes) {
        if (name == QLatin1String(i.name)) {
            *type = i.type;
            return true;
        }
    }
    return false;
}

QString ReportTemplate::bandTypeCaption(BandType type)
{
    for (const auto &i : bandTypes)
        if (i.type == type)
            return QString::fromUtf8(i.caption);
    return {};
}

QString ReportTemplate::objectTypeName(ObjectType type)
{
    for (const auto &i : objectTypes)
        if (i.type == type)
            return QLatin1String(i.name);
    return {};
}

QString ReportTemplate::objectTypeCaption(ObjectType type)
{
    for (const auto &i : objectTypes)
        if (i.type == type)
            return QString::fromUtf8(i.caption);
    return {};
}

// Names are compared without regard to case, and the first match in band order wins. The pointer
// refers into the band's object list and is no longer valid once that list or the bands change.
ReportObject *ReportTemplate::findObject(const QString &objectName)
{
    for (Band &b : bands)
        for (ReportObject &o : b.objects)
            if (o.name.compare(objectName, Qt::CaseInsensitive) == 0)
                return &o;
    return nullptr;
}

const ReportObject *ReportTemplate::findObject(const QString &objectName) const
{
    return const_cast<ReportTemplate *>(this)->findObject(objectName);
}

Band *ReportTemplate::findBand(BandType type)
{
    for (Band &b : bands)
        if (b.type == type)
            return &b;
    return nullptr;
}

// Bands and objects share one set of names here, compared without case. The lowest free number is
// taken: with "Text1" and "text3" in use, the prefix "Text" gives "Text2".
QString ReportTemplate::freeName(const QString &prefix) const
{
    for (int n = 1;; ++n) {
        const QString candidate = prefix + QString::number(n);
        bool used = false;
        for (const Band &b : bands) {
            used = used || b.name.compare(candidate, Qt::CaseInsensitive) == 0;
            for (const ReportObject &o : b.objects)
                used = used || o.name.compare(candidate, Qt::CaseInsensitive) == 0;
        }
        if (!used)
            return candidate;
    }
}

namespace {

// The place of a band type in the layout: page-top bands, data bands, summary, page footer.
int bandRank(BandType type)
{
    switch (type) {
    case BandType::ReportTitle: return 0;
    case BandType::PageHeader: return 1;
    case BandType::ColumnHeader: return 2;
    // The bands of a section share one rank because their order among themselves carries meaning.
    // sectionMaster and bandInsertIndex test for this rank as the number 3, so renumbering has to
    // include them.
    case BandType::GroupHeader:
    case BandType::MasterData:
    case BandType::DetailData:
    case BandType::GroupFooter: return 3;
    case BandType::Summary: return 4;
    case BandType::PageFooter: return 5;
    }
    return 3;
}

} // namespace

void ReportTemplate::sortBands()
{
    // The sort must be stable so that equal ranks keep their order and sections stay together:
    // PageFooter, MasterData, DetailData, ReportTitle becomes ReportTitle, MasterData, DetailData,
    // PageFooter.
    std::stable_sort(bands.begin(), bands.end(),
                     [](const Band &a, const Band &b) { return bandRank(a.type) < bandRank(b.type); });
}

// Gives the index of the master band whose section the band at this index belongs to, or -1 for an
// index out of range, a band outside the sections or one without a master.
int ReportTemplate::sectionMaster(int index) const
{
    if (index < 0 || index >= bands.size())
        return -1;
    switch (bands.at(index).type) {
    case BandType::MasterData:
        return index;
    case BandType::GroupHeader:
        // A group header belongs to the next master; other group headers may stand between.
        for (int i = index + 1; i < bands.size(); ++i) {
            if (bands.at(i).type == BandType::MasterData)
                return i;
            if (bands.at(i).type != BandType::GroupHeader)
                return -1;
        }
        return -1;
    case BandType::DetailData:
    case BandType::GroupFooter:
        // Details and footers belong to the nearest master before them. Other bands of the section
        // rank are passed over; a band of another rank ends the search.
        for (int i = index - 1; i >= 0; --i) {
            if (bands.at(i).type == BandType::MasterData)
                return i;
            if (bandRank(bands.at(i).type) != 3)
                return -1;
        }
        return -1;
    default:
        return -1;
    }
}

// Gives the index at which a new band is to be inserted; `near` is the index of a band in the
// section meant for it and matters only to group headers, details and group footers.
int ReportTemplate::bandInsertIndex(BandType type, int near) const
{
    const int rank = bandRank(type);
    // After the last band of the same or an earlier rank.
    int endOfRank = 0;
    // With ReportTitle, MasterData, PageFooter in the list, a PageHeader goes to index 1 and a
    // Summary to index 2.
    for (int i = 0; i < bands.size(); ++i)
        if (bandRank(bands.at(i).type) <= rank)
            endOfRank = i + 1;
    if (rank != 3 || type == BandType::MasterData)
        return endOfRank;
    int master = sectionMaster(near);
    // If `near` points to no section, the last master in the list is used.
    if (master < 0) {
        for (int i = bands.size() - 1; i >= 0 && master < 0; --i)
            if (bands.at(i).type == BandType::MasterData)
                master = i;
    }
    if (master < 0)
        return endOfRank;
    // Directly before the master, so a new group lies inside the groups already there.
    if (type == BandType::GroupHeader)
        return master;
    int i = master + 1;
    // A new detail goes after the existing ones, and a new group footer before the older footers,
    // matching the innermost header: in GroupHeader, GroupHeader, MasterData, DetailData,
    // GroupFooter it gets index 4.
    while (i < bands.size() && bands.at(i).type == BandType::DetailData)
        ++i;
    return i;
}

QString ReportTemplate::toXml() const
{
    QString out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("version"), QString::number(FormatVersion));
    if (!name.isEmpty())
        w.writeAttribute(QStringLiteral("name"), name);
    // The empty element stays open for attributes until the next element is written, so the page
    // attributes have to follow right here.
    w.writeEmptyElement(QStringLiteral("page"));
    w.writeAttribute(QStringLiteral("size"), pageSizeKey(page.size));
    w.writeAttribute(QStringLiteral("orientation"),
                     page.orientation == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    w.writeAttribute(QStringLiteral("left"), num(page.margins.left()));
    w.writeAttribute(QStringLiteral("top"), num(page.margins.top()));
    w.writeAttribute(QStringLiteral("right"), num(page.margins.right()));
    w.writeAttribute(QStringLiteral("bottom"), num(page.margins.bottom()));
    for (const Band &b : bands) {
        w.writeStartElement(QStringLiteral("band"));
        w.writeAttribute(QStringLiteral("type"), bandTypeName(b.type));
        w.writeAttribute(QStringLiteral("name"), b.name);
        w.writeAttribute(QStringLiteral("height"), num(b.height));
        if (!b.dataSet.isEmpty())
            w.writeAttribute(QStringLiteral("dataset"), b.dataSet);
        if (!b.groupExpression.isEmpty())
            w.writeAttribute(QStringLiteral("group"), b.groupExpression);
        // Only the value that differs from the reader's fallback is written: canGrow is true when
        // absent, newPage is false.
        if (!b.canGrow)
            w.writeAttribute(QStringLiteral("canGrow"), QStringLiteral("0"));
        if (b.startNewPage)
            w.writeAttribute(QStringLiteral("newPage"), QStringLiteral("1"));
        for (const ReportObject &o : b.objects)
            writeObject(w, o);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Empty text counts as a new design and gives a default template without an error. After an XML
// error in the middle, the bands read so far are still returned, so callers that need a complete
// design must check `error`.
ReportTemplate ReportTemplate::fromXml(const QString &text, QString *error)
{
    ReportTemplate t;
    if (error)
        error->clear();
    if (text.trimmed().isEmpty())
        return t;
    QXmlStreamReader r(text);
    if (!r.readNextStartElement() || r.name() != u"report") {
        if (error)
            *error = QStringLiteral("Rapor tasarımı okunamadı: tanınmayan biçim.");
        return t;
    }
    t.name = r.attributes().value(QLatin1String("name")).toString();
    while (r.readNextStartElement()) {
        if (r.name() == u"page") {
            const QXmlStreamAttributes a = r.attributes();
            t.page.size = pageSizeFrom(a.value(QLatin1String("size")).toString());
            t.page.orientation = a.value(QLatin1String("orientation")) == u"landscape" ? QPageLayout::Landscape : QPageLayout::Portrait;
            t.page.margins = QMarginsF(number(a, "left", 10), number(a, "top", 10), number(a, "right", 10), number(a, "bottom", 10));
            // Moves past the end of the page element; without it the next readNextStartElement
            // would only meet that end tag and finish the loop before the bands.
            r.skipCurrentElement();
        } else if (r.name() == u"band") {
            const QXmlStreamAttributes a = r.attributes();
            Band b;
            // A band of an unknown type is skipped with its objects, and reading goes on with the
            // next one.
            if (!bandTypeFromName(a.value(QLatin1String("type")).toString(), &b.type)) {
                r.skipCurrentElement();
                continue;
            }
            b.name = a.value(QLatin1String("name")).toString();
            b.height = qMax(0.0, number(a, "height", 8));
            b.dataSet = a.value(QLatin1String("dataset")).toString();
            b.groupExpression = a.value(QLatin1String("group")).toString();
            b.canGrow = flag(a, "canGrow", true);
            b.startNewPage = flag(a, "newPage");
            while (r.readNextStartElement()) {
                bool known = false;
                for (const auto &i : objectTypes) {
                    if (r.name() == QLatin1String(i.name)) {
                        ReportObject o;
                        readObject(r, i.type, &o);
                        b.objects.append(o);
                        known = true;
                        break;
                    }
                }
                if (!known)
                    r.skipCurrentElement();
            }
            t.bands.append(b);
        } else {
            r.skipCurrentElement();
        }
    }
    // One check at the end is enough: after an error readNextStartElement returns false, so the
    // loops at every level run out and the reader keeps the message and the line.
    if (r.hasError() && error)
        *error = QStringLiteral("Rapor tasarımı okunamadı: %1 (satır %2)").arg(r.errorString()).arg(r.lineNumber());
    return t;
}

} // namespace Report
