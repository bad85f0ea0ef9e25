/*
 * Lets the user mark working days and holidays for one month and store them for one staff member
 * or the whole list. The year, the month and the current row of the staff list select what is read
 * into m_month, and the grid and the counters are painted from that object alone. A click changes
 * m_month in memory and repaints, and the database is written when save hands the same object
 * over. A change of year or month goes through reloadStaff, which ends in showMonth and then
 * paintMonth, while a change of row enters at showMonth.
 */
#include "service/ui/TFrm_IsEmri_Takvim.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/TextHelpers.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"

namespace {

using WorkCalendar::StaffKeyField;

const QColor PastColour(0xC0, 0xC0, 0xC0);      // silver
const QColor HolidayColour(0xFF, 0x00, 0x00);   // red, yellow text
const QColor OtherMonthColour(0xEE, 0xEE, 0xEE); // days of the neighbour months, gray text

// Monday comes first because entry i heads grid column i + 1, the column in which paintMonth puts
// day i of a week. Another order here would put the wrong names over the dates.
const QStringList DayNames{QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"),
                           QStringLiteral("Perşembe"), QStringLiteral("Cuma"), QStringLiteral("Cumartesi"),
                           QStringLiteral("Pazar")};

QLabel *counter(const QString &name)
{
    auto *l = new QLabel;
    l->setObjectName(name);
    l->setMinimumWidth(40);
    l->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    return l;
}

} // namespace

