/*
 * Presents one month's checklist of a site in two grids and hands the edited rows back for
 * storing. build() creates the widgets and ends in load(), which reads m_sheet; fillGroups() and
 * fillFloorChecks() then turn it into grid rows and rebuild m_upperRows and m_floorCriteria, the
 * maps from grid row back to sheet. A double click runs through editCriterion() or editStop() into
 * editRow(), which changes m_sheet and lets showRow() update the affected cells. Edits stay in
 * memory until save() passes the whole sheet on.
 */
#include "service/ui/TFrm_BakimKriterKontrol.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "service/ui/TFrm_BakimKriterKontrolKayit.h"

namespace {
// The field the upper grid is grouped by; it has to be one of UpperFields.
const QString GroupField = QStringLiteral("GrupAdi");
// The order must match the values that fillGroups() appends for each row. The two colour fields
// have no column of their own; the class and result columns refer to them through colourField.
const QStringList UpperFields{QStringLiteral("GrupAdi"),      QStringLiteral("KontrolId"), QStringLiteral("KriterAdi"),
                              QStringLiteral("GuvenlikAck"),  QStringLiteral("GuvenlikRenk"), QStringLiteral("SonucAck"),
                              QStringLiteral("SonucRenk"),    QStringLiteral("SebepAckList")};

// Stops count from 1, so stop 3 has its text in "Durak3" and its colour in "Renk3".
// fillFloorChecks() and showRow() both take the names from here, which keeps them in step.
QString stopField(int stop) { return QStringLiteral("Durak%1").arg(stop); }
QString stopColourField(int stop) { return QStringLiteral("Renk%1").arg(stop); }
} // namespace

TFrm_BakimKriterKontrol::TFrm_BakimKriterKontrol(int siteId, int recordId, int year, int month, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_site(siteId)
    , m_record(recordId)
    , m_year(year)
    , m_month(month)
{
    build();
}

TFrm_BakimKriterKontrol::TFrm_BakimKriterKontrol(const QVariantMap &argument, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_site(argument.value(QStringLiteral("TesisId")).toInt())
    , m_record(argument.value(QStringLiteral("ArzBkmId")).toInt())
    , m_year(argument.value(QStringLiteral("Yil")).toInt())
    , m_month(argument.value(QStringLiteral("Ay")).toInt())
{
    // A missing, zero or negative "Ekran" keeps the default screen. This has to happen before
    // build(), which passes m_screen on for the window's rights and for the save button.
    if (argument.value(QStringLiteral("Ekran")).toInt() > 0)
        m_screen = argument.value(QStringLiteral("Ekran")).toInt();
    build();
}

bool TFrm_BakimKriterKontrol::open(QWidget *parent, int siteId, int recordId, int year, int month)
{
    // exec() returns once the window is closed, and saved() can still be read because the window
    // lives until the end of this function.
    TFrm_BakimKriterKontrol w(siteId, recordId, year, month, parent);
    w.exec();
    return w.saved();
}

void TFrm_BakimKriterKontrol::build()
{
    setObjectName(QStringLiteral("Frm_BakimKriterKontrol"));
    setRightsScreen(m_screen);
    setWindowTitle(QStringLiteral("Bakım Kriter Takibi"));

    lblUyari = new QLabel(QStringLiteral("İleri Tarihli Teknik Eksiklik Kayıtları olduğu için KAYIT İŞLEMİ YAPILMAYACAKTIR!"));
    lblUyari->setObjectName(QStringLiteral("lblUyari"));
    lblUyari->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    // Stays hidden until load() has found out whether later months exist.
    lblUyari->hide();

    grdGruplar = new DataGrid(this);
    grdGruplar->setObjectName(QStringLiteral("grdGruplar"));
    GridColumn safety = Form::column(QStringLiteral("GuvenlikAck"), QStringLiteral("Güvenlik Sınıfı"), 170);
    // Ties the cell's colour to another field of the same row, so text and colour are separate
    // values that both have to be kept up to date.
    safety.colourField = QStringLiteral("GuvenlikRenk");
    GridColumn result = Form::column(QStringLiteral("SonucAck"), QStringLiteral("Sonuç"), 110);
    result.colourField = QStringLiteral("SonucRenk");
    grdGruplar->setColumns({
        Form::column(GroupField, QStringLiteral("Gruplar"), -1, false),
        Form::column(QStringLiteral("KontrolId"), QStringLiteral("Kontrol Id"), -1, false),
        safety,
        Form::column(QStringLiteral("KriterAdi"), QStringLiteral("Kontrol Kriteri"), 280),
        result,
        Form::column(QStringLiteral("SebepAckList"), QStringLiteral("Sebepler"), 260),
    });
    grdGruplar->installPopup(QStringLiteral("BakimKriterKontrol_Grup"));

    btnListe = Form::button(QStringLiteral("Liste"), QStringLiteral("btnListe"));
    auto *menu = new QMenu(btnListe);
    actTumunuAc = menu->addAction(QStringLiteral("Tümünü Aç"));
    actTumunuAc->setObjectName(QStringLiteral("actTumunuAc"));
    actTumunuKapat = menu->addAction(QStringLiteral("Tümünü Kapat"));
    actTumunuKapat->setObjectName(QStringLiteral("actTumunuKapat"));
    btnListe->setMenu(menu);

    grdKatKontrol = new DataGrid(this);
    grdKatKontrol->setObjectName(QStringLiteral("grdKatKontrol"));
    // Qt delivers wheel events to the viewport of a scroll area, so a filter on the grid itself
    // would not see them.
    grdKatKontrol->view()->viewport()->installEventFilter(this);

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *upper = new QWidget;
    auto *upperBox = new QVBoxLayout(upper);
    upperBox->setContentsMargins(0, 0, 0, 0);
    upperBox->addLayout(Form::buttonRow({Form::caption(QStringLiteral("Gruplar"), grdGruplar, QStringLiteral("lblGruplar"))},
                                        {btnListe}));
    upperBox->addWidget(grdGruplar, 1);
    auto *lower = new QWidget;
    auto *lowerBox = new QVBoxLayout(lower);
    lowerBox->setContentsMargins(0, 0, 0, 0);
    lowerBox->addWidget(Form::caption(QStringLiteral("Kat Kontrolleri"), grdKatKontrol, QStringLiteral("lblKatKontrol")));
    lowerBox->addWidget(grdKatKontrol, 1);
    auto *split = new QSplitter(Qt::Vertical);
    split->addWidget(upper);
    split->addWidget(lower);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto *root = new QVBoxLayout(this);
    root->addWidget(lblUyari);
    root->addWidget(split, 1);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnKapat}));
    resize(1100, 720);

    connectActions();
    // Comes last because it fills both grids and sets the warning label, which must exist by then.
    load();
}

