/*
 * Lists the parts fitted at one site in a grid, with no editing in this window. The constructor
 * sets up the heading, the columns and the close button but asks for no parts. The rows come when
 * prepareForShow() calls reload(), which builds the source from m_siteId, the one value that
 * decides what is listed.
 */
#include "service/ui/TFrm_Ariza_TakilanMalzeme_List.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "masterdata/SiteStore.h"
#include "service/FaultList.h"
#include "service/ServiceRecords.h"

namespace {
// Marks the column as money instead of giving it a pattern; used for the four TL columns.
GridColumn amount(const QString &field, const QString &caption, int width = 90)
{
    GridColumn c = Form::column(field, caption, width);
    c.money = true;
    return c;
}
// For figures that need their own number of decimals. The unit price pattern "#,##0.00##" asks for
// two to four of them, so 12.5 reads with two and 12.3456 keeps all four.
GridColumn number(const QString &field, const QString &caption, const QString &format, int width = 70)
{
    GridColumn c = Form::column(field, caption, width);
    c.format = format;
    return c;
}
} // namespace

TFrm_Ariza_TakilanMalzeme_List::TFrm_Ariza_TakilanMalzeme_List(int siteId, const QString &title, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_siteId(siteId)
{
    setObjectName(QStringLiteral("Frm_Ariza_TakilanMalzeme_List"));
    setRightsScreen(ServiceRecords::FaultScreen);
    setWindowTitle(QStringLiteral("Takılan Malzeme Listesi"));

    lblBaslik = new QLabel(title);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    QFont f = lblBaslik->font();
    f.setBold(true);
    // Scales the inherited size instead of fixing one, so a 10 point font gives a 12 point
    // heading.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    lblBaslik->setFont(f);
    // Opened by the site's id alone, the heading names the site.
    if (title.isEmpty())
        Action::run([this] {
            // When no site is found the label stays empty, and the visibility test below then
            // hides it.
            if (const auto site = SiteStore::load(*TDataModul::instance(), m_siteId))
                lblBaslik->setText(site->value(QStringLiteral("TesisAdi")).toString());
        });
    // Must follow the lookup: tested earlier, a heading filled from the site's name would stay
    // hidden.
    lblBaslik->setVisible(!lblBaslik->text().isEmpty());

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    using Form::column;
    // The field names must match those delivered by the source set in reload(). Price, currency
    // and rate stand in the line's own currency first, followed by the TL amounts.
    grdList->setColumns({
        column(QStringLiteral("AbDetayId"), QStringLiteral("Id"), -1, false),
        column(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 80),
        column(QStringLiteral("PersonelAdi"), QStringLiteral("Personel"), 120),
        column(QStringLiteral("FisNo"), QStringLiteral("Fiş No"), 70),
        column(QStringLiteral("BakimAyAck"), QStringLiteral("Bakım Ayı"), 70),
        column(QStringLiteral("StokKodu"), QStringLiteral("Stok Kodu"), 90),
        column(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 200),
        column(QStringLiteral("TakilanYer"), QStringLiteral("Takılan Yer"), 120),
        column(QStringLiteral("Marka"), QStringLiteral("Marka"), 90),
        column(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), 160),
        number(QStringLiteral("Adet"), QStringLiteral("Adet"), QStringLiteral("#,##0.##"), 50),
        number(QStringLiteral("BirimFiyat"), QStringLiteral("Birim Fiyat"), QStringLiteral("#,##0.00##"), 80),
        column(QStringLiteral("DovizTipi"), QStringLiteral("PB"), 40),
        number(QStringLiteral("DovizKur"), QStringLiteral("Döviz Kur"), QStringLiteral("#,##0.0000"), 70),
        column(QStringLiteral("Kdv"), QStringLiteral("Kdv%"), 45),
        amount(QStringLiteral("BirimFiyatTL"), QStringLiteral("Birim Fiyat(TL)")),
        amount(QStringLiteral("AraToplamTL"), QStringLiteral("Ara Toplam(TL)")),
        amount(QStringLiteral("KdvTutarTL"), QStringLiteral("Kdv Tutar(TL)")),
        amount(QStringLiteral("GenelToplamTL"), QStringLiteral("Genel Toplam(TL)")),
    });
    // The %1 in the caption is the place for the number of records.
    grdList->setFooterCount(QStringLiteral("StokAdi"), QStringLiteral("Toplam Kayıt : %1"));
    grdList->installPopup(QStringLiteral("Ariza_TakilanMalzemeler"));

    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *root = new QVBoxLayout(this);
    root->addWidget(lblBaslik);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({}, {btnKapat}));
    resize(1200, 600);
}

// The base class prepares first, then the rows are fetched. Loading here rather than in the
// constructor lets a caller build the window without running the parts query.
void TFrm_Ariza_TakilanMalzeme_List::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    Action::run([this] { reload(); });
}

// The source is set before the grid reloads, since the grid has none until the first call. It can
// be called again to refresh the list for the same site.
void TFrm_Ariza_TakilanMalzeme_List::reload()
{
    grdList->setSource(FaultList::fittedPartsSource(m_siteId));
    grdList->reload();
}
