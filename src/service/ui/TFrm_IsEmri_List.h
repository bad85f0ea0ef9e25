#pragma once

#include <QVariant>

#include <functional>

#include "frame/ui/TFrm_Inherited.h"
#include "service/WorkOrders.h"

class DataGrid;
class DateEdit;
class LookupCombo;
class OverlayPanel;
class QCheckBox;
class QListWidget;
class QMenu;
class QAction;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "İkaz ve İş Emirleri": the warnings, work orders, inspection appointments and planned periodic
// maintenance of the sites under contract, by plan and order date, staff, region, customer, site,
// kind and state, with the technician's progress. Adds, changes and deletes rows, prints the list
// and the job sheets, changes rows in bulk, shifts plan days, opens the monthly planning and copies
// a month's plan to another month.
class TFrm_IsEmri_List : public TFrm_Inherited
{
    Q_OBJECT
public:
    static inline const QString PlanningWindow = QStringLiteral("TFrm_IsEmri_Planlama");
    static inline const QString InspectionWindow = QStringLiteral("TFrm_Akredite_Kontrol_Randevu");

    // Prints the job sheets of the rows and sites (the program's job sheets unless replaced).
    using JobSheetPrinter = std::function<void(QWidget *parent, const QList<int> &orderIds, const QList<int> &siteIds)>;
    static JobSheetPrinter &jobSheetPrinter();

    // argument: a site name (the "Tesis Adı" filter) or QVariantMap{TesisId}; either queries at once.
    explicit TFrm_IsEmri_List(const QVariant &argument = QVariant(), QWidget *parent = nullptr);

    int exec() override;
    void setVisible(bool visible) override;

    DateEdit *dtPlanTarih1 = nullptr;
    DateEdit *dtPlanTarih2 = nullptr;
    DateEdit *dtEmrTarih1 = nullptr;
    DateEdit *dtEmrTarih2 = nullptr;
    LookupCombo *cmbPersonel = nullptr;
    LookupCombo *cmbBolge = nullptr;
    QLineEdit *txtCariKodu = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QLineEdit *txtTesisAdi = nullptr;
    QCheckBox *chkAtanmamis = nullptr;
    QRadioButton *rbTumKayit = nullptr;
    QRadioButton *rbPeriyodik = nullptr;
    QRadioButton *rbIsEmri = nullptr;
    QRadioButton *rbYillik = nullptr;
    LookupCombo *cmbBakimAy = nullptr;
    QRadioButton *rbDurumTum = nullptr;
    QRadioButton *rbYapilacak = nullptr;
    QRadioButton *rbTamamlanan = nullptr;
    QPushButton *btnSorgula = nullptr;

    DataGrid *grdList = nullptr;

    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnBakimFormu = nullptr;
    QPushButton *btnDiger = nullptr;
    QMenu *mnDiger = nullptr;
    QAction *mnTopluDegistir = nullptr;
    QAction *mnPlanlama = nullptr;
    QAction *mnKopyala = nullptr;
    QAction *mnKaydir = nullptr;
    QAction *mnYillikKontrol = nullptr;
    QPushButton *btnKapat = nullptr;

    // "Bakım Plan Kopyalama"
    OverlayPanel *pnlKopyala = nullptr;
    LookupCombo *cmbKaynakAy = nullptr;
    LookupCombo *cmbHedefAy = nullptr;
    LookupCombo *cmbKopyaHazirlayan = nullptr;
    QListWidget *lstKopyaPersonel = nullptr; // "Tümünü Seç" first
    QRadioButton *rbPlanTarihKopyala = nullptr;
    QRadioButton *rbTmmTarihKopyala = nullptr;
    QRadioButton *rbBakimPersonel = nullptr;
    QRadioButton *rbTamamlayanPersonel = nullptr;
    QPushButton *btnKopyala = nullptr;
    QPushButton *btnKopyaVazgec = nullptr;

    // The filters as the inputs hold them.
    WorkOrders::ListFilter filter() const;
    // Runs the query and stands on the row (0: the current one, else the first).
    void search(int selectId = 0);

    // The actions of the buttons and the menu (the rights are checked by the caller).
    void add();
    void change();
    void remove();
    void print();
    void printJobSheets();
    void bulkChange();
    void openPlanning();
    void showCopyPanel();
    void copyPlan();
    void shiftPlanDays();
    void openInspection();

protected:
    void prepareForShow() override;

private:
    QWidget *buildFilters();
    QWidget *buildKindBox();
    QWidget *buildStateBox();
    void buildGrid();
    void buildOtherMenu();
    void buildCopyPanel();
    void connectActions();
    void connectFilters();
    // The selected rows' ids, or the current row's when none is selected.
    QList<int> selectedOrCurrent() const;
    bool mayOpen();

    bool m_ready = false;  // filter changes query once the window is shown
    int m_rightChecked = 0; // 0 not yet, 1 allowed, -1 refused
};
