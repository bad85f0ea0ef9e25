/*
 * Builds the built-in report layouts in code: a shared page frame, fixed forms and labels, and a
 * table generated from whatever columns a data set has. The four page forms start from frame(),
 * let formTitle() rework its first band, and then append their data bands; the two label layouts
 * start from an empty template. Objects hold bracketed expressions as plain text and nothing
 * evaluates them here; only withTable() reads data, to size its columns. Coordinates are relative
 * to the band, and right-hand positions derive from the page's content width. A reference into the
 * band list must be finished with before another band is appended, because the list may
 * reallocate.
 */
#include "reporting/engine/DefaultTemplates.h"

#include "reporting/engine/Expression.h"
#include "reporting/engine/Renderer.h"

#include <tuple>

namespace Report::Defaults {

namespace {

// Shared constructor for text objects. The value is stored as it comes, so it may be a fixed
// caption, an expression in brackets or a mix of both. Wrapping, growing, format and frame keep
// ReportObject's defaults, and callers that need them set them on the returned copy before adding
// it to a band.
ReportObject text(const QString &name, const QRectF &r, const QString &value, double size = 9, bool bold = false,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    ReportObject o;
    o.type = ObjectType::Text;
    o.name = name;
    o.rect = r;
    o.text = value;
    o.fontSize = size;
    o.bold = bold;
    o.alignment = align;
    return o;
}

// A horizontal rule is a rectangle of zero height: w is its length, while the stroke thickness
// goes into frameWidth. The two similar parameters are easy to swap: line(name, 0, 24, w, 0.4)
// runs across the page and is 0.4 thick.
ReportObject line(const QString &name, double x, double y, double w, double width = 0.3)
{
    ReportObject o;
    o.type = ObjectType::Line;
    o.name = name;
    o.rect = QRectF(x, y, w, 0);
    o.frameWidth = width;
    return o;
}

// The data set name stays empty for bands such as titles, footers and summaries; the master and
// detail bands pass the set whose rows they show.
Band band(BandType type, const QString &name, double height, const QString &dataSet = {})
{
    Band b;
    b.type = type;
    b.name = name;
    b.height = height;
    b.dataSet = dataSet;
    return b;
}

const Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment Center = Qt::AlignHCenter | Qt::AlignVCenter;

// A column of a table band pair: caption in the header, value in the data band.
struct Column
{
    // Columns are written as positional brace lists, so the order of these members is part of
    // every table definition below. An empty {} in fourth place means no format.
    QString caption;
    QString value;
    double width;
    QString format;
    Qt::Alignment align;
};

// Lays the columns out from left to right with a running x, putting caption and value at the same
// x and width so that the two bands line up. The widths are taken as given: nothing is scaled to
// the page, so callers must make them add up to the content width, usually by giving one text
// column the remainder.
void addTable(ReportTemplate &t, const QString &dataSet, const QList<Column> &columns, double fontSize)
{
    // The caption band is 7 high and the data band 5.5; the objects below repeat these heights, so
    // a change has to be made in both places.
    Band header = band(BandType::ColumnHeader, QStringLiteral("SutunBaslik"), 7);
    Band data = band(BandType::MasterData, QStringLiteral("AnaVeri"), 5.5, dataSet);
    double x = 0;
    // Numbers the object names from 1, giving Baslik1 and Deger1 for the first column, so that
    // names stay distinct within the table.
    int n = 1;
    for (const Column &c : columns) {
        // Only the right-aligned flag is passed on to the caption. A centred column such as the
        // unit therefore has centred values under a left-aligned caption.
        ReportObject h = text(QStringLiteral("Baslik%1").arg(n), QRectF(x, 0, c.width, 7), c.caption, fontSize, true,
                              (c.align & Qt::AlignRight) ? Right : Qt::AlignLeft | Qt::AlignVCenter);
        h.background = QColor(0xE8, 0xEE, 0xF4);
        h.frame = FrameTop | FrameBottom;
        h.wordWrap = true;
        header.objects << h;
        ReportObject v = text(QStringLiteral("Deger%1").arg(n), QRectF(x, 0, c.width, 5.5), c.value, fontSize, false, c.align);
        v.format = c.format;
        // Wrapping and growing go together: a long description breaks into lines and the object
        // may become taller than the 5.5 it starts with.
        v.wordWrap = true;
        v.canGrow = true;
        v.frame = FrameBottom;
        v.frameColor = QColor(0xC8, 0xC8, 0xC8);
        v.frameWidth = 0.1;
        data.objects << v;
        x += c.width;
        ++n;
    }
    // Captions go in before data, and both land after the bands already present. The append can
    // move the list's storage, so a Band reference taken earlier must not be used after this call.
    t.bands << header << data;
}


// The first-page title of a form: the frame's title band made taller, with the form's own heading
// in place of the template name (which must not replace it).
Band &formTitle(ReportTemplate &t, const QString &heading, double height)
{
    // Relies on the title being the first band, which frame() ensures; on a template without
    // bands, first() has nothing to refer to. The returned reference points into t.bands and holds
    // only until that list changes.
    Band &title = t.bands.first();
    title.height = height;
    // The frame's rule sits at y 24, which would leave it in the middle of a taller title, so it
    // is dropped here.
    title.objects.removeIf([](const ReportObject &o) { return o.name == QLatin1String("BaslikCizgi"); });
    // The heading is found by the name frame() gave it, and renaming it is what marks the text as
    // the form's own. If the object is missing, the title still gets its new height but no
    // heading.
    if (ReportObject *head = t.findObject(QStringLiteral("RaporBaslik"))) {
        head->name = QStringLiteral("BelgeBaslik");
        head->text = heading;
    }
    return title;
}

// An empty rectangle used as a border around other objects. Callers add it before the texts it
// surrounds; the texts are positioned separately and are not tied to it.
ReportObject box(const QString &name, const QRectF &r)
{
    ReportObject o;
    o.type = ObjectType::Rectangle;
    o.name = name;
    o.rect = r;
    o.frameWidth = 0.3;
    return o;
}

// The customer's address block on the left of a form's title.
void addCustomerBlock(Band &title, double pageWidth, double height, const QString &textName, double textTop, const QString &value)
{
    // The box takes 60 % of the width and starts at y 28, below the logo and address area of the
    // frame, whose contents end at 22.
    title.objects << box(QStringLiteral("CariCerceve"), QRectF(0, 28, pageWidth * 0.6, height));
    // textTop is measured from the top of the band, not of the box, so the offset into the box is
    // subtracted from the height, with 1 left free at the bottom. For the invoice, height 40 and
    // textTop 34 give 40 - 6 - 1 = 33: the text runs from 34 to 67 inside a box that ends at 68.
    ReportObject customer = text(textName, QRectF(2, textTop, pageWidth * 0.6 - 4, height - (textTop - 28) - 1), value, 9, false,
                                 Qt::AlignLeft | Qt::AlignTop);
    customer.wordWrap = true;
    title.objects << customer;
}

// The document's number, date ... on the right of a form's title: labels and values in a frame.
void addDocumentBlock(Band &title, double pageWidth, const QString &prefix, double labelWidth, const QStringList &labels,
                      const QStringList &values, const QStringList &formats)
{
    // The frame starts 6 to the right of the customer box and takes the rest of the width. With a
    // content width of 190, the customer box ends at 114, bx is 120 and bw is 70.
    const double bx = pageWidth * 0.6 + 6, bw = pageWidth - bx;
    title.objects << box(prefix + QStringLiteral("Cerceve"), QRectF(bx, 28, bw, 22));
    // The labels decide the number of rows, and values and formats are read with at(), so both
    // lists need at least as many entries, with an empty string where no format applies. Three
    // rows fit the frame: they start at 30, 36.5 and 43, and the last ends at 49, just inside the
    // lower edge at 50. A fourth would fall outside.
    for (int i = 0; i < labels.size(); ++i) {
        const double y = 30 + i * 6.5;
        title.objects << text(prefix + QStringLiteral("Etiket%1").arg(i + 1), QRectF(bx + 2, y, labelWidth, 6), labels.at(i), 9, true);
        // The value uses what the label leaves: bw less 2 of padding on each side and the label
        // width.
        ReportObject v = text(prefix + QStringLiteral("Deger%1").arg(i + 1), QRectF(bx + 2 + labelWidth, y, bw - 4 - labelWidth, 6),
                              values.at(i), 9);
        v.format = formats.at(i);
        title.objects << v;
    }
}

} // namespace

// The common start of the page forms: a title band with logo, heading, address and date, and a
// page footer. Logo, heading and address are left without content here. Callers find the heading
// by name and expect the title to be the first band, so both are part of what this function
// promises.
ReportTemplate frame(QPageLayout::Orientation orientation)
{
    ReportTemplate t;
    // Set before the content width is read, because the right-hand positions below are computed
    // from that width.
    t.page.orientation = orientation;
    const double w = t.page.contentWidth();
    Band title = band(BandType::ReportTitle, QStringLiteral("RaporBasligi"), 26);
    ReportObject logo;
    logo.type = ObjectType::Picture;
    logo.name = QStringLiteral("LogoResim");
    logo.rect = QRectF(0, 0, 40, 20);
    title.objects << logo;
    // Leaves 45 free on both sides, which keeps the heading centred on the page and clear of the
    // 40 wide logo on the left and the 40 wide date on the right.
    title.objects << text(QStringLiteral("RaporBaslik"), QRectF(45, 1, w - 90, 9), QString(), 14, true, Center);
    ReportObject address = text(QStringLiteral("FirmaAdres"), QRectF(45, 10, w - 90, 12), QString(), 8, false,
                                Qt::AlignHCenter | Qt::AlignTop);
    address.wordWrap = true;
    title.objects << address;
    title.objects << text(QStringLiteral("RaporTarihi"), QRectF(w - 40, 0, 40, 5), QStringLiteral("[Date]"), 8, false, Right);
    title.objects << line(QStringLiteral("BaslikCizgi"), 0, 24, w, 0.4);
    Band footer = band(BandType::PageFooter, QStringLiteral("SayfaAltligi"), 8);
    footer.objects << line(QStringLiteral("AltlikCizgi"), 0, 1, w, 0.2);
    footer.objects << text(QStringLiteral("YazdirmaZamani"), QRectF(0, 2, 60, 5), QStringLiteral("[Now]"), 7, false);
    footer.objects << text(QStringLiteral("SayfaNo"), QRectF(w - 50, 2, 50, 5), QStringLiteral("Sayfa [Page#] / [TotalPages#]"), 7,
                           false, Right);
    // The footer keeps its height of 8 whatever its texts contain.
    footer.canGrow = false;
    t.bands << title << footer;
    return t;
}

// The invoice layout: header fields come from FaturaSabit, the lines from FaturaDetay. The title
// is completed first, then the table is appended, then the summary is built as a separate band and
// added last.
ReportTemplate invoice()
{
    ReportTemplate t = frame();
    t.name = QStringLiteral("Fatura");
    const double w = t.page.contentWidth();
    // This reference points into t.bands, so everything that belongs in the title is added before
    // addTable() appends its bands.
    Band &title = formTitle(t, QStringLiteral("FATURA"), 72);
    // The trailing dot is part of the prefix: inserted for %1 in front of a quoted field name it
    // gives FaturaSabit."Tarih". One arg() call replaces each occurrence of %1, so a text with
    // many fields needs the prefix only once.
    const QString S = QStringLiteral("FaturaSabit.");
    addCustomerBlock(title, w, 40, QStringLiteral("CariBilgi"), 34,
                     QStringLiteral("[%1\"Unvani\"]\n[%1\"Adres\"]\n[%1\"MahalleAdi\"] [%1\"CaddeAdi\"]\n"
                                    "[%1\"IlceAdi\"] / [%1\"IlAdi\"]\nV.D.: [%1\"VDaire\"]   V.No: [%1\"VNo\"]")
                         .arg(S));
    // The salutation is an object of its own at y 29, which is why the customer text above starts
    // at 34 rather than directly under the box's edge.
    title.objects << text(QStringLiteral("CariBaslik"), QRectF(2, 29, 60, 5), QStringLiteral("SAYIN"), 8, true);
    addDocumentBlock(title, w, QStringLiteral("Fatura"), 25,
                     {QStringLiteral("Fatura No"), QStringLiteral("Tarih"), QStringLiteral("Saat")},
                     {QStringLiteral("[%1\"FaturaSeri\"] [%1\"FaturaNo\"]").arg(S), QStringLiteral("[%1\"Tarih\"]").arg(S),
                      QStringLiteral("[%1\"Saat\"]").arg(S)},
                     {QString(), QStringLiteral("date"), QStringLiteral("time")});
    // The description column takes the remainder, so the subtractions in its width must list the
    // fixed widths of the other six columns. Changing one of those widths means changing that
    // expression as well, or the table no longer ends at the right margin.
    addTable(t, QStringLiteral("FaturaDetay"),
             {{QStringLiteral("Stok Kodu"), QStringLiteral("[FaturaDetay.\"StokKodu\"]"), 24, {}, Qt::AlignLeft | Qt::AlignVCenter},
              {QStringLiteral("Açıklama"), QStringLiteral("[FaturaDetay.\"StokAdi\"]"), w - 24 - 18 - 16 - 24 - 14 - 28, {},
               Qt::AlignLeft | Qt::AlignVCenter},
              {QStringLiteral("Miktar"), QStringLiteral("[FaturaDetay.\"Adet\"]"), 18, QStringLiteral("number:#,##0.##"), Right},
              {QStringLiteral("Birim"), QStringLiteral("[FaturaDetay.\"StokBirim\"]"), 16, {}, Center},
              {QStringLiteral("Birim Fiyat"), QStringLiteral("[FaturaDetay.\"BirimFiyatTL\"]"), 24, QStringLiteral("money"), Right},
              {QStringLiteral("KDV %"), QStringLiteral("[FaturaDetay.\"KdvOran\"]"), 14, QStringLiteral("integer"), Right},
              {QStringLiteral("Tutar"), QStringLiteral("[FaturaDetay.\"AraToplam\"]"), 28, QStringLiteral("money"), Right}},
             8.5);
    // The totals as the invoice states them: the lines' total, the discount, the base, each VAT
    // group, the VAT total, the withholding and what the customer pays.
    struct Total
    {
        QString caption, value;
    };
    // Returns the field reference without brackets, so it can be placed inside a function call;
    // the brackets are put around the whole expression by the caller.
    const auto field = [&S](const char *name) { return QStringLiteral("%1\"%2\"").arg(S, QLatin1String(name)); };
    QList<Total> totals{{QStringLiteral("Toplam:"), QStringLiteral("[Money(%1)]").arg(field("FaturaTutar"))},
                        {QStringLiteral("İndirim:"), QStringLiteral("[Money(%1)]").arg(field("IndirimTutar"))},
                        {QStringLiteral("Ara Toplam:"), QStringLiteral("[Money(%1)]").arg(field("AraToplam"))}};
    // One row for each of three VAT groups. Both caption and amount test the rate, so a group
    // without a rate prints as an empty line. Its row is still counted and keeps its place; the
    // rows below do not move up.
    for (int g = 1; g <= 3; ++g) {
        const QString rate = QStringLiteral("%1\"KdvOran%2\"").arg(S).arg(g);
        const QString vat = QStringLiteral("%1\"KdvTutar%2\"").arg(S).arg(g);
        // The percent sign in 'KDV %' is printed text. arg() leaves it alone because no digit
        // follows it, so a digit placed right after it would turn it into a placeholder.
        totals << Total{QStringLiteral("[IIF(%1 > 0, 'KDV %' + STR(%1) + ':', '')]").arg(rate),
                        QStringLiteral("[IIF(%1 > 0, Money(%2), '')]").arg(rate, vat)};
    }
    // The withholding row is conditional in the same way: unless the Tevkifat field equals 1,
    // caption and amount are both empty. For a share of 5 out of 10 the caption reads 'Tevkifat
    // (5/10):'. The grand total must stay last, since the loop below emphasises the last row.
    totals << Total{QStringLiteral("KDV Toplam:"), QStringLiteral("[Money(%1)]").arg(field("KdvToplam"))}
           << Total{QStringLiteral("[IIF(%1 = 1, 'Tevkifat (' + STR(%2) + '/' + STR(%3) + '):', '')]")
                        .arg(field("Tevkifat"), field("OranPay"), field("OranPayda")),
                    QStringLiteral("[IIF(%1 = 1, Money(%2), '')]").arg(field("Tevkifat"), field("KdvTevkifat"))}
           << Total{QStringLiteral("Genel Toplam:"), QStringLiteral("[Money(%1)]").arg(field("GenelToplam"))};
    // Nine rows give 6 + 9 * 5.5 = 55.5, which exceeds the minimum of 44. The minimum leaves room
    // for the texts on the left, the last of which ends at 40, should the list of totals become
    // shorter.
    Band summary = band(BandType::Summary, QStringLiteral("Toplamlar"), qMax(44.0, 6 + totals.size() * 5.5));
    // Captions start 72 from the right margin and are 40 wide, amounts fill the last 32, so the
    // two columns meet without a gap. The last row, the grand total, is bold and has a line above
    // its amount.
    for (int i = 0; i < totals.size(); ++i) {
        const bool last = i == totals.size() - 1;
        summary.objects << text(QStringLiteral("ToplamEtiket%1").arg(i + 1), QRectF(w - 72, 3 + i * 5.5, 40, 5.5),
                                totals.at(i).caption, 9, last, Right);
        ReportObject v = text(QStringLiteral("ToplamDeger%1").arg(i + 1), QRectF(w - 32, 3 + i * 5.5, 32, 5.5),
                              totals.at(i).value, 9, last, Right);
        if (last)
            v.frame = FrameTop;
        summary.objects << v;
    }
    // The left-hand texts are w - 76 wide and so end 4 before the captions of the totals.
    ReportObject words = text(QStringLiteral("YaziIle"), QRectF(0, 3, w - 76, 12),
                              QStringLiteral("Yalnız: [%1\"YaziIleTutar\"]").arg(S), 8.5, false, Qt::AlignLeft | Qt::AlignTop);
    words.wordWrap = true;
    words.italic = true;
    summary.objects << words;
    ReportObject note = text(QStringLiteral("FaturaAciklama"), QRectF(0, 16, w - 76, 10), QStringLiteral("[%1\"Aciklama\"]").arg(S),
                             8, false, Qt::AlignLeft | Qt::AlignTop);
    note.wordWrap = true;
    note.canGrow = true;
    summary.objects << note;
    summary.objects << text(QStringLiteral("Bakiye"), QRectF(0, 30, w - 76, 10),
                            QStringLiteral("Önceki Bakiye: [Money(%1\"EskiBakiye\")]    Son Bakiye: [Money(%1\"SonBakiye\")]").arg(S), 8);
    t.bands << summary;
    return t;
}

// The dispatch note follows the invoice's pattern with DepoSabit for the header and DepoDetay for
// the lines, but carries no amounts; its summary holds the note and two signature places instead.
ReportTemplate dispatchNote()
{
    ReportTemplate t = frame();
    t.name = QStringLiteral("İrsaliye");
    const double w = t.page.contentWidth();
    Band &title = formTitle(t, QStringLiteral("SEVK İRSALİYESİ"), 66);
    const QString S = QStringLiteral("DepoSabit.");
    // Here the salutation is the first line of the customer text itself, so the text starts at 29,
    // directly under the top of the box.
    addCustomerBlock(title, w, 34, QStringLiteral("CariBilgi"), 29,
                     QStringLiteral("SAYIN\n[%1\"Unvani\"]\n[%1\"Adres\"]\n[%1\"IlceAdi\"] / [%1\"IlAdi\"]\n"
                                    "Yetkili: [%1\"Yetkili\"]  Tel: [%1\"YTelefon\"]")
                         .arg(S));
    addDocumentBlock(title, w, QStringLiteral("Belge"), 22,
                     {QStringLiteral("Belge No"), QStringLiteral("Tarih"), QStringLiteral("İşlem")},
                     {QStringLiteral("[%1\"BelgeSeri\"] [%1\"BelgeNo\"]").arg(S), QStringLiteral("[%1\"Tarih\"]").arg(S),
                      QStringLiteral("[%1\"KayitTipiAck\"]").arg(S)},
                     {QString(), QStringLiteral("date"), QString()});
    // As in the invoice, one column takes the remainder: the item name is as wide as the page
    // allows after the other five columns.
    addTable(t, QStringLiteral("DepoDetay"),
             {{QStringLiteral("Depo"), QStringLiteral("[DepoDetay.\"DepoAdi\"]"), 30, {}, Qt::AlignLeft | Qt::AlignVCenter},
              {QStringLiteral("Stok Kodu"), QStringLiteral("[DepoDetay.\"StokKodu\"]"), 26, {}, Qt::AlignLeft | Qt::AlignVCenter},
              {QStringLiteral("Stok Adı"), QStringLiteral("[DepoDetay.\"StokAdi\"]"), w - 30 - 26 - 20 - 16 - 40, {},
               Qt::AlignLeft | Qt::AlignVCenter},
              {QStringLiteral("Miktar"), QStringLiteral("[DepoDetay.\"Adet\"]"), 20, QStringLiteral("number:#,##0.##"), Right},
              {QStringLiteral("Birim"), QStringLiteral("[DepoDetay.\"StokBirim\"]"), 16, {}, Center},
              {QStringLiteral("Açıklama"), QStringLiteral("[DepoDetay.\"Aciklama\"]"), 40, {}, Qt::AlignLeft | Qt::AlignVCenter}},
             8.5);
    Band summary = band(BandType::Summary, QStringLiteral("Ozet"), 34);
    ReportObject note = text(QStringLiteral("BelgeAciklama"), QRectF(0, 3, w, 8), QStringLiteral("[%1\"Aciklama\"]").arg(S), 8.5,
                             false, Qt::AlignLeft | Qt::AlignTop);
    note.wordWrap = true;
    note.canGrow = true;
    summary.objects << note;
    // Two halves with a gap of 10 between them. At a width of 190 they cover 0 to 90 and 100 to
    // 190, and the rules below run from 10 to 80 and from 110 to 180, each centred under its
    // caption.
    summary.objects << text(QStringLiteral("TeslimEden"), QRectF(0, 14, w / 2 - 5, 6), QStringLiteral("Teslim Eden"), 9, true, Center)
                    << text(QStringLiteral("TeslimAlan"), QRectF(w / 2 + 5, 14, w / 2 - 5, 6), QStringLiteral("Teslim Alan"), 9, true,
                            Center);
    summary.objects << line(QStringLiteral("ImzaCizgi1"), 10, 30, w / 2 - 25, 0.2)
                    << line(QStringLiteral("ImzaCizgi2"), w / 2 + 15, 30, w / 2 - 25, 0.2);
    t.bands << summary;
    return t;
}

// One master band repeated per row of Barkod, without frame(), so no title or footer takes room
// from the labels.
ReportTemplate barcodeLabels()
{
    ReportTemplate t;
    t.name = QStringLiteral("Barkod Etiketi");
    const QString S = QStringLiteral("Barkod.");
    // A label of 100 x 42 mm with a gap to the next one; the band does not grow, so every label
    // has the same size.
    Band label = band(BandType::MasterData, QStringLiteral("Etiket"), 46, QStringLiteral("Barkod"));
    // The band is 46 high and the box 42; the remaining 4 is the gap. A growing band would shift
    // the following labels away from their places on the sheet.
    label.canGrow = false;
    label.objects << box(QStringLiteral("EtiketCerceve"), QRectF(0, 0, 100, 42));
    ReportObject qr;
    qr.type = ObjectType::QrCode;
    qr.name = QStringLiteral("BarkodQR");
    // A square of 36 with a margin of 3. The texts to its right start at 42 and are 56 wide, so
    // they end 2 before the box's edge at 100, and the last of them ends at 39, level with the
    // square.
    qr.rect = QRectF(3, 3, 36, 36);
    qr.text = QStringLiteral("[%1\"BarkodNo\"]").arg(S);
    label.objects << qr;
    label.objects << text(QStringLiteral("BarkodNo"), QRectF(42, 3, 56, 8), QStringLiteral("[%1\"BarkodNo\"]").arg(S), 12, true);
    label.objects << text(QStringLiteral("BarkodTipi"), QRectF(42, 11, 56, 6), QStringLiteral("[%1\"BarkodTipiAdi\"]").arg(S), 8);
    ReportObject customer = text(QStringLiteral("Unvani"), QRectF(42, 18, 56, 10), QStringLiteral("[%1\"Unvani\"]").arg(S), 9, true,
                                 Qt::AlignLeft | Qt::AlignTop);
    customer.wordWrap = true;
    label.objects << customer;
    ReportObject site = text(QStringLiteral("TesisAdi"), QRectF(42, 28, 56, 11), QStringLiteral("[%1\"TesisAdi\"]").arg(S), 9, false,
                             Qt::AlignLeft | Qt::AlignTop);
    site.wordWrap = true;
    label.objects << site;
    t.bands << label;
    return t;
}

// Built like barcodeLabels(), with a linear barcode in place of the QR code. Each row of
// StokHareketBarkod gives one label, so the number of copies is decided by the rows in that set.
ReportTemplate stockLabels()
{
    ReportTemplate t;
    t.name = QStringLiteral("Stok Barkod Etiketi");
    const QString S = QStringLiteral("StokHareketBarkod.");
    // A label of 70 x 30 mm per unit received: the item and its number as a barcode the hand
    // scanner reads, the document it came with in small print.
    Band label = band(BandType::MasterData, QStringLiteral("Etiket"), 33, QStringLiteral("StokHareketBarkod"));
    // Fixed height again: 30 for the label and 3 for the gap, identical for each row.
    label.canGrow = false;
    label.objects << box(QStringLiteral("EtiketCerceve"), QRectF(0, 0, 70, 30));
    ReportObject name = text(QStringLiteral("StokAdi"), QRectF(2, 1.5, 66, 5), QStringLiteral("[%1\"StokAdi\"]").arg(S), 8, true);
    label.objects << name;
    label.objects << text(QStringLiteral("StokKodu"), QRectF(2, 6.5, 40, 4), QStringLiteral("[%1\"StokKodu\"]").arg(S), 7);
    ReportObject code;
    code.type = ObjectType::Barcode;
    code.name = QStringLiteral("BarkodNo");
    // Narrower than the label, so the scanner finds its quiet zones inside the frame.
    code.rect = QRectF(9, 11, 52, 14);
    code.text = QStringLiteral("[%1\"BarkodNo\"]").arg(S);
    // The kind is a string that has to match one of the names Codes::barcode() lists. Code128 also
    // accepts letters, while EAN13 takes only 12 or 13 digits.
    code.barcodeKind = QStringLiteral("Code128");
    code.showText = true;
    label.objects << code;
    label.objects << text(QStringLiteral("Belge"), QRectF(2, 25.5, 66, 4),
                          QStringLiteral("[%1\"BelgeTipi\"] [%1\"BelgeNo\"]").arg(S), 6);
    t.bands << label;
    return t;
}

// The maintenance form has two master and detail pairs in a row: the visit with its materials,
// then the checklist groups with their criteria. The order in which the bands are appended keeps
// each detail band behind its own master.
ReportTemplate maintenanceForm()
{
    ReportTemplate t = frame();
    t.name = QStringLiteral("Bakım Formu");
    const double w = t.page.contentWidth();
    // The returned reference is not needed, since this form adds nothing to the title; customer
    // and voucher data go into the visit band instead.
    formTitle(t, QStringLiteral("PERİYODİK BAKIM FORMU"), 28);
    const QString S = QStringLiteral("TesisBakim.");

    // The visit: customer and site on the left, voucher, date and month on the right, then the
    // caption of the lines that follow as its detail.
    Band visit = band(BandType::MasterData, QStringLiteral("Bakim"), 44, QStringLiteral("TesisBakim"));
    visit.objects << box(QStringLiteral("CariCerceve"), QRectF(0, 0, w * 0.6, 28));
    ReportObject customer = text(QStringLiteral("CariBilgi"), QRectF(2, 1, w * 0.6 - 4, 26),
                                 QStringLiteral("[%1\"CariKod\"] - [%1\"Unvani\"]\nYetkili: [%1\"Yetkili\"]\n"
                                                "Tesis: [%1\"TesisKodu\"] [%1\"TesisAdi\"]\nProje: [%1\"ProjeKodu\"]")
                                     .arg(S),
                                 9, false, Qt::AlignLeft | Qt::AlignTop);
    customer.wordWrap = true;
    visit.objects << customer;
    const double bx = w * 0.6 + 6, bw = w - bx, lw = 24;
    visit.objects << box(QStringLiteral("FisCerceve"), QRectF(bx, 0, bw, 28));
    const QStringList labels{QStringLiteral("Fiş No"), QStringLiteral("Tarih"), QStringLiteral("Bakım Ayı"), QStringLiteral("Personel")};
    const QStringList values{QStringLiteral("[%1\"FisNo\"]").arg(S), QStringLiteral("[%1\"Tarih\"]").arg(S),
                             QStringLiteral("[%1\"BakimAyAck\"]").arg(S), QStringLiteral("[%1\"PersonelAdi\"]").arg(S)};
    // Four rows at a step of 6.5 end at 26.5, inside the box of 28. Only the second value is a
    // date, so the format is tied to index 1; reordering the labels means adjusting that test.
    for (int i = 0; i < labels.size(); ++i) {
        visit.objects << text(QStringLiteral("FisEtiket%1").arg(i + 1), QRectF(bx + 2, 1 + i * 6.5, lw, 6), labels.at(i), 9, true);
        ReportObject v = text(QStringLiteral("FisDeger%1").arg(i + 1), QRectF(bx + 2 + lw, 1 + i * 6.5, bw - 4 - lw, 6), values.at(i), 9);
        if (i == 1)
            v.format = QStringLiteral("date");
        visit.objects << v;
    }
    visit.objects << text(QStringLiteral("MalzemeBaslik"), QRectF(0, 31, w, 6), QStringLiteral("KULLANILAN MALZEME VE ÜCRETLER"), 9, true);
    const QList<Column> lineColumns{
        {QStringLiteral("Stok Kodu"), QStringLiteral("[TesisBakimDetay.\"StokKodu\"]"), 26, {}, Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("Açıklama"), QStringLiteral("[TesisBakimDetay.\"StokAdi\"]"), w - 26 - 18 - 16 - 28 - 28, {},
         Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("Miktar"), QStringLiteral("[TesisBakimDetay.\"Adet\"]"), 18, QStringLiteral("number:#,##0.##"), Right},
        {QStringLiteral("Birim"), QStringLiteral("[TesisBakimDetay.\"StokBirim\"]"), 16, {}, Center},
        {QStringLiteral("Birim Fiyat"), QStringLiteral("[TesisBakimDetay.\"BirimFiyatTL\"]"), 28, QStringLiteral("money"), Right},
        {QStringLiteral("Tutar"), QStringLiteral("[TesisBakimDetay.\"AraToplamTL\"]"), 28, QStringLiteral("money"), Right}};
    Band lines = band(BandType::DetailData, QStringLiteral("Malzeme"), 5.5, QStringLiteral("TesisBakimDetay"));
    double x = 0;
    int n = 1;
    // Fills two bands in one pass: the caption goes into the visit band at y 37, the value into
    // the detail band at y 0. Sharing x and width is what keeps them aligned across the two bands.
    for (const Column &c : lineColumns) {
        ReportObject h = text(QStringLiteral("MalzemeSutun%1").arg(n), QRectF(x, 37, c.width, 6), c.caption, 8.5, true,
                              (c.align & Qt::AlignRight) ? Right : Qt::AlignLeft | Qt::AlignVCenter);
        h.background = QColor(0xE8, 0xEE, 0xF4);
        h.frame = FrameTop | FrameBottom;
        visit.objects << h;
        ReportObject v = text(QStringLiteral("MalzemeDeger%1").arg(n), QRectF(x, 0, c.width, 5.5), c.value, 8.5, false, c.align);
        v.format = c.format;
        v.wordWrap = true;
        v.canGrow = true;
        v.frame = FrameBottom;
        v.frameColor = QColor(0xC8, 0xC8, 0xC8);
        v.frameWidth = 0.1;
        lines.objects << v;
        x += c.width;
        ++n;
    }
    // Appending copies the bands, so both have to be complete at this point; later changes to the
    // local variables would not reach the template.
    t.bands << visit << lines;

    // The checklist of the month: each group with its criteria and their results.
    Band group = band(BandType::MasterData, QStringLiteral("KriterGrup"), 9, QStringLiteral("BakimGrup"));
    ReportObject groupName = text(QStringLiteral("GrupAdi"), QRectF(0, 2.5, w, 6), QStringLiteral("[BakimGrup.\"Adi\"]"), 9, true);
    groupName.background = QColor(0xE8, 0xEE, 0xF4);
    groupName.frame = FrameTop | FrameBottom;
    group.objects << groupName;
    // The three columns share the width exactly: the name starts at 2 and ends at w - 98, the
    // result takes 28 up to w - 70, and the reasons fill the last 70.
    Band criterion = band(BandType::DetailData, QStringLiteral("Kriter"), 5.5, QStringLiteral("BakimKriter"));
    ReportObject name = text(QStringLiteral("KriterAdi"), QRectF(2, 0, w - 2 - 28 - 70, 5.5), QStringLiteral("[BakimKriter.\"KriterAdi\"]"),
                             8.5);
    name.wordWrap = true;
    name.canGrow = true;
    ReportObject result = text(QStringLiteral("KriterSonuc"), QRectF(w - 98, 0, 28, 5.5), QStringLiteral("[BakimKriter.\"SonucAck\"]"),
                               8.5, true, Center);
    ReportObject reasons = text(QStringLiteral("KriterSebep"), QRectF(w - 70, 0, 70, 5.5),
                                QStringLiteral("[BakimKriter.\"SebepAckList\"]"), 8);
    reasons.wordWrap = true;
    reasons.canGrow = true;
    // The loop works on pointers so that the border settings reach the objects themselves, and
    // then appends a copy. The settings must therefore come before the append.
    for (ReportObject *o : {&name, &result, &reasons}) {
        o->frame = FrameBottom;
        o->frameColor = QColor(0xC8, 0xC8, 0xC8);
        o->frameWidth = 0.1;
        criterion.objects << *o;
    }
    t.bands << group << criterion;

    // The outcome, the open deficiencies of the lift and the signatures.
    Band summary = band(BandType::Summary, QStringLiteral("Sonuc"), 62);
    summary.objects << text(QStringLiteral("SonucBaslik"), QRectF(0, 3, w, 6), QStringLiteral("YAPILAN İŞLEMLER"), 9, true);
    // Starts one line high and may grow with its text, as does the list of problems below.
    ReportObject done = text(QStringLiteral("SonucMetni"), QRectF(0, 9, w, 6), QStringLiteral("[%1\"Sonuc\"]").arg(S), 8.5, false,
                             Qt::AlignLeft | Qt::AlignTop);
    done.wordWrap = true;
    done.canGrow = true;
    summary.objects << done;
    summary.objects << text(QStringLiteral("SorunBaslik"), QRectF(0, 17, w, 6), QStringLiteral("TEKNİK UYGUNSUZLUKLAR"), 9, true);
    ReportObject problems = text(QStringLiteral("Sorunlar"), QRectF(0, 23, w, 6), QStringLiteral("[%1\"Sorunlar\"]").arg(S), 8.5,
                                 false, Qt::AlignLeft | Qt::AlignTop);
    problems.wordWrap = true;
    problems.canGrow = true;
    summary.objects << problems;
    summary.objects << text(QStringLiteral("TeknisyenBaslik"), QRectF(0, 33, w / 2 - 5, 6), QStringLiteral("Bakımı Yapan"), 9, true, Center)
                    << text(QStringLiteral("TeslimAlanBaslik"), QRectF(w / 2 + 5, 33, w / 2 - 5, 6), QStringLiteral("Teslim Alan"), 9,
                            true, Center)
                    << text(QStringLiteral("TeknisyenAdi"), QRectF(0, 39, w / 2 - 5, 5), QStringLiteral("[%1\"PersonelAdi\"]").arg(S), 9,
                            false, Center)
                    << text(QStringLiteral("TeslimAlanAdi"), QRectF(w / 2 + 5, 39, w / 2 - 5, 5),
                            QStringLiteral("[%1\"FisTeslimAlan\"]").arg(S), 9, false, Center);
    ReportObject signature;
    signature.type = ObjectType::Picture;
    signature.name = QStringLiteral("PersonelImza");
    // The picture spans 44 to 58, between the technician's name, which ends at 44, and the
    // signature rule at 59. Its content comes from a field expression in text, unlike the frame's
    // logo, which has none here.
    signature.rect = QRectF(w / 4 - 20, 44, 40, 14);
    signature.text = QStringLiteral("[%1\"PersonelImza\"]").arg(S);
    summary.objects << signature;
    summary.objects << line(QStringLiteral("ImzaCizgi1"), 10, 59, w / 2 - 25, 0.2)
                    << line(QStringLiteral("ImzaCizgi2"), w / 2 + 15, 59, w / 2 - 25, 0.2);
    t.bands << summary;
    return t;
}

// One sheet per site: a group header with the site's data, the checklist as master and detail
// bands, and a group footer for signatures. It has no summary band, because what closes a sheet
// has to appear once per site.
ReportTemplate jobSheets()
{
    ReportTemplate t = frame();
    t.name = QStringLiteral("Bakım İş Formu");
    const double w = t.page.contentWidth();
    // The firm's heading on every page: each site has a page of its own.
    Band &head = formTitle(t, QStringLiteral("PERİYODİK BAKIM İŞ FORMU"), 26);
    // Retyping the frame's title turns it into a page header, so the heading is repeated. This
    // uses the reference from formTitle() and has to happen before the bands are appended below.
    head.type = BandType::PageHeader;
    const QString S = QStringLiteral("BakimTesis.");

    // A new site starts a page: customer and site on the left, voucher, month, dates and staff on
    // the right, then the warnings and the open problems side by side.
    Band site = band(BandType::GroupHeader, QStringLiteral("TesisBaslik"), 58);
    // A change in this value starts a new group. Rows of the same site therefore need to be
    // adjacent in the data, otherwise a site would get more than one sheet.
    site.groupExpression = QStringLiteral("BakimTesis.\"TesisId\"");
    site.startNewPage = true;
    site.objects << box(QStringLiteral("TesisCerceve"), QRectF(0, 0, w * 0.6, 34));
    ReportObject customer = text(QStringLiteral("TesisBilgi"), QRectF(2, 1, w * 0.6 - 4, 32),
                                 QStringLiteral("[%1\"CariKod\"] - [%1\"Unvani\"]\nTesis: [%1\"TesisKodu\"] [%1\"TesisAdi\"]\n"
                                                "Adres: [%1\"AdresTam\"]\nYetkili: [%1\"YetkiliAdi\"]  [%1\"YTelefon\"]  [%1\"YCep\"]\n"
                                                "Cari Yetkili: [%1\"CariYetkili\"]  [%1\"CariCep\"]")
                                     .arg(S),
                                 9, false, Qt::AlignLeft | Qt::AlignTop);
    customer.wordWrap = true;
    site.objects << customer;
    const double bx = w * 0.6 + 6, bw = w - bx, lw = 26;
    site.objects << box(QStringLiteral("FisCerceve"), QRectF(bx, 0, bw, 34));
    const QStringList labels{QStringLiteral("Fiş No"), QStringLiteral("Bakım Ayı"), QStringLiteral("Plan Tarihi"),
                             QStringLiteral("Emir Tarihi"), QStringLiteral("Personel")};
    const QStringList values{QStringLiteral("[%1\"FisNo\"]").arg(S), QStringLiteral("[%1\"BakimAyAck\"]").arg(S),
                             QStringLiteral("[%1\"PlanTarih\"]").arg(S), QStringLiteral("[%1\"EmrTarih\"]").arg(S),
                             QStringLiteral("[%1\"PersonelAdi\"]").arg(S)};
    // Five rows end at 1 + 4 * 6.5 + 6 = 33, inside the box of 34. The first value, the voucher
    // number, is larger and bold; indexes 2 and 3 are the plan and order dates, and these tests
    // depend on the order of the lists above.
    for (int i = 0; i < labels.size(); ++i) {
        site.objects << text(QStringLiteral("FisEtiket%1").arg(i + 1), QRectF(bx + 2, 1 + i * 6.5, lw, 6), labels.at(i), 9, true);
        ReportObject v = text(QStringLiteral("FisDeger%1").arg(i + 1), QRectF(bx + 2 + lw, 1 + i * 6.5, bw - 4 - lw, 6), values.at(i),
                              i == 0 ? 11 : 9, i == 0);
        if (i == 2 || i == 3)
            v.format = QStringLiteral("date");
        site.objects << v;
    }
    site.objects << text(QStringLiteral("AsansorBilgi"), QRectF(0, 36, w, 6),
                         QStringLiteral("Seri No: [%1\"SeriNo\"]     Standart: [%1\"Standart\"]     Tip: [%1\"TipAdi\"]     "
                                        "Bölge: [%1\"BolgeAdi\"]")
                             .arg(S),
                         8.5);
    // Both tuples must have the same type for the braced list to compile, which is why the first
    // position is 0.0 and not 0. The panels run from 0 to w/2 - 2 and from w/2 + 2 to w, leaving 4
    // between them.
    for (const auto &[name, caption, x] : {std::tuple{QStringLiteral("IkazBaslik"), QStringLiteral("İKAZLAR"), 0.0},
                                          std::tuple{QStringLiteral("SorunBaslik"), QStringLiteral("AÇIK SORUNLAR"), w / 2 + 2}}) {
        ReportObject c = text(name, QRectF(x, 44, w / 2 - 2, 6), caption, 9, true);
        c.background = QColor(0xE8, 0xEE, 0xF4);
        c.frame = FrameTop | FrameBottom;
        site.objects << c;
    }
    // The same two positions as the captions above, so each text sits under its heading. Both
    // start at 51 and may grow beyond the 6 they are given.
    for (const auto &[name, field, x] : {std::tuple{QStringLiteral("Ikazlar"), QStringLiteral("Ikazlar"), 0.0},
                                        std::tuple{QStringLiteral("Sorunlar"), QStringLiteral("Sorunlar"), w / 2 + 2}}) {
        ReportObject v = text(name, QRectF(x, 51, w / 2 - 2, 6), QStringLiteral("[%1\"%2\"]").arg(S, field), 8.5, false,
                              Qt::AlignLeft | Qt::AlignTop);
        v.wordWrap = true;
        v.canGrow = true;
        site.objects << v;
    }

    // The checklist of the site's month: group, criterion, two boxes to tick and room for a note.
    const double groupWidth = 40, boxColumn = 24, noteWidth = 40;
    // The criterion's name gets what the fixed columns leave: at a width of 190 that is 190 - 40 -
    // 48 - 40 = 62.
    const double nameWidth = w - groupWidth - 2 * boxColumn - noteWidth;
    // The captions are a master band over BakimTesis, the set the group header also reads, so they
    // are printed ahead of the site's checklist lines.
    Band captions = band(BandType::MasterData, QStringLiteral("KontrolBaslik"), 9, QStringLiteral("BakimTesis"));
    const QList<QPair<QString, double>> columns{{QStringLiteral("Grup"), groupWidth},
                                                {QStringLiteral("Kontrol Edilen"), nameWidth},
                                                {QStringLiteral("Uygun"), boxColumn},
                                                {QStringLiteral("Uygun Değil"), boxColumn},
                                                {QStringLiteral("Açıklama"), noteWidth}};
    double x = 0;
    // Indexes 2 and 3 are the tick-box columns, whose captions are centred to stand over the boxes
    // drawn in the detail band.
    for (int i = 0; i < columns.size(); ++i) {
        ReportObject c = text(QStringLiteral("KontrolSutun%1").arg(i + 1), QRectF(x, 2, columns.at(i).second, 6.5), columns.at(i).first,
                              8.5, true, i == 2 || i == 3 ? Center : Qt::AlignLeft | Qt::AlignVCenter);
        c.background = QColor(0xE8, 0xEE, 0xF4);
        c.frame = FrameTop | FrameBottom;
        captions.objects << c;
        x += columns.at(i).second;
    }
    Band checkLine = band(BandType::DetailData, QStringLiteral("Kontrol"), 6, QStringLiteral("BakimKontrolListesi"));
    const QString K = QStringLiteral("BakimKontrolListesi.");
    ReportObject group = text(QStringLiteral("GrupBaslik"), QRectF(0, 0, groupWidth, 6), QStringLiteral("[%1\"GrupBaslik\"]").arg(K), 8,
                              true, Qt::AlignLeft | Qt::AlignTop);
    group.wordWrap = true;
    ReportObject name = text(QStringLiteral("KriterAdi"), QRectF(groupWidth, 0, nameWidth, 6), QStringLiteral("[%1\"KriterAdi\"]").arg(K),
                             8, false, Qt::AlignLeft | Qt::AlignVCenter);
    name.wordWrap = true;
    // Of the three texts in the line only the criterion's name may grow; group title and note wrap
    // within their height of 6.
    name.canGrow = true;
    ReportObject note = text(QStringLiteral("KriterSebep"), QRectF(w - noteWidth, 0, noteWidth, 6),
                             QStringLiteral("[%1\"SebepAckList\"]").arg(K), 7, false, Qt::AlignLeft | Qt::AlignVCenter);
    note.wordWrap = true;
    for (ReportObject *o : {&group, &name, &note}) {
        o->frame = FrameBottom;
        o->frameColor = QColor(0xC8, 0xC8, 0xC8);
        o->frameWidth = 0.1;
        checkLine.objects << *o;
    }
    // Each box is 4 wide and centred in its column of 24: half a column less 2 puts the first at
    // 10 to 14, and one and a half columns less 2 puts the second at 34 to 38, counted from the
    // end of the name column.
    checkLine.objects << box(QStringLiteral("UygunKutu"), QRectF(groupWidth + nameWidth + boxColumn / 2 - 2, 1, 4, 4))
                 << box(QStringLiteral("UygunDegilKutu"), QRectF(groupWidth + nameWidth + boxColumn * 1.5 - 2, 1, 4, 4));

    // The end of a site's sheet: the times of the visit and the signatures.
    Band signatures = band(BandType::GroupFooter, QStringLiteral("Imzalar"), 40);
    // The dotted lines and rules are filled in by hand, so the block keeps its fixed height of 40,
    // with the signature rules at 38.
    signatures.canGrow = false;
    signatures.objects << text(QStringLiteral("SaatBilgi"), QRectF(0, 4, w, 6),
                               QStringLiteral("Başlama Saati : ..........     Bitiş Saati : ..........     Tarih : ....../....../.........."),
                               9);
    signatures.objects << text(QStringLiteral("NotBaslik"), QRectF(0, 11, w, 5), QStringLiteral("Yapılan İşlemler / Notlar :"), 9, true)
                       << line(QStringLiteral("NotCizgi"), 0, 19, w, 0.1);
    signatures.objects << text(QStringLiteral("TeknisyenBaslik"), QRectF(0, 22, w / 2 - 5, 6), QStringLiteral("Bakımı Yapan"), 9, true, Center)
                       << text(QStringLiteral("TeslimAlanBaslik"), QRectF(w / 2 + 5, 22, w / 2 - 5, 6), QStringLiteral("Teslim Alan"), 9,
                               true, Center)
                       << text(QStringLiteral("TeknisyenAdi"), QRectF(0, 28, w / 2 - 5, 5), QStringLiteral("[%1\"PersonelAdi\"]").arg(S), 9,
                               false, Center)
                       << line(QStringLiteral("ImzaCizgi1"), 10, 38, w / 2 - 25, 0.2)
                       << line(QStringLiteral("ImzaCizgi2"), w / 2 + 15, 38, w / 2 - 25, 0.2);
    t.bands << site << captions << checkLine << signatures;
    // Comes last, once all the bands are in the list and the title has become a page header, so
    // that the order is worked out from the final band types.
    t.sortBands();
    return t;
}

// Maps a report type number to its layout. Each call builds a new template, so callers may change
// the result freely. A number that is not listed gives a default-constructed template and no
// error, so the caller has to check for it.
ReportTemplate forType(int reportType)
{
    if (reportType == 30)
        return stockLabels();
    if (reportType == 15)
        return invoice();
    if (reportType == 16)
        return dispatchNote();
    if (reportType == 31)
        return barcodeLabels();
    if (reportType == 40)
        return maintenanceForm();
    if (reportType == 152)
        return jobSheets();
    return {};
}

} // namespace Report::Defaults

