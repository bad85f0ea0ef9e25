/*
 * Shows one site's service records in a modal window, with the customer's code and title and the
 * site's name above the grid. The base constructor builds the widgets, reads the heading and runs
 * the query handed to it; the two subclasses supply the caption, columns, layout name and source,
 * and set their own object name. Activating a row leads to openRecord, which reads the row to
 * choose between the fault and the maintenance window, then loads the list again. The source
 * therefore has to deliver the fields openRecord reads, whether or not they are shown as columns.
 */
#include "masterdata/ui/SiteHistoryWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/WindowCatalog.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "masterdata/SiteStore.h"

// The constructor is handed everything that differs between the lists, so it can fill the grid
// itself; a subclass has nothing to load afterwards.
SiteHistoryWindow::SiteHistoryWindow(int siteId, const QString &caption, const QString &layoutName,
                                     const QList<GridColumn> &columns, const ListQuery &source, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_siteId(siteId)
{
    // The same screen id guards opening a row further down, so reading these lists and opening
    // their records both depend on the site screen's rights.
    setRightsScreen(SiteStore::Screen);
    setWindowTitle(caption);
    lblTesis = new QLabel;
    lblTesis->setObjectName(QStringLiteral("lblTesis"));
    QFont bold = lblTesis->font();
    bold.setBold(true);
    lblTesis->setFont(bold);
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setColumns(columns);
    grdList->installPopup(layoutName);
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    auto *root = new QVBoxLayout(this);
    root->addWidget(lblTesis);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({}, {btnKapat}));
    resize(1100, 560);
    // The source is captured by value, so the action holds its own copy and does not rely on the
    // constructor's reference parameter.
    Action::run([this, source] {
        Query q = TDataModul::instance()->newCompanyQuery();
        q.prepare(QStringLiteral("SELECT c.CariKod, c.Unvani, t.TesisAdi FROM tesis t JOIN cari c ON c.CariId = t.CariId "
                                 "WHERE t.TesisId = ?"));
        // The inner join gives no row when the site or its customer does not exist; the heading
        // then stays empty and the list is still loaded. With code C1, title Acme and site Block A
        // the heading reads "C1 - Acme / Block A".
        q.addBind(m_siteId).exec();
        if (q.next())
            lblTesis->setText(q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString()
                              + QStringLiteral(" / ") + q.value(2).toString());
        // The source has to be set before the reload, which runs whatever query the grid holds at
        // that moment.
        grdList->setSource(source);
        grdList->reload();
    });
    Action::connect(grdList, &DataGrid::rowActivated, this, {SiteStore::Screen, Rights::View}, [this] { openRecord(); });
}

// The record is opened in a window found by name, so this code needs no header of it. The row's
// position is noted first and looked up again after the reload.
void SiteHistoryWindow::openRecord()
{
    // With no current row, or a null id, the conversion gives 0 and nothing is opened.
    const int recordId = grdList->currentValue(QStringLiteral("ArzBkmId")).toInt();
    if (recordId == 0)
        return;
    // Kinds 0 and 2 open the fault window and every other value the maintenance window, so 1 gives
    // TFrm_Bakim_Edit. A null kind converts to 0 and counts as a fault.
    const int kind = grdList->currentValue(QStringLiteral("KayitTuru")).toInt();
    // The service windows belong to another part of the program; they open through the catalogue.
    const QString window = kind == 0 || kind == 2 ? QStringLiteral("TFrm_Ariza_Edit") : QStringLiteral("TFrm_Bakim_Edit");
    // The catalogue is asked before anything is opened, so the user gets a message instead of a
    // double-click without effect.
    if (!WindowCatalog::find(window)) {
        Dialogs::info(WindowCatalog::notInstalledText());
        return;
    }
    // The source's own key field identifies the row, because the two lists may be keyed
    // differently and several part lines can belong to one record. It is read before the window
    // opens, while the row is still current.
    const QVariant current = grdList->currentValue(grdList->source().keyField);
    WindowCatalog::exec(this, window,
                        QVariantMap{{QStringLiteral("KayitId"), recordId},
                                    {QStringLiteral("DetayId"), grdList->currentValue(QStringLiteral("AbDetayId"))},
                                    {QStringLiteral("TesisId"), m_siteId}});
    // The record may have been changed or deleted in the window, so the list is read again
    // whatever the outcome. The old row is selected afterwards, since the reload replaces the
    // rows.
    grdList->reload();
    grdList->selectWhere(grdList->source().keyField, current);
}

