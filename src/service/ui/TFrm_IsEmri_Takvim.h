#pragma once

#include <QDate>
#include <QVariantMap>

#include "frame/ui/TFrm_Inherited.h"
#include "service/WorkCalendar.h"

class DataGrid;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

// "Tatil Günleri Belirleme": the working days and holidays of the maintenance technicians for one
// month. The staff list on the left, the month grid of the current staff member on the right (a
// future day toggles by a click), the counters below; "Kaydet" stores the shown month for the
// current staff member or copies it to every listed one.
class TFrm_IsEmri_Takvim : public TFrm_Inherited
{
    Q_OBJECT
public:
    // A year of 2010 or less opens the current year, month 0 the current month, staff 0 all the
    // listed staff.
    TFrm_IsEmri_Takvim(int year, int month, int staffId, QWidget *parent = nullptr);
    // The catalogue's form: QVariantMap{Yil, Ay, PerId}.
    explicit TFrm_IsEmri_Takvim(const QVariantMap &arguments, QWidget *parent = nullptr);

    QSpinBox *spnBakimYil = nullptr;
    QComboBox *cmbBakimAy = nullptr;
    DataGrid *grdPersonel = nullptr;
    QTableWidget *grdTakvim = nullptr;
    QLabel *lblToplamGun = nullptr;
    QLabel *lblIsGunu = nullptr;
    QLabel *lblTatil = nullptr;
    QLabel *lblGecmis = nullptr;
    QRadioButton *rbTumPersonel = nullptr;
    QRadioButton *rbSeciliPersonel = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    const WorkCalendar::Month &month() const { return m_month; }
    int currentStaff() const;
    // Clicks the grid cell of a day of the month (what a mouse click does).
    void clickDay(int day);

private:
    void buildTop();
    void buildStaffList();
    void buildMonthGrid();
    void connectActions();
    // Reads the staff list for the year and month, standing on the staff member (0: the first).
    void reloadStaff(int staffId = 0);
    // Shows the current staff member's month.
    void showMonth();
    void paintMonth();
    void cellClicked(int row, int column);
    void save();

    int m_staffId = 0;
    WorkCalendar::Month m_month;
};
