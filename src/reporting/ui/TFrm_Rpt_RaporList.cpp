/*
 * Lists the stored reports of one type and prints, mails, designs, adds, renames, copies or
 * deletes them over the data sets the caller put into m_data. The caller sets type and data first;
 * the first show then reads the remembered printer and fills the grid, and done() stores the
 * printer again. Most actions work on the grid's current row through currentId(). One overlay
 * panel serves adding, renaming and copying: m_mode, set by showPanel(), tells savePanel() which
 * of them to carry out.
 */
#include "reporting/ui/TFrm_Rpt_RaporList.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Documents.h"
#include "frame/Rights.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/OverlayPanel.h"
#include "frame/ui/Require.h"
#include "frame/ui/WindowCatalog.h"
#include "reporting/engine/Renderer.h"
#include "reporting/engine/ReportExport.h"
#include "reporting/engine/TemplateLoader.h"
#include "reporting/ui/ReportPrinting.h"

namespace {
constexpr int Screen = 146;
}

TFrm_Rpt_RaporList::TFrm_Rpt_RaporList(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Rpt_RaporList"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Kullanıcı Tanımlı Rapor Listesi "));

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    // RaporId is not shown, but it must stay a field of the grid: currentId() reads it and
    // reload() selects by it.
    grdList->setColumns({
        {QStringLiteral("RaporId"), QStringLiteral("Id"), QStringLiteral("colRaporId"), false},
        {QStringLiteral("RaporAdi"), QStringLiteral("Rapor Adı"), QStringLiteral("colRaporAdi"), true, 360},
    });
    grdList->installPopup(QStringLiteral("RaporList"));
    if (QMenu *menu = grdList->popupMenu()) {
        // Both entries and the separator go above what the menu already holds. In an empty menu
        // value(0) is null, and Qt then appends them instead.
        QAction *first = menu->actions().value(0);
        QAction *rename = new QAction(QStringLiteral("Rapor Adı Değiştir"), menu);
        rename->setObjectName(QStringLiteral("mnuRaporAdiDegistir"));
        QAction *copy = new QAction(QStringLiteral("Raporu Yeni İsim İle Kopyala"), menu);
        copy->setObjectName(QStringLiteral("mnuRaporKopyala"));
        menu->insertAction(first, rename);
        menu->insertAction(first, copy);
        menu->insertSeparator(first);
        Action::connect(rename, &QAction::triggered, this, {Screen, Rights::Write}, [this] { renameEntry(); });
        Action::connect(copy, &QAction::triggered, this, {Screen, Rights::Write}, [this] { copyEntry(); });
    }

    btnYazdir = Form::button(QStringLiteral("Yazdır"), QStringLiteral("btnYazdir"));
    btnEPosta = Form::button(QStringLiteral("E-Posta\rGönder"), QStringLiteral("btnEPosta"));
    // The e-mail window belongs to the messaging windows, which the program lists by name.
    btnEPosta->setEnabled(WindowCatalog::find(QStringLiteral("TFrm_EPosta_Gonder")) != nullptr);
    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    pnlRapor = new OverlayPanel(QStringLiteral("Rapor Ekleme"), this);
    pnlRapor->setObjectName(QStringLiteral("pnlRapor"));
    auto *grid = new QGridLayout;
    txtRaporAdi = Form::lineEdit(grid, QStringLiteral("Rapor Adı"), QStringLiteral("txtRaporAdi"));
    txtRaporAdi->setMaxLength(255);
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnVazgec"));
    pnlRapor->content()->addLayout(grid);
    pnlRapor->content()->addLayout(Form::buttonRow({}, {btnKaydet, btnVazgec}));
    pnlRapor->setMinimumWidth(420);
    pnlRapor->hide();

    auto *root = new QVBoxLayout(this);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnYazdir, btnEPosta}, {btnEkle, btnDegistir, btnSil, btnKapat}));
    resize(640, 460);

    // Printing needs the report right of the window the list was opened from, which "Raporlar"
    // checked before it opened this list; the designs themselves belong to this window's screen.
    Action::connect(grdList, &DataGrid::rowActivated, this, [this] { printCurrent(); });
    Action::connect(btnYazdir, &QPushButton::clicked, this, [this] { printCurrent(); });
    Action::connect(btnEPosta, &QPushButton::clicked, this, [this] { mailCurrent(); });
    Action::connect(btnEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { addEntry(); });
    Action::connect(btnDegistir, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { designCurrent(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { deleteEntry(); });
    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { savePanel(); });
    connect(btnVazgec, &QPushButton::clicked, pnlRapor, &OverlayPanel::hidePanel);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// Clearing the flag makes the next show read printer and list for the new type; a window already
// on screen does not refresh by itself.
void TFrm_Rpt_RaporList::setReportType(int type)
{
    m_type = type;
    m_printerRead = false;
}

void TFrm_Rpt_RaporList::showEvent(QShowEvent *event)
{
    TFrm_Inherited::showEvent(event);
    // Show events can come more than once, for example after minimizing, so the reading is tied to
    // the flag. It is set before reload(), and a failed reload is therefore not repeated at each
    // show.
    if (!m_printerRead) {
        m_printerRead = true;
        m_printer = ReportCatalog::storedPrinter(TDataModul::instance()->programFolder(), m_type);
        Action::run([this] { reload(); });
    }
}

// Accepting, rejecting and closing a dialog all pass through here, so the printer is stored
// whichever way the window closes. An empty name is skipped to keep the one remembered earlier.
void TFrm_Rpt_RaporList::done(int result)
{
    if (!m_printer.isEmpty())
        ReportCatalog::storePrinter(TDataModul::instance()->programFolder(), m_type, m_printer);
    TFrm_Inherited::done(result);
}

// Escape closes the open panel first, and only the next one closes the window.
void TFrm_Rpt_RaporList::escapePressed()
{
    if (pnlRapor->isVisible())
        pnlRapor->hidePanel();
    else
        reject();
}

// Without a current row the empty value converts to 0, which is why callers treat 0 and below as
// "nothing selected".
int TFrm_Rpt_RaporList::currentId() const
{
    return grdList->currentValue(QStringLiteral("RaporId")).toInt();
}

// Sets the source again for the current type before reading the rows. A selectId above 0 puts the
// selection back on that report; otherwise no row is looked for.
void TFrm_Rpt_RaporList::reload(int selectId)
{
    grdList->setSource(ReportCatalog::listSource(*TDataModul::instance(), m_type));
    grdList->reload();
    if (selectId > 0)
        grdList->selectWhere(QStringLiteral("RaporId"), selectId);
}

// Gives an empty template when the report can no longer be loaded, for example because another
// user deleted it after the list was read.
Report::ReportTemplate TFrm_Rpt_RaporList::loadCurrent() const
{
    TDataModul &dm = *TDataModul::instance();
    const auto entry = ReportCatalog::load(dm, currentId());
    if (!entry)
        return {};
    return Report::prepareTemplate(*entry, ReportCatalog::heading(dm), m_data);
}

void TFrm_Rpt_RaporList::printCurrent()
{
    if (currentId() <= 0) {
        Dialogs::warning(QStringLiteral("Yazdırılacak raporu seçiniz!"));
        return;
    }
    const QString used = ReportPrinting::preview(this, loadCurrent(), m_data, m_printer);
    // The printer used becomes the starting one for the next preview and is stored on closing; an
    // empty answer leaves the present one.
    if (!used.isEmpty())
        m_printer = used;
}

// The PDF is written first and the e-mail window opens only once the file exists, with subject,
// recipient and attachment filled in. The file stays in the export folder afterwards.
void TFrm_Rpt_RaporList::mailCurrent()
{
    if (currentId() <= 0) {
        Dialogs::warning(QStringLiteral("Gönderilecek raporu seçiniz!"));
        return;
    }
    const WindowCatalog::Factory *create = WindowCatalog::find(QStringLiteral("TFrm_EPosta_Gonder"));
    if (!create)
        return;
    const QString name = grdList->currentValue(QStringLiteral("RaporAdi")).toString().trimmed();
    const QString folder = ProgramFolder::exportFolder();
    const QString path = folder + Documents::fileNameFromTitle(name.isEmpty() ? QStringLiteral("Rapor") : name)
                       + QStringLiteral(".pdf");
    QString error;
    // When the folder cannot be created, toPdf() is not called and error stays empty, so the
    // message names the path instead.
    if (!QDir().mkpath(folder)
        || !Report::Export::toPdf(Report::Renderer::render(loadCurrent(), m_data), path, &error)) {
        Dialogs::error(QStringLiteral("Rapor PDF olarak kaydedilemedi: ") + (error.isEmpty() ? path : error));
        return;
    }
    QVariantMap fill;
    fill.insert(QStringLiteral("Konu"), name);
    fill.insert(QStringLiteral("Kime"), ReportCatalog::customerAddress(*TDataModul::instance(), m_customerId));
    fill.insert(QStringLiteral("Ekler"), QStringList{path});
    std::unique_ptr<QDialog> w((*create)(this, fill));
    // The unique_ptr owns the window. If closing also deleted it, it would be deleted a second
    // time at the end of this scope.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->exec();
}

// Takes the id as an argument because savePanel() calls it for a report just added or copied. The
// save handler captures that id by value, so each save in the designer goes to the same report
// whatever row is current.
void TFrm_Rpt_RaporList::design(int id)
{
    TDataModul &dm = *TDataModul::instance();
    const auto entry = ReportCatalog::load(dm, id);
    if (!entry)
        return;
    const Report::ReportTemplate report = Report::prepareTemplate(*entry, ReportCatalog::heading(dm), m_data);
    ReportPrinting::design(this, report, m_data, [id](const Report::ReportTemplate &designed, QString *error) {
        try {
            Report::ReportTemplate stored = designed;
            // Clears the copy only, so the designer goes on showing the filled objects after a
            // save.
            Report::clearNamedObjects(stored);
            ReportCatalog::saveText(*TDataModul::instance(), id, stored.toXml());
            return true;
        } catch (const DbError &e) {
            *error = e.message();
            return false;
        }
    });
}

void TFrm_Rpt_RaporList::designCurrent()
{
    // The id is kept from before the designer opens, so that the reload afterwards can select the
    // same report again.
    const int id = currentId();
    if (id <= 0)
        return;
    design(id);
    reload(id);
}

void TFrm_Rpt_RaporList::addEntry()
{
    showPanel(PanelMode::Add);
}

void TFrm_Rpt_RaporList::renameEntry()
{
    if (currentId() > 0)
        showPanel(PanelMode::Rename);
}

void TFrm_Rpt_RaporList::copyEntry()
{
    if (currentId() > 0)
        showPanel(PanelMode::Copy);
}

// A rename or copy starts from the current name and "Ekle" from an empty one. The text is
// selected, so typing replaces it.
void TFrm_Rpt_RaporList::showPanel(PanelMode mode)
{
    m_mode = mode;
    pnlRapor->title()->setText(mode == PanelMode::Add ? QStringLiteral("Rapor Ekleme")
                               : mode == PanelMode::Rename ? QStringLiteral("Rapor Adı Değiştir")
                                                           : QStringLiteral("Raporu Yeni İsim İle Kopyala"));
    txtRaporAdi->setText(mode == PanelMode::Add ? QString() : grdList->currentValue(QStringLiteral("RaporAdi")).toString());
    pnlRapor->showOver({grdList, btnYazdir, btnEkle, btnDegistir, btnSil, btnKapat});
    txtRaporAdi->setFocus();
    txtRaporAdi->selectAll();
}

void TFrm_Rpt_RaporList::savePanel()
{
    Require::text(this, txtRaporAdi, QStringLiteral("Rapor Adı Giriniz!"));
    // Outer spaces are dropped before the check and before saving: " Fatura " is tested and stored
    // as "Fatura".
    const QString name = txtRaporAdi->text().trimmed();
    TDataModul &dm = *TDataModul::instance();
    // A rename keeps its own name; the new entries of "Ekle" and the copy have none yet.
    if (ReportCatalog::nameTaken(dm, m_type, name, m_mode == PanelMode::Rename ? currentId() : 0)) {
        refuseName();
        return;
    }
    int id = 0;
    try {
        // Rename and copy act on the row that is current now, at saving, not on one noted when the
        // panel opened. Each case sets id to the report that the steps below select and design.
        switch (m_mode) {
        case PanelMode::Add:
            id = ReportCatalog::add(dm, name, m_type);
            break;
        case PanelMode::Rename:
            id = currentId();
            ReportCatalog::rename(dm, id, name, m_type);
            break;
        case PanelMode::Copy:
            id = ReportCatalog::copy(dm, currentId(), name);
            break;
        }
    } catch (const DbError &e) {
        // Another workstation saved the same name in between: the server's unique key refused it.
        if (!ReportCatalog::isNameTaken(e))
            throw; // the action says what failed; the panel stays open with the name
        refuseName();
        return;
    }
    pnlRapor->hidePanel();
    // All three modes go on to the designer, a rename included. The first reload shows and selects
    // the saved report behind it, the second reads the list again once the designer has closed.
    reload(id);
    design(id);
    reload(id);
}

// Serves both the check before saving and the server's refusal. The panel stays open with the name
// selected, ready to be typed over.
void TFrm_Rpt_RaporList::refuseName()
{
    Dialogs::warning(NameTakenMessage);
    txtRaporAdi->setFocus();
    txtRaporAdi->selectAll();
}

void TFrm_Rpt_RaporList::deleteEntry()
{
    // Id and name are read before the questions, so the report removed is the one the first
    // question named. Two confirmations are needed, and a no to either leaves everything as it
    // was.
    const int id = currentId();
    if (id <= 0)
        return;
    const QString name = grdList->currentValue(QStringLiteral("RaporAdi")).toString();
    if (!Dialogs::ask(QStringLiteral("DİKKAT!!! [ ") + name + QStringLiteral(" ] tasarımını SİLMEK İSTEDİĞİNİZE EMİN MİSİNİZ ?")
                      + QStringLiteral("\r\r")
                      + QStringLiteral("Rapor tasarımını SİLMEDEN önce HERHANGİ BİR KULLANICI TARAFINDAN KULLANILMADIĞINDAN EMİN OLUNUZ!!!")))
        return;
    if (!Dialogs::ask(Dialogs::DeleteQuestion))
        return;
    ReportCatalog::remove(*TDataModul::instance(), id);
    // The deleted report cannot be selected again, so no id is passed.
    reload();
}