// The builders run first because the layouts below take the widgets they create. The signals are
// connected after year and month have their opening values, so the single reloadStaff at the end
// does the first read with both in place.
TFrm_IsEmri_Takvim::TFrm_IsEmri_Takvim(int year, int month, int staffId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_staffId(staffId)
{
    setObjectName(QStringLiteral("Frm_IsEmri_Takvim"));
    setRightsScreen(WorkCalendar::Screen);
    setWindowTitle(QStringLiteral("Tatil Günleri Belirleme"));
    const QDate today = QDate::currentDate();

    buildTop();
    buildStaffList();
    buildMonthGrid();

    lblToplamGun = counter(QStringLiteral("lblToplamGun"));
    lblIsGunu = counter(QStringLiteral("lblIsGunu"));
    lblTatil = counter(QStringLiteral("lblTatil"));
    lblGecmis = counter(QStringLiteral("lblGecmis"));
    auto *counters = new QHBoxLayout;
    counters->addWidget(Form::caption(QStringLiteral("Toplam Gün"), lblToplamGun, QStringLiteral("lblToplamGunBaslik")));
    counters->addWidget(lblToplamGun);
    counters->addWidget(Form::caption(QStringLiteral("İş Günü"), lblIsGunu, QStringLiteral("lblIsGunuBaslik")));
    counters->addWidget(lblIsGunu);
    counters->addWidget(Form::caption(QStringLiteral("Tatil "), lblTatil, QStringLiteral("lblTatilBaslik")));
    counters->addWidget(lblTatil);
    counters->addWidget(Form::caption(QStringLiteral("Geçmiş"), lblGecmis, QStringLiteral("lblGecmisBaslik")));
    counters->addWidget(lblGecmis);
    counters->addStretch(1);

    // The opening choice follows staffId: a positive one preselects saving for the current staff
    // member, while 0 preselects saving for the whole list. The user can still switch before
    // saving.
    rbTumPersonel = new QRadioButton(QStringLiteral("Tüm Personel İçin Uygula"));
    rbTumPersonel->setObjectName(QStringLiteral("rbTumPersonel"));
    rbSeciliPersonel = new QRadioButton(QStringLiteral("Seçili Personel İçin Uygula"));
    rbSeciliPersonel->setObjectName(QStringLiteral("rbSeciliPersonel"));
    (staffId > 0 ? rbSeciliPersonel : rbTumPersonel)->setChecked(true);
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *right = new QVBoxLayout;
    right->addWidget(grdTakvim, 1);
    right->addLayout(counters);
    auto *body = new QHBoxLayout;
    grdPersonel->setMinimumWidth(220);
    body->addWidget(grdPersonel, 2);
    body->addLayout(right, 6);

    auto *top = new QHBoxLayout;
    top->addWidget(Form::caption(QStringLiteral("Bakım Yılı"), spnBakimYil, QStringLiteral("lblBakimYil")));
    top->addWidget(spnBakimYil);
    top->addSpacing(16);
    top->addWidget(Form::caption(QStringLiteral("Bakım Ay "), cmbBakimAy, QStringLiteral("lblBakimAy")));
    top->addWidget(cmbBakimAy);
    top->addStretch(1);

    auto *root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(body, 1);
    root->addLayout(Form::buttonRow({rbTumPersonel, rbSeciliPersonel}, {btnKaydet, btnKapat}));
    resize(1280, 600);

    {
        // The combo box counts from 0 and the month from 1, so March, month 3, is index 2.
        const QSignalBlocker b1(spnBakimYil), b2(cmbBakimAy);
        spnBakimYil->setValue(WorkCalendar::openingYear(year, today));
        cmbBakimAy->setCurrentIndex(WorkCalendar::openingMonth(month, today) - 1);
    }
    connectActions();
    reloadStaff(staffId);
}

// A missing or non-numeric argument becomes 0 through toInt, and 0 is the value that means the
// current year, the current month or all the listed staff.
TFrm_IsEmri_Takvim::TFrm_IsEmri_Takvim(const QVariantMap &arguments, QWidget *parent)
    : TFrm_IsEmri_Takvim(arguments.value(QStringLiteral("Yil")).toInt(), arguments.value(QStringLiteral("Ay")).toInt(),
                         arguments.value(QStringLiteral("PerId")).toInt(), parent)
{
}

void TFrm_IsEmri_Takvim::buildTop()
{
    spnBakimYil = new QSpinBox;
    spnBakimYil->setObjectName(QStringLiteral("spnBakimYil"));
    spnBakimYil->setRange(2011, 2100);
    cmbBakimAy = new QComboBox;
    cmbBakimAy->setObjectName(QStringLiteral("cmbBakimAy"));
    // The month number is kept as item data, so readers take 1 to 12 from currentData and need not
    // convert the index.
    for (int m = 1; m <= 12; ++m)
        cmbBakimAy->addItem(TextHelpers::monthNameMixed(m), m);
}

void TFrm_IsEmri_Takvim::buildStaffList()
{
    grdPersonel = new DataGrid(this);
    grdPersonel->setObjectName(QStringLiteral("grdPersonel"));
    // The key column carries the staff id by which rows are found again after a reload and from
    // which save collects its targets, so it has to stay in the column list.
    grdPersonel->setColumns({Form::column(StaffKeyField, QStringLiteral("Id"), -1, false),
                             Form::column(QStringLiteral("AdiSoyadi"), QStringLiteral("Personel"), 170),
                             Form::column(QStringLiteral("Takvim"), QStringLiteral("Takvim"), 70)});
    grdPersonel->installPopup(QStringLiteral("IsEmri_Takvim_Personel"));
}

// Column 0 holds the week title and columns 1 to 7 the days. Editing, selection and focus are
// switched off because a day changes through cellClicked alone, which keeps m_month and the
// display in step.
void TFrm_IsEmri_Takvim::buildMonthGrid()
{
    grdTakvim = new QTableWidget(this);
    grdTakvim->setObjectName(QStringLiteral("grdTakvim"));
    grdTakvim->setColumnCount(8);
    QStringList captions{QStringLiteral("Hafta/Gün")};
    captions << DayNames;
    grdTakvim->setHorizontalHeaderLabels(captions);
    grdTakvim->verticalHeader()->hide();
    grdTakvim->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Must follow the call above, which sets the mode of all the columns and would otherwise
    // stretch the title column too. It also needs the column count to be set already, since it
    // addresses an existing section.
    grdTakvim->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    grdTakvim->horizontalHeader()->setMinimumSectionSize(40);
    grdTakvim->setColumnWidth(0, 90);
    grdTakvim->setWordWrap(false);
    grdTakvim->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdTakvim->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTakvim->setSelectionMode(QAbstractItemView::NoSelection);
    grdTakvim->setFocusPolicy(Qt::NoFocus);
}

void TFrm_IsEmri_Takvim::connectActions()
{
    // The staff source depends on year and month, so the list is read again and not just the month
    // grid. The current id is taken before the reload so that the same person can be found
    // afterwards.
    Action::connect(spnBakimYil, &QSpinBox::valueChanged, this, [this] { reloadStaff(currentStaff()); });
    Action::connect(cmbBakimAy, &QComboBox::currentIndexChanged, this, [this] { reloadStaff(currentStaff()); });
    Action::connect(grdPersonel, &DataGrid::currentRowChanged, this, [this] { showMonth(); });
    QObject::connect(grdTakvim, &QTableWidget::cellClicked, this, [this](int row, int column) {
        Action::run([=] { cellClicked(row, column); });
    });
    Action::connect(btnKaydet, &QPushButton::clicked, this, Action::Needs{WorkCalendar::Screen, Rights::Write}, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives 0 when no row is current. reloadStaff takes that as a request for the first row, and
// showMonth as a month without stored days.
int TFrm_IsEmri_Takvim::currentStaff() const
{
    return grdPersonel->currentRowIndex() >= 0 ? grdPersonel->currentValue(StaffKeyField).toInt() : 0;
}

// The parameter only chooses the row to stand on. Which staff the list contains is decided by
// m_staffId, fixed at construction, together with the year and month.
void TFrm_IsEmri_Takvim::reloadStaff(int staffId)
{
    const int year = spnBakimYil->value();
    const int month = cmbBakimAy->currentData().toInt();
    {
        // Filling the list and moving its row would otherwise fire currentRowChanged and run
        // showMonth on passing rows. The block ends before the one explicit showMonth below.
        const QSignalBlocker block(grdPersonel);
        grdPersonel->setSource(WorkCalendar::staffSource(year, month, m_staffId));
        grdPersonel->reload();
        // Falls back to the first row when no id is given or the id is no longer listed: if 7 is
        // asked for and the new month's list lacks it, row 0 becomes current. An empty list has no
        // first key, so an invalid value is passed.
        if (staffId <= 0 || !grdPersonel->selectWhere(StaffKeyField, staffId))
            grdPersonel->selectWhere(StaffKeyField, grdPersonel->gridModel()->dataRowCount() > 0
                                                        ? grdPersonel->gridModel()->value(0, StaffKeyField)
                                                        : QVariant());
    }
    showMonth();
}

// Replaces m_month completely, so clicks not yet saved are dropped when the row, year or month
// changes. Without a staff member the month is still built, from an empty map, and the grid shows
// its dates.
void TFrm_IsEmri_Takvim::showMonth()
{
    const int year = spnBakimYil->value();
    const int month = cmbBakimAy->currentData().toInt();
    const int staff = currentStaff();
    const QMap<int, int> days = staff > 0 ? WorkCalendar::stored(*TDataModul::instance(), staff, year, month) : QMap<int, int>();
    m_month = WorkCalendar::build(year, month, days, QDate::currentDate());
    paintMonth();
}

// Rebuilds every cell from m_month, so it can be called after any change to it. clearContents
// deletes the old items, and setItem hands the new ones over to the table.
void TFrm_IsEmri_Takvim::paintMonth()
{
    grdTakvim->clearContents();
    grdTakvim->setRowCount(int(m_month.weeks.size()));
    for (int row = 0; row < m_month.weeks.size(); ++row) {
        // weekNumbers runs parallel to weeks: the entry at an index titles the week at the same
        // index.
        auto *title = new QTableWidgetItem(WorkCalendar::weekTitle(m_month.weekNumbers.at(row)));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        grdTakvim->setItem(row, 0, title);
        const QList<WorkCalendar::Day> &week = m_month.weeks.at(row);
        for (int i = 0; i < week.size(); ++i) {
            const WorkCalendar::Day &d = week.at(i);
            auto *cell = new QTableWidgetItem(QString::number(d.date.day()));
            cell->setTextAlignment(Qt::AlignCenter);
            QFont f = cell->font();
            f.setPointSizeF(f.pointSizeF() * 1.3);
            f.setBold(d.inMonth);
            cell->setFont(f);
            // Tested before the state, so a day of a neighbour month stays gray whatever state it
            // carries.
            if (!d.inMonth) {
                cell->setBackground(OtherMonthColour);
                cell->setForeground(QColor(0x80, 0x80, 0x80));
            } else if (d.state == WorkCalendar::Past) {
                cell->setBackground(PastColour);
                cell->setForeground(Qt::black);
            } else if (d.state == WorkCalendar::Holiday) {
                cell->setBackground(HolidayColour);
                cell->setForeground(QColor(0xFF, 0xFF, 0x00));
            } else {
                cell->setBackground(Qt::white);
                cell->setForeground(Qt::blue);
            }
            grdTakvim->setItem(row, i + 1, cell);
        }
    }
    // The counters are taken from m_month and not from the database, so they follow clicks before
    // anything is saved.
    lblToplamGun->setText(QString::number(m_month.dayCount()));
    lblIsGunu->setText(QString::number(m_month.count(WorkCalendar::Working)));
    lblTatil->setText(QString::number(m_month.count(WorkCalendar::Holiday)));
    lblGecmis->setText(QString::number(m_month.count(WorkCalendar::Past)));
}

// Clicks on the week title in column 0 are ignored. Column 3, Çarşamba, reads index 2 of the week.
// The grid is repainted only if toggle reports a change, and days of neighbour months never reach
// toggle.
void TFrm_IsEmri_Takvim::cellClicked(int row, int column)
{
    if (row < 0 || row >= m_month.weeks.size() || column < 1 || column > 7)
        return;
    const WorkCalendar::Day &d = m_month.weeks.at(row).at(column - 1);
    if (d.inMonth && m_month.toggle(d.date.day()))
        paintMonth();
}

void TFrm_IsEmri_Takvim::clickDay(int day)
{
    for (int row = 0; row < m_month.weeks.size(); ++row)
        for (int i = 0; i < 7; ++i) {
            const WorkCalendar::Day &d = m_month.weeks.at(row).at(i);
            // The day number alone is not enough, because a first row that begins with the 30th of
            // the previous month would match 30 too early. A day the month does not have, such as
            // 31 in June, matches nothing and the call has no effect.
            if (d.inMonth && d.date.day() == day) {
                cellClicked(row, i + 1);
                return;
            }
        }
}

// Writes the month as shown, including unsaved clicks, to the chosen staff. For the whole list the
// ids come from the grid's rows, and the current person's month is copied to all of them. With no
// one to save for, it returns without writing or showing a message.
void TFrm_IsEmri_Takvim::save()
{
    const bool all = rbTumPersonel->isChecked();
    QList<int> staff;
    if (all) {
        for (int r = 0; r < grdPersonel->gridModel()->dataRowCount(); ++r)
            staff << grdPersonel->gridModel()->value(r, StaffKeyField).toInt();
    } else if (currentStaff() > 0) {
        staff << currentStaff();
    }
    if (staff.isEmpty())
        return;
    WorkCalendar::save(*TDataModul::instance(), staff, m_month, QDate::currentDate());
    Dialogs::info(WorkCalendar::savedText(all));
    // Reads the list and the month back from the database after the write, staying on the same
    // person.
    reloadStaff(currentStaff());
}
