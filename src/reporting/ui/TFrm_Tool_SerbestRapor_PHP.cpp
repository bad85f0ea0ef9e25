/*
 * Keeps a list of web reports, each a name, a description, a page folder and a display type, and
 * opens the current one as a page. Listing goes from the filters through WebReportStore into the
 * grid; running takes the values of the current row, checks the folder and the gateway, and opens
 * the address inside the program or outside it. Adding and changing share one overlay panel, where
 * m_editId tells save() which record is meant, 0 being a new one. add() and edit() must therefore
 * set m_editId and the inputs before showPanel(), and save() hides the panel and reloads the list.
 */
#include "reporting/ui/TFrm_Tool_SerbestRapor_PHP.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/WebGateway.h"
#include "masterdata/ui/TFrm_WebBrowser.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Desktop.h"
#include "frame/ui/Form.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/ListWindow.h"
#include "frame/ui/OverlayPanel.h"
#include "frame/ui/Require.h"
#include "reporting/WebReportStore.h"

TFrm_Tool_SerbestRapor_PHP::TFrm_Tool_SerbestRapor_PHP(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Tool_SerbestRapor_PHP"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Serbest Rapor (PHP)"));

    // Filters: typing in them queries after a moment (tag 77).
    auto *filters = new QHBoxLayout;
    auto addFilter = [filters](const QString &caption, const QString &name) {
        auto *edit = new QLineEdit;
        edit->setObjectName(name);
        edit->setProperty("tag", 77);
        auto *label = new QLabel(caption);
        // Swaps the three-letter prefix of the input's name: "txtFiltreRaporAdi" gives
        // "lblFiltreRaporAdi". Names passed in must start with such a prefix.
        label->setObjectName(QStringLiteral("lbl") + name.mid(3));
        label->setBuddy(edit);
        filters->addWidget(label);
        filters->addWidget(edit, 1);
        return edit;
    };
    txtFiltreRaporAdi = addFilter(QStringLiteral("Rapor Adı"), QStringLiteral("txtFiltreRaporAdi"));
    txtFiltreRaporAck = addFilter(QStringLiteral("Açıklama"), QStringLiteral("txtFiltreRaporAck"));
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));
    filters->addWidget(btnSorgula);
    filters->addWidget(btnSorguTemizle);

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    // RaporId and Tip are not for display, but run(), edit() and remove() read them from the row
    // by these names, so dropping either column would break those methods.
    grdList->setColumns({
        {QStringLiteral("RaporId"), QStringLiteral("Id"), QStringLiteral("colRaporId"), false},
        {QStringLiteral("RaporAdi"), QStringLiteral("Rapor Adı"), QStringLiteral("colRaporAdi"), true, 200},
        {QStringLiteral("RaporAck"), QStringLiteral("Açıklama"), QStringLiteral("colRaporAck"), true, 240},
        {QStringLiteral("PHPAdi"), QStringLiteral("PHP Adı"), QStringLiteral("colPHPAdi"), true, 130},
        {QStringLiteral("Gosterim"), QStringLiteral("Gösterim"), QStringLiteral("colGosterim"), true, 100},
        {QStringLiteral("Tip"), QStringLiteral("Tip"), QStringLiteral("colTip"), false},
    });
    grdList->installPopup(QStringLiteral("SerbestRapor_PHP"));

    btnCalistir = Form::button(QStringLiteral("Çalıştır"), QStringLiteral("btnCalistir"));
    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addLayout(filters);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnCalistir, btnEkle, btnDegistir, btnSil}, {btnKapat}));
    resize(900, 560);

    // The edit panel.
    pnlEdit = new OverlayPanel(QStringLiteral("Web Raporu Kayıt"), this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    auto *grid = new QGridLayout;
    txtRaporAdi = Form::lineEdit(grid, QStringLiteral("Rapor Adı"), QStringLiteral("txtRaporAdi"));
    txtRaporAdi->setMinimumWidth(320);
    memRaporAck = Form::addRow(grid, QStringLiteral("Açıklama"), new QPlainTextEdit, QStringLiteral("memRaporAck"));
    memRaporAck->setFixedHeight(70);
    txtPHPAdi = Form::lineEdit(grid, QStringLiteral("PHP Adı"), QStringLiteral("txtPHPAdi"));
    txtPHPAdi->setToolTip(QStringLiteral("Raporun ana makinadaki sayfa klasörü (/vinkoral/ altında)"));
    chkTip = new QCheckBox(QStringLiteral("Program içinde göster"));
    chkTip->setObjectName(QStringLiteral("chkTip"));
    grid->addWidget(chkTip, grid->rowCount(), 1);
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnVazgec"));
    pnlEdit->content()->addLayout(grid);
    pnlEdit->content()->addLayout(Form::buttonRow({}, {btnKaydet, btnVazgec}));

    Action::connect(btnSorgula, &QPushButton::clicked, this, [this] { reload(); });
    ListWindow::connectClearButton(this, grdList, btnSorguTemizle);
    Action::connect(btnCalistir, &QPushButton::clicked, this, {Screen, Rights::Report}, [this] { run(); });
    Action::connect(grdList, &DataGrid::rowActivated, this, {Screen, Rights::Report}, [this] { run(); });
    Action::connect(btnEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { add(); });
    Action::connect(btnDegistir, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { edit(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { save(); });
    // Cancelling only hides the panel. The typed values and m_editId stay behind, which does no
    // harm because add() and edit() set them all again before the panel is next shown.
    connect(btnVazgec, &QPushButton::clicked, pnlEdit, &OverlayPanel::hidePanel);
    // The input limits are set once at opening, since the same three inputs serve each later add
    // and edit.
    Action::run([this] {
        InputLimits::company(*TDataModul::instance(), QStringLiteral("tool_serbestrapor_php"),
                             {{txtRaporAdi, QStringLiteral("RaporAdi")}, {memRaporAck, QStringLiteral("RaporAck")},
                              {txtPHPAdi, QStringLiteral("PHPAdi")}});
        reload();
    });
    // Watches the panel rather than the whole window, so typing in the filters does not count as
    // an unsaved change.
    watchChanges(pnlEdit, btnKaydet);
}

void TFrm_Tool_SerbestRapor_PHP::reload(int selectId)
{
    // The filters are part of the list's query; the grid's own sort and filter stay.
    grdList->setSource(WebReportStore::listSource(txtFiltreRaporAdi->text(), txtFiltreRaporAck->text()));
    grdList->reload();
    // With selectId 0, as after a delete or a plain query, no row is looked up.
    if (selectId)
        grdList->selectWhere(QStringLiteral("RaporId"), selectId);
}

void TFrm_Tool_SerbestRapor_PHP::escapePressed()
{
    // Escape closes one layer at a time: first the open panel, then on the next press the window.
    if (pnlEdit->isVisible())
        pnlEdit->hidePanel();
    else
        reject();
}

void TFrm_Tool_SerbestRapor_PHP::run()
{
    // A missing row gives an invalid value, which converts to 0 and ends here.
    if (grdList->currentValue(QStringLiteral("RaporId")).toInt() == 0) {
        Dialogs::messageBox(QStringLiteral("Yazdırılacak kayıt bulunamadı!"), Dialogs::Warning);
        return;
    }
    // Filled from the grid and not read again from the database, so a change made elsewhere takes
    // effect only after the next reload. The id and description are not needed to open the page.
    WebReportStore::Report r;
    r.name = grdList->currentValue(QStringLiteral("RaporAdi")).toString();
    r.phpName = grdList->currentValue(QStringLiteral("PHPAdi")).toString();
    r.type = grdList->currentValue(QStringLiteral("Tip")).toString();
    // save() makes the same test, but this name comes from a stored row and not from the panel, so
    // it is tested again before it becomes part of an address.
    if (!WebGateway::isPageFolder(r.phpName)) {
        Dialogs::messageBox(QStringLiteral("Raporun PHP adı geçerli bir sayfa klasörü değil: \"%1\"").arg(r.phpName),
                            Dialogs::Warning);
        return;
    }
    const WebGateway gateway;
    // unreachable() answers with the reason as text; an empty optional means the page can be
    // opened.
    if (const std::optional<QString> why = gateway.unreachable()) {
        Dialogs::messageBox(*why, Dialogs::Warning);
        return;
    }
    // The address carries the database of the logged-in company, so the same report opens on the
    // data of whichever company the user is working in.
    const QUrl url = gateway.webReport(r.phpName, Session::login().companyDb);
    // The answer rests on the record filled above, so the type has to be copied from the row
    // before this point.
    if (r.shownInside())
        WebPages::show(url, r.name, this);
    else
        Desktop::openAddress(url);
}

void TFrm_Tool_SerbestRapor_PHP::showPanel()
{
    // Names the grid, the filters and all buttons of the window behind the panel. A control added
    // to the window later belongs in this list too, or it will not be treated like the others
    // while the panel is open.
    pnlEdit->showOver({grdList, btnCalistir, btnEkle, btnDegistir, btnSil, btnKapat, btnSorgula, btnSorguTemizle,
                       txtFiltreRaporAdi, txtFiltreRaporAck});
    // Has to follow the filling of the inputs in add() and edit(); marked earlier, the values they
    // set would themselves look like unsaved changes.
    markClean();
    txtRaporAdi->setFocus();
    // When changing a report, the first key typed replaces the whole old name; for a new one there
    // is nothing to select.
    txtRaporAdi->selectAll();
}

void TFrm_Tool_SerbestRapor_PHP::add()
{
    // 0 makes the next save() store a new record. Left at the id of an earlier edit, it would lead
    // save() to write over that report.
    m_editId = 0;
    txtRaporAdi->clear();
    memRaporAck->clear();
    txtPHPAdi->clear();
    // New reports start out as shown inside the program, which save() stores as "E".
    chkTip->setChecked(true);
    showPanel();
}

void TFrm_Tool_SerbestRapor_PHP::edit()
{
    const int id = grdList->currentValue(QStringLiteral("RaporId")).toInt();
    if (id == 0)
        return;
    // Fixes the record for the whole time the panel is open, so save() does not depend on the
    // grid's current row.
    m_editId = id;
    txtRaporAdi->setText(grdList->currentValue(QStringLiteral("RaporAdi")).toString());
    memRaporAck->setPlainText(grdList->currentValue(QStringLiteral("RaporAck")).toString());
    txtPHPAdi->setText(grdList->currentValue(QStringLiteral("PHPAdi")).toString());
    // Trimmed first, so a value padded with blanks such as "E " still ticks the box. "H", an empty
    // value or a lower-case "e" leaves it clear, and the next save then stores "H".
    chkTip->setChecked(grdList->currentValue(QStringLiteral("Tip")).toString().trimmed() == QLatin1String("E"));
    showPanel();
}

void TFrm_Tool_SerbestRapor_PHP::save()
{
    // Both names are required; the description may stay empty. The calls have to leave save()
    // themselves when an input is empty, as nothing is tested after them.
    Require::text(this, txtRaporAdi, QStringLiteral("Rapor Adı Giriniz!"));
    Require::text(this, txtPHPAdi, QStringLiteral("PHP Adı Giriniz!"));
    // The folder is tested before anything is written. On refusal the panel stays open with the
    // focus in the input, so the name can be corrected without typing the rest again.
    if (!WebGateway::isPageFolder(txtPHPAdi->text())) {
        Dialogs::messageBox(QStringLiteral("PHP Adı bir sayfa klasörü olmalıdır (örnek: \"raporlar/satis\"); boş, \".\" ya da "
                                           "\"..\" adımlar kullanılamaz."),
                            Dialogs::Warning);
        txtPHPAdi->setFocus();
        return;
    }
    WebReportStore::Report r;
    r.id = m_editId;
    r.name = txtRaporAdi->text();
    r.description = memRaporAck->toPlainText();
    r.phpName = txtPHPAdi->text();
    // The counterpart of the test in edit(): these two letters are the only types written here,
    // and a change to one place needs the same change in the other.
    r.type = chkTip->isChecked() ? QStringLiteral("E") : QStringLiteral("H");
    // A failed save leaves the panel open with what was typed.
    const int id = WebReportStore::save(*TDataModul::instance(), r);
    pnlEdit->hidePanel();
    // Uses the id returned by the store and not m_editId, which is still 0 after adding a report
    // and would select nothing.
    reload(id);
}

void TFrm_Tool_SerbestRapor_PHP::remove()
{
    // Read before the question is asked, so the answer applies to the row that was current at the
    // click.
    const int id = grdList->currentValue(QStringLiteral("RaporId")).toInt();
    if (id == 0)
        return;
    if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
        return;
    WebReportStore::remove(*TDataModul::instance(), id);
    // Reached only if the store's remove() did not throw; the list is then read again without the
    // deleted row.
    reload();
}
