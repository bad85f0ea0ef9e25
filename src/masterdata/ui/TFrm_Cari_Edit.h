#pragma once

#include "frame/ui/TFrm_Inherited.h"
#include "masterdata/CustomerStore.h"

class DataGrid;
class FilesPanel;
class LookupCombo;
class MoneyEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QuickSitesPanel;

// The card of a maintenance customer: address, tax and contact data, currency and price level,
// withholding, risk limits and the e-invoice registration, with the customer's sites and files
// below. Sites can be made in bulk from the card ("Hızlı Tesis Tanımlama").
class TFrm_Cari_Edit : public TFrm_Inherited
{
    Q_OBJECT
    Q_PROPERTY(int customerId READ customerId)
public:
    // Opened windows of other parts of the program (greyed while the program has none).
    static inline const QString SiteWindow = QStringLiteral("TFrm_Tesis_Edit");
    static inline const QString LedgerWindow = QStringLiteral("TFrm_Cari_Hareket_ListCari");
    static inline const QString ContractsWindow = QStringLiteral("TFrm_Sozlesme_Bakim_List");
    // The offer and contract list opens with the view right of its own screen.
    static constexpr int ContractsScreen = 16;

    static inline const QString CodeTakenMessage =
        QStringLiteral("Girmiş olduğunuz Cari Kodu kullanılmaktadır! Kayıt bilgilerini kontrol ediniz.");
    static inline const QString NumberChangedQuestion =
        QStringLiteral("VergiNo veya TC Kimlik Değişti") + QStringLiteral("\n\n")
        + QStringLiteral("Tekrar EFatura Kullanıcısı Kontrolu Yapmak İstiyormusunuz ?");

    // customerId 0: a new customer.
    explicit TFrm_Cari_Edit(int customerId, QWidget *parent = nullptr);

    // The customer as saved (0 while nothing was saved).
    int customerId() const { return m_id; }

    QTabWidget *pgAlt = nullptr;

    // Identity and address
    QLineEdit *txtCariKod = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QPlainTextEdit *memAdres = nullptr;
    LookupCombo *cmbCadde = nullptr;
    LookupCombo *cmbMahalle = nullptr;
    LookupCombo *cmbIlce = nullptr;
    LookupCombo *cmbIl = nullptr;
    LookupCombo *cmbUlke = nullptr;
    QLineEdit *txtPostaKodu = nullptr;
    QPlainTextEdit *memNotlar = nullptr;

    // Tax and contact
    QLineEdit *txtVDaire = nullptr;
    QLineEdit *txtVNo = nullptr;
    QLineEdit *txtYTcKimlik = nullptr;
    QLineEdit *txtYetkili = nullptr;
    QLineEdit *txtYUnvan = nullptr;
    QLineEdit *txtYDepartman = nullptr;
    QLineEdit *txtYEPosta = nullptr;
    QLineEdit *txtYTelefon = nullptr;
    QLineEdit *txtYFaks = nullptr;
    QLineEdit *txtYCep = nullptr;
    QPushButton *btnSMSDiger = nullptr;

    // Trade
    LookupCombo *cmbDoviz = nullptr;
    QComboBox *cmbFiyatTipi = nullptr;
    LookupCombo *cmbSorumluPer = nullptr;
    MoneyEdit *edtRiskLimit1 = nullptr;
    MoneyEdit *edtRiskLimit2 = nullptr;
    QCheckBox *chkMobilFatura = nullptr;
    QCheckBox *chkEFatura = nullptr;
    QPushButton *btnEFaturaKontrol = nullptr;
    QCheckBox *chkTevkifat = nullptr;
    QSpinBox *spnOranPay = nullptr;
    QSpinBox *spnOranPayda = nullptr;
    QCheckBox *chkTevMinimum = nullptr;
    MoneyEdit *edtTevTutar = nullptr;

    // Sites and files
    DataGrid *grdTesis = nullptr;
    QLabel *lblFeshEdilen = nullptr;
    QPushButton *btnTesisEkle = nullptr;
    QPushButton *btnTesisDegistir = nullptr;
    QPushButton *btnTesisSil = nullptr;
    QPushButton *btnHizliTesis = nullptr;
    QPushButton *btnHaritadaGoster = nullptr;
    FilesPanel *pnlDosya = nullptr;

    // Foot
    QPushButton *btnDigerIletisim = nullptr;
    QPushButton *btnCariHareket = nullptr;
    QPushButton *btnCariSozlesme = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // Quick site creation
    QuickSitesPanel *pnlHizliTesis = nullptr;

    // Whether the tax or identity number was changed after the card was marked as an e-invoice user.
    bool numberChanged() const { return m_numberChanged; }

    void reloadSites(int selectId = 0);

protected:
    void showEvent(QShowEvent *event) override;
    void escapePressed() override;

private:
    QWidget *buildCardFields();
    QWidget *buildSitesPage();
    // The buttons at the foot of the card.
    QWidget *buildFoot();
    void connectActions();
    void fillDropDowns();
    void loadCard();
    void showCard(const CustomerStore::Customer &c);
    CustomerStore::Customer cardFromInputs() const;
    void updateButtons();
    void withholdingToggled();
    void minimumToggled();
    void numberEdited();

    // "Kaydet": the question after a number change, the save, and the window closes.
    void saveAndClose();
    // Checks the card in the described order and saves it; throws AbortAction when refused.
    void saveCard();
    [[noreturn]] void refuseCode();
    // A card not saved yet is saved first when the question is answered Yes; true when it has an id.
    bool ensureSaved(const QString &question);

    void showRisk();
    void checkEInvoice();

    void openSite(int siteId, int templateId);
    void addSite();
    void changeSite();
    void removeSite();
    // "Hızlı Tesis Tanımlama": a card not saved yet is saved first, then the panel opens over it.
    void showQuickPanel();

    void openPhones();
    void openSmsNumbers();
    void openLedger();
    void openContracts();
    void showMap();

    int m_id = 0;
    CustomerStore::Customer m_card;
    bool m_loading = false;
    bool m_numberChanged = false;
    bool m_riskShown = false;
    QWidget *m_cardScope = nullptr;
    QWidget *m_foot = nullptr;
};
