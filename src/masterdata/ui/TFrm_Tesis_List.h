#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class DateEdit;
class LookupCombo;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

// The lift sites of the maintenance customers ("Asansör ( Tesis ) Listesi"): filters on the site,
// its customer, staff, contract dates and position, the inspection label with the days left to
// the next inspection, the customer's balance; bulk changes, barcodes, fitted parts and the
// service history of a site. Opened as a picker it hands the chosen site back (property tesisId).
class TFrm_Tesis_List : public TFrm_Inherited
{
    Q_OBJECT
    Q_PROPERTY(int tesisId READ siteId)
public:
    static inline const QString SiteWindow = QStringLiteral("TFrm_Tesis_Edit");
    static inline const QString WorkOrdersWindow = QStringLiteral("TFrm_IkazEmir_List");

    explicit TFrm_Tesis_List(bool picker = false, QWidget *parent = nullptr);

    // The site handed back by a picker (0 when none was chosen).
    int siteId() const { return m_chosen; }

    QLineEdit *txtTesisAdi = nullptr;
    LookupCombo *cmbBolge = nullptr;
    QLineEdit *txtCariKod = nullptr;
    QLineEdit *txtUnvani = nullptr;
    LookupCombo *cmbSinif = nullptr;
    LookupCombo *cmbTip = nullptr;
    QLineEdit *txtKodlar = nullptr;
    QComboBox *cmbDurum = nullptr;
    DateEdit *dtBaslamaIlk = nullptr;
    DateEdit *dtBaslamaSon = nullptr;
    DateEdit *dtBitisIlk = nullptr;
    DateEdit *dtBitisSon = nullptr;
    DateEdit *dtFesihIlk = nullptr;
    DateEdit *dtFesihSon = nullptr;
    LookupCombo *cmbBakimPer = nullptr;
    LookupCombo *cmbArizaPer = nullptr;
    QLineEdit *txtYetkili = nullptr;
    QComboBox *cmbKoordinat = nullptr;
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;

    DataGrid *grdList = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnBarkodList = nullptr;
    QPushButton *btnHarita = nullptr;
    QPushButton *btnDiger = nullptr;
    QMenu *mnDiger = nullptr;
    QAction *mnTopluGuncelle = nullptr;
    QAction *mnIkazEmir = nullptr;
    QAction *mnTakilanMalzeme = nullptr;
    QAction *mnArizaBakim = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnKapat = nullptr;

    void search(int selectId = 0);

protected:
    void prepareForShow() override;

private:
    QLayout *buildFilters();
    void buildList();
    void connectActions();
    void change();
    void bulkUpdate();
    void openBarcodes();
    void openAllSitesMap();

    bool m_picker = false;
    int m_chosen = 0;
};