namespace Report::Defaults {

// Puts a plain table of the set's visible columns into a copy of the base, or into frame() when
// the base is empty. Widths come from measuring real values in the fonts that will be used. The
// type of a column is judged by its first row alone; with no rows the type is unknown, so columns
// are left-aligned, unformatted and without sums.
ReportTemplate withTable(const ReportTemplate &base, const DataSet &set)
{
    QStringList fields;
    for (const QString &f : set.fields()) {
        if (set.isHidden(f))
            continue;
        const QVariant sample = set.rowCount() ? set.value(0, f) : QVariant();
        // Binary values cannot be shown as text, so their columns are skipped. This too looks at
        // the first row only, so with an empty set such a column stays in the list.
        if (sample.typeId() == QMetaType::QByteArray)
            continue;
        fields << f;
    }
    // Wide tables go on a landscape page when the frame is ours.
    const QPageLayout::Orientation orientation = fields.size() > 7 ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Eight or more fields choose landscape, but only for the built-in frame; a base template
    // keeps its own page settings.
    ReportTemplate t = base.isEmpty() ? frame(orientation) : base;
    // Bands that depend on data are removed, as their expressions name the fields of another
    // layout. Titles, page headers and footers remain. This happens before the check for fields,
    // so a set without usable columns yields just those remaining bands.
    t.bands.removeIf([](const Band &b) {
        return b.type == BandType::ColumnHeader || b.type == BandType::MasterData || b.type == BandType::DetailData
            || b.type == BandType::GroupHeader || b.type == BandType::GroupFooter || b.type == BandType::Summary;
    });
    if (fields.isEmpty())
        return t;
    const double width = t.page.contentWidth();
    // The size falls with the number of columns: 8.5 up to 8, 7.5 from 9 to 12, and 6.5 from 13
    // on.
    const double fontSize = fields.size() > 12 ? 6.5 : fields.size() > 8 ? 7.5 : 8.5;
    // Each column as wide as its caption and the first rows' values need; room left over goes to the
    // text columns, a table too wide for the page shrinks evenly (its texts then wrap).
    ReportObject probe;
    // The probe exists only to obtain the fonts. It must be given the same size and weight as the
    // captions and values built below, otherwise the measured widths would not match what is
    // printed.
    probe.fontSize = fontSize;
    const QFont valueFont = probe.font();
    probe.bold = true;
    const QFont captionFont = probe.font();
    // Measuring is limited to 200 rows to bound the work on large sets. A longer value further
    // down can still occur; it wraps in its cell.
    const int sampleRows = qMin(set.rowCount(), 200);
    QList<double> widths;
    QList<bool> textual;
    double total = 0;
    for (const QString &f : fields) {
        const QVariant sample = set.rowCount() ? set.value(0, f) : QVariant();
        const int type = sample.typeId();
        const bool real = type == QMetaType::Double || type == QMetaType::Float;
        // The same formats are assigned to the value objects further down. If the two differ, the
        // columns are measured for a text that is not the one printed.
        const QString format = real ? QStringLiteral("number:#,##0.00") : type == QMetaType::QDate ? QStringLiteral("date") : QString();
        double need = Renderer::textWidth(captionFont, set.caption(f));
        for (int r = 0; r < sampleRows; ++r)
            need = qMax(need, Renderer::textWidth(valueFont, formatValue(set.value(r, f), format)));
        // Right-aligned numbers keep a gap to the text column after them.
        need = qMin(need + (type == QMetaType::QString ? 0.5 : 2.0), width * 0.45);
        widths << need;
        textual << (type == QMetaType::QString);
        total += need;
    }
    // Spare width is shared among the text columns in proportion to their size. With a width of
    // 190, a total of 150 and text columns of 30 and 50, the spare 40 is split into 15 and 25,
    // giving 45 and 75. Without text columns, all columns share it in the same way.
    if (total < width) {
        double textTotal = 0;
        for (int i = 0; i < widths.size(); ++i)
            textTotal += textual.at(i) ? widths.at(i) : 0;
        for (int i = 0; i < widths.size(); ++i) {
            if (textTotal > 0)
                widths[i] += textual.at(i) ? (width - total) * widths.at(i) / textTotal : 0;
            else
                widths[i] += (width - total) * widths.at(i) / total;
        }
    } else {
        // One factor for all columns keeps their proportions and makes the sum equal the page
        // width: a total of 380 on 190 halves each column.
        for (double &w : widths)
            w *= width / total;
    }
    Band header;
    header.type = BandType::ColumnHeader;
    header.name = QStringLiteral("SutunBaslik");
    header.height = 7;
    Band data;
    data.type = BandType::MasterData;
    // The record count below refers to this band by name in COUNT(AnaVeri), so a new name has to
    // be changed there too.
    data.name = QStringLiteral("AnaVeri");
    data.height = 5;
    // Must be the same name that the value and sum expressions use as their prefix.
    data.dataSet = set.name();
    Band summary;
    summary.type = BandType::Summary;
    summary.name = QStringLiteral("Ozet");
    summary.height = 7;
    double x = 0;
    bool anySum = false;
    for (int i = 0; i < fields.size(); ++i) {
        const QString &f = fields.at(i);
        const double w = widths.at(i);
        const QVariant sample = set.rowCount() ? set.value(0, f) : QVariant();
        const int type = sample.typeId();
        const bool real = type == QMetaType::Double || type == QMetaType::Float;
        const bool integer = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
                          || type == QMetaType::ULongLong;
        const Qt::Alignment align = (real || integer) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        // No type is assigned to the objects in this function, so they rely on ReportObject's
        // default, unlike those made by text().
        ReportObject h;
        h.name = QStringLiteral("Baslik%1").arg(i + 1);
        h.rect = QRectF(x, 0, w, 7);
        h.text = set.caption(f);
        h.fontSize = fontSize;
        h.bold = true;
        h.alignment = align;
        h.background = QColor(0xE8, 0xEE, 0xF4);
        h.frame = FrameTop | FrameBottom;
        header.objects << h;
        ReportObject v;
        v.name = QStringLiteral("Deger%1").arg(i + 1);
        v.rect = QRectF(x, 0, w, 5);
        // Both names go into one arg() call, which fills the placeholders in a single pass, so a
        // percent sign with a digit in the set's name is not taken for a placeholder.
        v.text = QStringLiteral("[%1.\"%2\"]").arg(set.name(), f);
        v.fontSize = fontSize;
        v.alignment = align;
        v.wordWrap = true;
        v.canGrow = true;
        v.frame = FrameBottom;
        v.frameWidth = 0.1;
        v.frameColor = QColor(0xC8, 0xC8, 0xC8);
        if (real)
            v.format = QStringLiteral("number:#,##0.00");
        else if (type == QMetaType::QDate)
            v.format = QStringLiteral("date");
        data.objects << v;
        // Only floating-point columns are summed; integers are right-aligned but get no total, as
        // they may well be numbers or codes that do not add up to anything. The first column is
        // left out because the record count occupies that place.
        if (real && i > 0) {
            ReportObject s;
            s.name = QStringLiteral("Toplam%1").arg(i + 1);
            s.rect = QRectF(x, 1, w, 5);
            s.text = QStringLiteral("[SUM(%1.\"%2\")]").arg(set.name(), f);
            s.format = QStringLiteral("number:#,##0.00");
            s.fontSize = fontSize;
            s.bold = true;
            s.alignment = align;
            summary.objects << s;
            anySum = true;
        }
        x += w;
    }
    ReportObject count;
    count.name = QStringLiteral("KayitSayisi");
    count.rect = QRectF(0, 1, qMin(60.0, width), 5);
    count.text = QStringLiteral("Kayıt Sayısı: [COUNT(AnaVeri)]");
    count.fontSize = fontSize;
    count.bold = true;
    // When the row also holds sums, a narrow first column limits the count to its own width: with
    // 30 it shrinks from 60 to 30 and stays clear of a sum that starts there.
    if (anySum && !fields.isEmpty() && widths.first() < 45)
        count.rect.setWidth(widths.first());
    // Built after the loop because its width depends on whether a sum was added, but placed first
    // to keep the objects in left-to-right order.
    summary.objects.prepend(count);
    t.bands << header << data << summary;
    return t;
}

} // namespace Report::Defaults
