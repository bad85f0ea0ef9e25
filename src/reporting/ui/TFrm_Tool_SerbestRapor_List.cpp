/*
 * Lists the stored free reports and starts everything done with them: add, change, delete and run.
 * The buttons and a double click act on the grid's current row, whose id currentId() reads, with 0
 * standing for no row. Adding and changing go through the edit dialog, and a successful save or
 * delete ends in reload(), which builds the query again from the two filters. Running loads the
 * report afresh, executes its query in the print window and shows that window only if the query
 * succeeded.
 */
#include "reporting/ui/TFrm_Tool_SerbestRapor_List.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/ListWindow.h"
#include "reporting/FreeReports.h"
#include "reporting/ui/TFrm_Tool_SerbestRapor_Edit.h"
#include "reporting/ui/TFrm_Tool_SerbestRapor_Yazdir.h"

TFrm_Tool_SerbestRapor_List::TFrm_Tool_SerbestRapor_List(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Tool_SerbestRapor_List"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Serbest Rapor"));

    // Filters: typing in them runs the query shortly after (tag 77).
    auto *filters = new QGridLayout;
    txtRaporAdi = Form::lineEdit(filters, QStringLiteral("Rapor Adı"), QStringLiteral("txtRaporAdi"));
    txtRaporAck = Form::lineEdit(filters, QStringLiteral("Açıklama"), QStringLiteral("txtRaporAck"));
    for (QLineEdit *e : {txtRaporAdi, txtRaporAck})
        e->setProperty("tag", 77);
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));
    // Both buttons span the two filter rows, in columns 2 and 3 beside the captions (0) and the
    // inputs (1).
    filters->addWidget(btnSorgula, 0, 2, 2, 1);
    filters->addWidget(btnSorguTemizle, 0, 3, 2, 1);
    filters->setColumnStretch(1, 1);

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    // The RaporId column is not meant for the user, but it has to stay: currentId() and the row
    // selection in reload() look it up by this name.
    grdList->setColumns({
        {QStringLiteral("RaporId"), QStringLiteral("Id"), QStringLiteral("colRaporId"), false},
        {QStringLiteral("RaporAdi"), QStringLiteral("Rapor Adı"), QStringLiteral("colRaporAdi"), true, 260},
        {QStringLiteral("RaporAck"), QStringLiteral("Açıklama"), QStringLiteral("colRaporAck"), true, 420},
    });
    grdList->installPopup(QStringLiteral("SerbestRapor_List"));

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnCalistir = Form::button(QStringLiteral("Çalıştır"), QStringLiteral("btnCalistir"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addLayout(filters);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnEkle, btnDegistir, btnSil, btnCalistir}, {btnKapat}));
    resize(800, 520);

    Action::connect(btnSorgula, &QPushButton::clicked, this, {Screen, Rights::View}, [this] { reload(); });
    ListWindow::connectClearButton(this, grdList, btnSorguTemizle);
    Action::connect(btnEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { edit(0); });
    // Without a current row nothing may happen here, because edit(0) would open the dialog for a
    // new report.
    Action::connect(btnDegistir, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] {
        if (currentId())
            edit(currentId());
    });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    Action::connect(btnCalistir, &QPushButton::clicked, this, {Screen, Rights::Report}, [this] { runReport(); });
    // A double click asks for the Report right, just as the run button does, so it gives no way
    // round that right.
    Action::connect(grdList, &DataGrid::rowActivated, this, {Screen, Rights::Report}, [this] { runReport(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // The first fill runs when all widgets and connections exist, since reload() reads both
    // filters and the grid.
    Action::run([this] { reload(); });
}

int TFrm_Tool_SerbestRapor_List::currentId() const
{
    // A missing value converts to 0, which the callers take as "no current row".
    return grdList->currentValue(QStringLiteral("RaporId")).toInt();
}

void TFrm_Tool_SerbestRapor_List::reload(int selectId)
{
    // The source is set again on each call, because the filter texts are built into it; reloading
    // the grid alone would repeat the old query.
    grdList->setSource(FreeReports::listSource(txtRaporAdi->text(), txtRaporAck->text()));
    grdList->reload();
    if (selectId)
        grdList->selectWhere(QStringLiteral("RaporId"), selectId);
}

void TFrm_Tool_SerbestRapor_List::edit(int reportId)
{
    TFrm_Tool_SerbestRapor_Edit w(reportId, this);
    // A cancelled dialog leaves the list and its current row untouched. After a save the written
    // id is selected, which also puts the cursor on a newly added report.
    if (w.exec() == QDialog::Accepted)
        reload(w.savedId());
}

void TFrm_Tool_SerbestRapor_List::remove()
{
    // The id is taken before the question, so the report deleted is the one that was current when
    // the button was pressed.
    const int id = currentId();
    if (id == 0)
        return;
    if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
        return;
    FreeReports::remove(*TDataModul::instance(), id);
    reload();
}

void TFrm_Tool_SerbestRapor_List::runReport()
{
    const int id = currentId();
    // The text is read again: another workstation may have changed or deleted the report.
    const std::optional<FreeReports::Report> report = id ? FreeReports::load(*TDataModul::instance(), id) : std::nullopt;
    // Having no current row and finding the report deleted both leave the optional empty, so they
    // share this message.
    if (!report) {
        Dialogs::messageBox(QStringLiteral("Yazdırılacak kayıt bulunamadı!"), Dialogs::Warning);
        return;
    }
    TFrm_Tool_SerbestRapor_Yazdir w(*report, this);
    // The query runs before the window opens; if it returns false, no empty result window appears.
    if (w.runQuery())
        w.exec();
}