// The column list is built by a lambda called on the spot, because the base constructor needs it
// complete and three columns need settings that the column helper does not take here.
TFrm_Tesis_TakilanMalzeme::TFrm_Tesis_TakilanMalzeme(int siteId, QWidget *parent)
    : SiteHistoryWindow(siteId, QStringLiteral("Tesis Takılan Malzemeler"), QStringLiteral("Tesis_TakilanMalzeme"),
                        [] {
                            using Form::column;
                            GridColumn price = column(QStringLiteral("BirimFiyatTL"), QStringLiteral("Birim Fiyat (TL)"), 100);
                            // Unit prices keep four decimals, so a price of 0.0125 stays readable;
                            // the two amount columns use the money setting instead.
                            price.format = QStringLiteral("#,##0.0000");
                            GridColumn amount = column(QStringLiteral("TutarTL"), QStringLiteral("Tutar (TL)"), 100);
                            amount.money = true;
                            GridColumn total = column(QStringLiteral("GenelToplamTL"), QStringLiteral("KDV'li Tutar (TL)"), 110);
                            total.money = true;
                            // The hidden id column comes first. Its field, AbDetayId, is also what
                            // openRecord passes on as DetayId, so the record opens on the chosen
                            // part line.
                            return QList<GridColumn>{
                                column(QStringLiteral("AbDetayId"), QStringLiteral("Id"), -1, false),
                                column(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 85),
                                column(QStringLiteral("FisNo"), QStringLiteral("Fiş No"), 80),
                                column(QStringLiteral("KayitTipi"), QStringLiteral("Kayıt"), 60),
                                column(QStringLiteral("StokKodu"), QStringLiteral("Stok Kodu"), 90),
                                column(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 200),
                                column(QStringLiteral("TakilanYer"), QStringLiteral("Takıldığı Yer"), 120),
                                column(QStringLiteral("Marka"), QStringLiteral("Marka"), 80),
                                column(QStringLiteral("SeriNo"), QStringLiteral("Seri No"), 90),
                                column(QStringLiteral("Garanti"), QStringLiteral("Garanti"), 55),
                                column(QStringLiteral("Adet"), QStringLiteral("Miktar"), 60),
                                column(QStringLiteral("StokBirim"), QStringLiteral("Birim"), 50),
                                column(QStringLiteral("Kdv"), QStringLiteral("KDV %"), 50),
                                price,
                                amount,
                                total,
                            };
                        }(),
                        SiteStore::fittedPartsSource(siteId), parent)
{
    setObjectName(QStringLiteral("Frm_Tesis_TakilanMalzeme"));
}

// The list has one row per record instead of one per part line. It shares openRecord with the
// parts list, so its source also has to supply the kind of the record.
TFrm_Tesis_ArizaBakimList::TFrm_Tesis_ArizaBakimList(int siteId, QWidget *parent)
    : SiteHistoryWindow(siteId, QStringLiteral("Tesis Arıza - Bakım Takibi"), QStringLiteral("Tesis_ArizaBakimList"),
                        [] {
                            using Form::column;
                            return QList<GridColumn>{
                                column(QStringLiteral("ArzBkmId"), QStringLiteral("Id"), -1, false),
                                column(QStringLiteral("KayitTipi"), QStringLiteral("Kayıt Tipi"), 70),
                                column(QStringLiteral("FisNo"), QStringLiteral("Fiş No"), 80),
                                column(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 85),
                                column(QStringLiteral("Saat"), QStringLiteral("Saat"), 60),
                                column(QStringLiteral("SerSaat"), QStringLiteral("Servis Verildi"), 120),
                                column(QStringLiteral("GidisSaat"), QStringLiteral("Başlama"), 120),
                                column(QStringLiteral("GelisSaat"), QStringLiteral("Bitiş"), 120),
                                column(QStringLiteral("PerAdi"), QStringLiteral("Personel"), 120),
                                column(QStringLiteral("Sikayet"), QStringLiteral("Şikayet"), 200),
                                column(QStringLiteral("Sonuc"), QStringLiteral("Sonuç"), 120),
                                column(QStringLiteral("SonucAck"), QStringLiteral("Yapılan İşlem"), 220),
                            };
                        }(),
                        SiteStore::serviceHistorySource(siteId), parent)
{
    setObjectName(QStringLiteral("Frm_Tesis_ArizaBakimList"));
}