void TFrm_BakimKriterKontrol::connectActions()
{
    connect(actTumunuAc, &QAction::triggered, this, [this] { grdGruplar->gridModel()->setAllGroupsExpanded(true); });
    connect(actTumunuKapat, &QAction::triggered, this, [this] { grdGruplar->gridModel()->setAllGroupsExpanded(false); });
    Action::connect(grdGruplar, &DataGrid::rowActivated, this, [this] { editCriterion(); });
    Action::connect(grdKatKontrol, &DataGrid::rowActivated, this, [this] {
        // Columns 0 and 1 hold the criterion's id and name, so column 2 is stop 1 and column 4 is
        // stop 3. Activating a row on its name opens nothing.
        const int column = grdKatKontrol->view()->currentIndex().column();
        if (column >= 2)
            editStop(column - 1);
    });
    Action::connect(btnKaydet, &QPushButton::clicked, this, {m_screen, Rights::Write}, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_BakimKriterKontrol::load()
{
    TDataModul &dm = *TDataModul::instance();
    try {
        // Both reads share one try block: if the first fails, the sheet is not read either and
        // m_sheet keeps its previous content, which is empty on the first load.
        lblUyari->setVisible(Checklist::laterMonthsExist(dm, m_site, m_year, m_month));
        m_sheet = Checklist::load(dm, m_site, m_year, m_month);
    } catch (const DbError &e) {
        // the window stays open with what came
        Dialogs::error(QStringLiteral("Hata : ") + e.message());
    }
    // 0 stands for "no floor-check group", in which case the lower grid gets no rows. Should
    // several groups carry the flag, the last one wins.
    m_floorGroup = 0;
    for (const Checklist::Group &g : m_sheet.groups)
        if (g.floorCheck)
            m_floorGroup = g.id;
    fillGroups();
    fillFloorChecks();
}

// Walks the groups first and the sheet rows second, so the grid follows the order of the groups
// even if the sheet mixes them. The floor-check group and rows that belong to a stop are left out.
void TFrm_BakimKriterKontrol::fillGroups()
{
    QVector<QVector<QVariant>> rows;
    m_upperRows.clear();
    for (const Checklist::Group &g : m_sheet.groups) {
        if (g.floorCheck)
            continue;
        for (int i = 0; i < m_sheet.rows.size(); ++i) {
            const Checklist::Row &r = m_sheet.rows[i];
            if (r.groupId != g.id || r.stop != 0)
                continue;
            // Grows in step with rows, so position k in one belongs to position k in the other. If
            // sheet rows 0 and 2 are in the first group and row 1 is in the second, m_upperRows
            // becomes 0, 2, 1.
            m_upperRows << i;
            rows.append({g.name, r.criterionId, r.criterionName, Checklist::safetyClassName(r.safetyClass),
                         Checklist::safetyClassColour(r.safetyClass), Checklist::resultText(r.result), Checklist::resultColour(r.result),
                         r.reasonText});
        }
    }
    grdGruplar->setRows(UpperFields, rows);
    grdGruplar->setGroupField(GroupField);
}

// Turns the sheet's one row per criterion and stop into a table with one line per criterion and
// one column per stop. The columns are set anew here because the number of stops is known only
// from the loaded sheet.
void TFrm_BakimKriterKontrol::fillFloorChecks()
{
    QList<GridColumn> columns{Form::column(QStringLiteral("KontrolId"), QStringLiteral("Kontrol Id"), -1, false),
                              Form::column(QStringLiteral("KriterAdi"), QStringLiteral("Kat Kontrol Adı"), 300)};
    QStringList fields{QStringLiteral("KontrolId"), QStringLiteral("KriterAdi")};
    for (int s = 1; s <= m_sheet.stops; ++s) {
        // The captions count from 0 and the stops from 1. value() gives an empty caption instead
        // of failing when there are fewer captions than stops.
        GridColumn c = Form::column(stopField(s), m_sheet.stopCaptions.value(s - 1), 90);
        c.colourField = stopColourField(s);
        columns << c;
        // Each stop adds two fields but one column: 3 stops make 5 columns and 8 fields. The
        // values below must be appended in this same order, text before colour.
        fields << stopField(s) << stopColourField(s);
    }
    grdKatKontrol->setColumns(columns);

    m_floorCriteria.clear();
    QVector<QVector<QVariant>> rows;
    for (const Checklist::Row &r : m_sheet.rows) {
        // The sheet may hold a criterion once per stop; the contains() test keeps the first
        // occurrence, so each criterion gets a single line.
        if (r.groupId != m_floorGroup || m_floorGroup == 0 || m_floorCriteria.contains(r.criterionId))
            continue;
        m_floorCriteria << r.criterionId;
        QVector<QVariant> row{r.criterionId, r.criterionName};
        for (int s = 1; s <= m_sheet.stops; ++s) {
            const int i = rowIndex(r.criterionId, s);
            // A stop without a sheet row is displayed as conforming. Nothing is added to the sheet
            // for it here; editRow() does that once an entry is accepted.
            const int result = i >= 0 ? m_sheet.rows[i].result : Checklist::Conforming;
            row << Checklist::resultText(result) << Checklist::resultColour(result);
        }
        rows << row;
    }
    grdKatKontrol->setRows(fields, rows);
}

// Linear search for the first row with this criterion and stop; -1 when there is none, which
// editRow() understands as "still to be created".
int TFrm_BakimKriterKontrol::rowIndex(int criterionId, int stop) const
{
    for (int i = 0; i < m_sheet.rows.size(); ++i)
        if (m_sheet.rows[i].criterionId == criterionId && m_sheet.rows[i].stop == stop)
            return i;
    return -1;
}

void TFrm_BakimKriterKontrol::editCriterion()
{
    // The grid may have no current row, and the map may be shorter than the row asked for; in both
    // cases nothing opens.
    const int dataRow = grdGruplar->currentRowIndex();
    if (dataRow < 0 || dataRow >= m_upperRows.size())
        return;
    const int index = m_upperRows[dataRow];
    editRow(index, m_sheet.rows[index].criterionId, m_sheet.rows[index].criterionName, 0);
}

// Can be called from outside with any stop, so it checks the range 1..stops itself and does not
// rely on the column test of the double click.
void TFrm_BakimKriterKontrol::editStop(int stop)
{
    const int dataRow = grdKatKontrol->currentRowIndex();
    if (dataRow < 0 || dataRow >= m_floorCriteria.size() || stop < 1 || stop > m_sheet.stops)
        return;
    const int criterion = m_floorCriteria[dataRow];
    // The name is taken from the grid and not from the sheet, because rowIndex() may return -1 and
    // then there is no sheet row to read it from.
    editRow(rowIndex(criterion, stop), criterion, grdKatKontrol->gridModel()->value(dataRow, QStringLiteral("KriterAdi")).toString(), stop);
}

void TFrm_BakimKriterKontrol::editRow(int index, int criterionId, const QString &name, int stop)
{
    // A copy, so the sheet stays untouched while the dialog is open. Without a row the dialog
    // starts from the values of a default-constructed one.
    const Checklist::Row current = index >= 0 ? m_sheet.rows[index] : Checklist::Row{};
    TFrm_BakimKriterKontrolKayit entry(criterionId, name, stop, current.result, current.reasonIds, current.other, this);
    // Cancelling leaves before the append below, so a missing row is not created by merely looking
    // at it.
    if (entry.exec() != QDialog::Accepted)
        return;
    if (index < 0) {
        // a stop the list had no row for
        Checklist::Row r;
        r.groupId = m_floorGroup;
        r.criterionId = criterionId;
        r.criterionName = name;
        r.stop = stop;
        // Appending at the end keeps the existing indexes valid, and m_upperRows depends on them.
        m_sheet.rows.append(r);
        index = int(m_sheet.rows.size()) - 1;
    }
    // Taken only after the append, which may move the rows in memory and would leave an earlier
    // reference dangling.
    Checklist::Row &r = m_sheet.rows[index];
    r.result = entry.chosenResult();
    r.other = entry.otherText();
    r.reasonIds = entry.reasonIds();
    r.reasonText = Checklist::reasonText(r.other, entry.reasonNames());
    // Set on every accepted entry, even when the values came back the same.
    r.changed = true;
    showRow(index);
}

// Updates just the cells of one sheet row instead of refilling the grid. Stop 0 means the upper
// grid, found by sheet index; another stop means the lower grid, found by criterion id, where the
// reasons have no cell.
void TFrm_BakimKriterKontrol::showRow(int index)
{
    const Checklist::Row &r = m_sheet.rows[index];
    if (r.stop == 0) {
        const int dataRow = int(m_upperRows.indexOf(index));
        if (dataRow < 0)
            return;
        GridModel *m = grdGruplar->gridModel();
        // the colour first: the text's change repaints the cell
        m->setValue(dataRow, QStringLiteral("SonucRenk"), Checklist::resultColour(r.result));
        m->setValue(dataRow, QStringLiteral("SonucAck"), Checklist::resultText(r.result));
        m->setValue(dataRow, QStringLiteral("SebepAckList"), r.reasonText);
        return;
    }
    const int dataRow = int(m_floorCriteria.indexOf(r.criterionId));
    if (dataRow < 0)
        return;
    GridModel *m = grdKatKontrol->gridModel();
    m->setValue(dataRow, stopColourField(r.stop), Checklist::resultColour(r.result));
    m->setValue(dataRow, stopField(r.stop), Checklist::resultText(r.result));
}

void TFrm_BakimKriterKontrol::save()
{
    // All rows go along, changed or not. A refusal leaves the window open with the entries intact.
    if (!Checklist::save(*TDataModul::instance(), m_site, m_record, m_year, m_month, m_sheet.rows)) {
        Dialogs::error(QStringLiteral("Bu Ay İle ilgili Değişiklik Yapamazsınız!"));
        return;
    }
    // Needed besides accept(), because open() reports this flag and not the dialog's result code.
    m_saved = true;
    accept();
}

bool TFrm_BakimKriterKontrol::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel over the floor checks moves the current row.
    if (watched == grdKatKontrol->view()->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        QTableView *view = grdKatKontrol->view();
        const int rows = view->model()->rowCount();
        if (rows > 0 && wheel->angleDelta().y() != 0) {
            const QModelIndex at = view->currentIndex();
            // One event moves one row, whatever the size of the delta; a negative delta moves
            // down. With 5 rows and row 4 current, moving down gives qBound(0, 5, 4) = 4, so the
            // selection stops at the end. Without a current row the count starts from 0.
            const int row = qBound(0, (at.isValid() ? at.row() : 0) + (wheel->angleDelta().y() < 0 ? 1 : -1), rows - 1);
            // Keeping the column keeps the same stop current, so a following activation edits that
            // stop. Without a current cell it picks column 1, the name.
            view->setCurrentIndex(view->model()->index(row, at.isValid() ? at.column() : 1));
        }
        // Consumed even if no row moved, so the view does not scroll by itself as well.
        return true;
    }
    return TFrm_Inherited::eventFilter(watched, event);
}
