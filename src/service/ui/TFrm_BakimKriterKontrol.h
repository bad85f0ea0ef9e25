#pragma once

#include <QVariantMap>
#include <QVector>

#include "frame/ui/TFrm_Inherited.h"
#include "service/Checklist.h"

class DataGrid;
class QAction;
class QLabel;
class QPushButton;

// "Bakım Kriter Takibi": the safety checklist of a site for one month, filled in during a
// maintenance or fault visit. The groups' criteria above (grouped, with their results), the
// floor checks below (one column per stop). A double click opens the entry of one item; "Kaydet"
// stores the month's rows and closes the window accepted. A month before the site's latest
// checklist month can be looked at, not saved.
class TFrm_BakimKriterKontrol : public TFrm_Inherited
{
    Q_OBJECT
public:
    TFrm_BakimKriterKontrol(int siteId, int recordId, int year, int month, QWidget *parent = nullptr);
    // From the window catalogue: QVariantMap{TesisId, ArzBkmId, Yil, Ay}; an optional "Ekran" names
    // the screen whose write right the save needs (the maintenance records' by default).
    TFrm_BakimKriterKontrol(const QVariantMap &argument, QWidget *parent = nullptr);

    // Opens the checklist modally; true when it was saved.
    static bool open(QWidget *parent, int siteId, int recordId, int year, int month);

    bool saved() const { return m_saved; }
    const Checklist::Sheet &sheet() const { return m_sheet; }

    QLabel *lblUyari = nullptr;
    DataGrid *grdGruplar = nullptr;
    QPushButton *btnListe = nullptr;
    QAction *actTumunuAc = nullptr;
    QAction *actTumunuKapat = nullptr;
    DataGrid *grdKatKontrol = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // Opens the entry of the upper grid's current criterion, or of the lower grid's current
    // criterion at a stop (1..n).
    void editCriterion();
    void editStop(int stop);
    void save();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void connectActions();
    void load();
    void fillGroups();
    void fillFloorChecks();
    // Opens the entry dialog for a row of the sheet (index -1: a stop without a row yet) and takes
    // the entry over.
    void editRow(int index, int criterionId, const QString &name, int stop);
    void showRow(int index);
    int rowIndex(int criterionId, int stop) const;

    int m_site = 0;
    int m_record = 0;
    int m_year = 0;
    int m_month = 0;
    int m_screen = Checklist::RecordScreen;
    bool m_saved = false;
    Checklist::Sheet m_sheet;
    int m_floorGroup = 0;
    QVector<int> m_upperRows;     // data row of the upper grid -> index in the sheet
    QVector<int> m_floorCriteria; // data row of the lower grid -> criterion id
};
