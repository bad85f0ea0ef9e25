#pragma once

#include <QVariantMap>

#include "frame/ui/TFrm_Inherited.h"
#include "masterdata/SiteStore.h"

class DataGrid;
class DateEdit;
class FilesPanel;
class LookupCombo;
class MoneyEdit;
class MonthsBox;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class SiteBarcodesPanel;
class SiteFeaturesPanel;

// The card of one lift site ("Tesis Bilgileri"): where it is and what it is, its contract, fees,
// staff, warranty and inspection label, its contact person, its technical features, special fees
// per period, barcodes and files. The site, its barcodes and its fees are saved together.
class TFrm_Tesis_Edit : public TFrm_Inherited
{
    Q_OBJECT
    Q_PROPERTY(int tesisId READ siteId)
public:
    static inline const QString InspectionWindow = QStringLiteral("TFrm_Tesis_Kontrol_List");
    static inline const QString LineBreaks = QStringLiteral("\n\n");

    // siteId 0: a new site of the customer; templateId > 0 offers to copy that site's data.
    TFrm_Tesis_Edit(int siteId, int customerId, int templateId, QWidget *parent = nullptr);
    // The catalogue's argument: QVariantMap{TesisId, CariId, SablonTesisId}.
    static TFrm_Tesis_Edit *fromArgument(const QVariant &argument, QWidget *parent);

    // The site as saved (0 while nothing was saved).
    int siteId() const { return m_id; }

    QTabWidget *pgTesis = nullptr;

    // "Tesis Bilgileri"
    QLineEdit *txtTesisKodu = nullptr;
    QLineEdit *txtProjeKodu = nullptr;
    QLineEdit *txtTesisAdi = nullptr;
    QLineEdit *txtSicilNo = nullptr;
    QLineEdit *txtKimlikNo = nullptr;
    LookupCombo *cmbBolge = nullptr;
    QPlainTextEdit *memAdres = nullptr;
    LookupCombo *cmbCadde = nullptr;
    LookupCombo *cmbMahalle = nullptr;
    LookupCombo *cmbIlce = nullptr;
    LookupCombo *cmbIl = nullptr;
    LookupCombo *cmbUlke = nullptr;
    QLineEdit *txtPostaKodu = nullptr;
    LookupCombo *cmbTesisTip = nullptr;
    LookupCombo *cmbSinif = nullptr;
    LookupCombo *cmbMarka = nullptr;
    LookupCombo *cmbTip = nullptr;
    QSpinBox *spnDaire = nullptr;
    QSpinBox *spnDurak = nullptr;
    QSpinBox *spnKapasite = nullptr;
    QDoubleSpinBox *edtHiz = nullptr;

    QLineEdit *txtSozlesmeNo = nullptr;
    DateEdit *dtSBaslama = nullptr;
    DateEdit *dtSBitis = nullptr;
    QCheckBox *chkDurumBakim = nullptr;
    DateEdit *dtSFesih = nullptr;
    QCheckBox *chkDurumAriza = nullptr;
    QLineEdit *txtDurumArizaAck = nullptr;
    LookupCombo *cmbDoviz = nullptr;
    MoneyEdit *edtBakimUcret = nullptr;
    MoneyEdit *edtBakimUcretKdvli = nullptr;
    MoneyEdit *edtServisUcret = nullptr;
    MoneyEdit *edtServisUcretKdvli = nullptr;
    LookupCombo *cmbBakimPer = nullptr;
    LookupCombo *cmbArizaPer = nullptr;
    QCheckBox *chkGaranti = nullptr;
    DateEdit *dtGarantiTarih = nullptr;
    MonthsBox *grpBakimAylari = nullptr;

    QLineEdit *txtKontrolTarih = nullptr;
    QFrame *pnlEtiket = nullptr;
    QLabel *lblEtiket = nullptr;
    QLineEdit *txtSonrakiKontrol = nullptr;
    QPushButton *btnKontrolRaporlari = nullptr;
    QLineEdit *txtLatitude = nullptr;
    QLineEdit *txtLongitude = nullptr;
    QPushButton *btnKoordinatAyarla = nullptr;

    QLineEdit *txtYTcKimlik = nullptr;
    QLineEdit *txtYetkiliAdi = nullptr;
    QLineEdit *txtYUnvan = nullptr;
    QLineEdit *txtYTelefon = nullptr;
    QLineEdit *txtYCep = nullptr;
    QLineEdit *txtYFax = nullptr;
    QLineEdit *txtYEPosta = nullptr;
    QPlainTextEdit *memAciklama = nullptr;

    // "Teknik Bilgiler"
    QCheckBox *chkAnahtar = nullptr;
    QComboBox *cmbStandart = nullptr;
    QSpinBox *spnMontajYili = nullptr;
    QCheckBox *chkCE = nullptr;
    QLineEdit *txtNoBody = nullptr;
    QLineEdit *txtNoBodyFirma = nullptr;
    QLineEdit *txtSeriNo = nullptr;
    QListWidget *lstDurak = nullptr;
    QLineEdit *txtDurakAdi = nullptr;
    QPushButton *btnDurakEkle = nullptr;
    QPushButton *btnDurakSil = nullptr;
    SiteFeaturesPanel *pnlOzellik = nullptr;

    // "Özel Bakım Ücretleri"
    DataGrid *grdUcret = nullptr;
    DateEdit *dtUcretBaslama = nullptr;
    DateEdit *dtUcretBitis = nullptr;
    MoneyEdit *edtUcret = nullptr;
    QLineEdit *txtUcretAciklama = nullptr;
    QPushButton *btnUcretEkle = nullptr;
    QPushButton *btnUcretSil = nullptr;

    // "Barkodlar", "Dosyalar"
    SiteBarcodesPanel *pnlBarkod = nullptr;
    FilesPanel *pnlDosya = nullptr;

    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // The special fees as the tab holds them (written on save).
    const QList<SiteStore::SpecialFee> &fees() const { return m_fees; }

    // Besides the inputs: barcode and fee rows not written yet.
    bool hasUnsavedChanges() const override;

private:
    QWidget *buildMainPage();
    QWidget *buildTechnicalPage();
    QWidget *buildFeesPage();
    void connectActions();
    void fillDropDowns();
    void load(int templateId);
    void showSite(const SiteStore::Site &s);
    SiteStore::Site siteFromInputs() const;

    void contractToggled();
    void terminationLeft();
    void updateVatViews();
    void showLabel(const QDate &inspected, int label);
    void regionChosen();
    void proposeStaff(LookupCombo *combo, int regionStaff, const QString &currentText, const QString &regionText);
    void regionTyped(const QString &name);

    void addStop();
    void removeStop();
    void pickStop();

    void showFees();
    void addFee();
    void pickFee();
    void removeFee();

    // "Kaydet": checks in order, saves, closes.
    void saveAndClose();
    // Checks and saves; throws AbortAction when refused or stopped.
    void saveSite();
    // A site not saved yet is saved first when the question is answered Yes; true when it has an id.
    bool ensureSaved(const QString &question);
    double coordinate(QLineEdit *edit) const;

    void setCoordinates();
    void openInspections();

    int m_id = 0;
    int m_customerId = 0;
    SiteStore::Site m_loaded;
    QList<SiteStore::SpecialFee> m_fees;
    int m_pickedFee = -1;
    int m_pickedStop = -1;
    bool m_loading = false;
    bool m_feesChanged = false;
    bool m_mapUsed = false;
    bool m_barcodesRequested = false;
    QString m_customerCode;
    QString m_customerTitle;
};
