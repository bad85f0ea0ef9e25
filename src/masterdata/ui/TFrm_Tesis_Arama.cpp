/*
 * Searches sites by up to ten text filters and returns the chosen one's id through the dialog
 * result. The constructor only builds the window and fills in the customer code and title it was
 * given; the first query runs when the window is about to be shown, and later ones on Enter, on
 * the button or after an edit. Each search builds a new filter from the fields, while the customer
 * kind stays fixed for the life of the window.
 */
#include "masterdata/ui/TFrm_Tesis_Arama.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/SiteStore.h"

namespace {
using SiteStore::Screen;
// The same name serves as column, as row lookup and as argument key for the edit window, so these
// must stay in agreement.
const QString Key = QStringLiteral("TesisId");
const QString SiteWindow = QStringLiteral("TFrm_Tesis_Edit");
} // namespace

TFrm_Tesis_Arama::TFrm_Tesis_Arama(int kind, const QString &code, const QString &title, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("Frm_Tesis_Arama"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Tesis Arama"));

    auto *g = new QGridLayout;
    // Holds the addresses of the member pointers, so that the loop can create each edit and store
    // it in its member. The order of the list is the order on screen.
    const QList<std::tuple<QLineEdit **, QString, QString>> fields{
        {&txtCariKod, QStringLiteral("Cari Kod"), QStringLiteral("txtCariKod")},
        {&txtUnvani, QStringLiteral("Ünvanı"), QStringLiteral("txtUnvani")},
        {&txtTesisKodu, QStringLiteral("Tesis Kodu"), QStringLiteral("txtTesisKodu")},
        {&txtTesisAdi, QStringLiteral("Tesis Adı"), QStringLiteral("txtTesisAdi")},
        {&txtYetkili, QStringLiteral("Yetkili"), QStringLiteral("txtYetkili")},
        {&txtAdres, QStringLiteral("Adres"), QStringLiteral("txtAdres")},
        {&txtCadde, QStringLiteral("Cadde"), QStringLiteral("txtCadde")},
        {&txtMahalle, QStringLiteral("Mahalle"), QStringLiteral("txtMahalle")},
        {&txtIlce, QStringLiteral("İlçe"), QStringLiteral("txtIlce")},
        {&txtIl, QStringLiteral("İl"), QStringLiteral("txtIl")},
    };
    int i = 0;
    for (const auto &[edit, caption, name] : fields) {
        *edit = Form::filterEdit(name);
        // Five caption and edit pairs go in a row, two grid columns each: the eighth field, i = 7,
        // lands in row 1, columns 4 and 5. The caption's name swaps the three-letter prefix, so
        // "txtIlce" gives "lblIlce".
        g->addWidget(Form::caption(caption, *edit, QStringLiteral("lbl") + name.mid(3)), i / 5, (i % 5) * 2);
        g->addWidget(*edit, i / 5, (i % 5) * 2 + 1);
        connect(*edit, &QLineEdit::returnPressed, this, [this] { Action::run([this] { search(); }); });
        ++i;
    }
    // Only the odd columns, which hold the edits, share the spare width; captions keep their
    // natural size.
    for (int c = 1; c < 10; c += 2)
        g->setColumnStretch(c, 1);
    btnAra = Form::button(QStringLiteral("Ara"), QStringLiteral("btnAra"));
    // Column 10 is the first one free after the five pairs, and the button spans both filter rows.
    g->addWidget(btnAra, 0, 10, 2, 1);
    // Set before the window is shown, so the first search is already narrowed to the customer
    // passed in.
    txtCariKod->setText(code);
    txtUnvani->setText(title);

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    using Form::column;
    grdList->setColumns({
        column(Key, QStringLiteral("Id"), -1, false),
        column(QStringLiteral("CariKod"), QStringLiteral("Cari Kodu"), 90),
        column(QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), 200),
        column(QStringLiteral("TesisKodu"), QStringLiteral("Tesis Kodu"), 90),
        column(QStringLiteral("TesisAdi"), QStringLiteral("Tesis Adı"), 200),
        column(QStringLiteral("YetkiliAdi"), QStringLiteral("Yetkili"), 120),
        column(QStringLiteral("YCep"), QStringLiteral("Cep Telefonu"), 100),
        column(QStringLiteral("Adres"), QStringLiteral("Adres"), 200),
        column(QStringLiteral("CaddeAdi"), QStringLiteral("Cadde"), 100),
        column(QStringLiteral("MahalleAdi"), QStringLiteral("Mahalle"), 100),
        column(QStringLiteral("IlceAdi"), QStringLiteral("İlçe"), 90),
        column(QStringLiteral("IlAdi"), QStringLiteral("İl"), 80),
        column(QStringLiteral("BolgeAdi"), QStringLiteral("Bölge"), 100),
        column(QStringLiteral("BakimPerAdi"), QStringLiteral("Bakım Personeli"), 120),
    });
    grdList->setFooterCount(QStringLiteral("TesisAdi"), QStringLiteral("Toplam Tesis : %1"));
    grdList->installPopup(QStringLiteral("Tesis_Arama"));

    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSec = Form::button(QStringLiteral("Seç"), QStringLiteral("btnSec"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    // The edit window is looked up by name in the catalogue, and the button is usable only if it
    // is registered there.
    btnDegistir->setEnabled(WindowCatalog::find(SiteWindow) != nullptr);

    auto *root = new QVBoxLayout(this);
    root->addLayout(g);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnDegistir}, {btnSec, btnKapat}));
    resize(1150, 620);

    Action::connect(btnAra, &QPushButton::clicked, this, [this] { search(); });
    // Choosing only reads the focused row and closes the dialog, so unlike searching and changing
    // it is connected directly.
    connect(grdList, &DataGrid::rowActivated, this, [this] { choose(); });
    connect(btnSec, &QPushButton::clicked, this, [this] { choose(); });
    Action::connect(btnDegistir, &QPushButton::clicked, this, {Screen, Rights::View}, [this] { change(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// Builds the window from a generic argument map. Missing keys, or an argument that is not a map,
// give kind 0 and empty texts.
TFrm_Tesis_Arama *TFrm_Tesis_Arama::fromArgument(const QVariant &argument, QWidget *parent)
{
    const QVariantMap m = argument.toMap();
    return new TFrm_Tesis_Arama(m.value(QStringLiteral("CariTip")).toInt(), m.value(QStringLiteral("CariKod")).toString(),
                                m.value(QStringLiteral("Unvani")).toString(), parent);
}

void TFrm_Tesis_Arama::prepareForShow()
{
    // The base class prepares first; the search then fills the list, so the window opens with
    // results instead of an empty grid.
    TFrm_Inherited::prepareForShow();
    Action::run([this] { search(); });
}

void TFrm_Tesis_Arama::search()
{
    SiteStore::SearchFilter f;
    f.customerKind = m_kind;
    f.code = txtCariKod->text();
    f.title = txtUnvani->text();
    f.siteCode = txtTesisKodu->text();
    f.siteName = txtTesisAdi->text();
    f.contact = txtYetkili->text();
    f.address = txtAdres->text();
    f.street = txtCadde->text();
    f.quarter = txtMahalle->text();
    f.district = txtIlce->text();
    f.province = txtIl->text();
    // The filter is part of the source, so a new source is set for every search; reloading alone
    // would repeat the previous one.
    grdList->setSource(SiteStore::searchSource(f));
    grdList->reload();
}

// Accepts only with a positive id. Without a usable row the dialog stays open, so an accepted
// dialog always has a chosen site.
void TFrm_Tesis_Arama::choose()
{
    m_chosen = grdList->currentValue(Key).toInt();
    if (m_chosen > 0)
        accept();
}

void TFrm_Tesis_Arama::change()
{
    const int id = grdList->currentValue(Key).toInt();
    if (id == 0)
        return;
    // The customer id is read from the row's data, though the list has no column for it.
    WindowCatalog::exec(this, SiteWindow,
                        QVariantMap{{Key, id},
                                    {QStringLiteral("CariId"), grdList->currentValue(QStringLiteral("CariId"))},
                                    {QStringLiteral("SablonTesisId"), 0}});
    // The search is repeated whatever the edit window returned, since the site may have changed.
    // The id was taken beforehand, so the same site can be focused again in the fresh rows.
    search();
    grdList->selectWhere(Key, id);
}
