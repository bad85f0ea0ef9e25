#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class FilesPanel;
class LookupCombo;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace CustomerCardSave {
struct Inputs;
}

// "Montaj & Revizyon Tesis Bilgileri": the card of one installation and revision firm (CariTip 2)
// with its own sites and attached files. The card is written through the shared customer save;
// values the window does not hold keep what the card has (a new firm gets the base currency).
// Closing the card of a saved firm without any site offers to make one from the firm's card.
class TFrm_Cari_MontajEdit : public TFrm_Inherited
{
    Q_OBJECT
    Q_PROPERTY(int customerId READ customerId)
public:
    // customerId 0: a new firm.
    explicit TFrm_Cari_MontajEdit(int customerId, QWidget *parent = nullptr);

    static inline const QString CodeInUseMessage =
        QStringLiteral("Girmiş olduğunuz Cari Kodu kullanılmaktadır! Kayıt bilgilerini kontrol ediniz.");
    static inline const QString NoSiteQuestion = QStringLiteral("Montaj firması için tesis tanımlanmamış! ") + QStringLiteral("\n\n")
        + QStringLiteral("Firma bilgilerini kullanarak otomatik tesis tanımlamak ister misiniz?");

    QLineEdit *txtCariKod = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QPlainTextEdit *memAdres = nullptr;
    LookupCombo *cmbMahalle = nullptr;
    LookupCombo *cmbIl = nullptr;
    LookupCombo *cmbIlce = nullptr;
    QLineEdit *txtVDaire = nullptr;
    QLineEdit *txtVNo = nullptr;
    QComboBox *cmbFiyatTipi = nullptr;
    QLineEdit *txtYetkili = nullptr;
    QLineEdit *txtYUnvan = nullptr;
    QLineEdit *txtYDepartman = nullptr;
    QLineEdit *txtYTcKimlik = nullptr;
    QLineEdit *txtYEPosta = nullptr;
    QLineEdit *txtYTelefon = nullptr;
    QLineEdit *txtYFaks = nullptr;
    QLineEdit *txtYCep = nullptr;
    QPlainTextEdit *memNotlar = nullptr;
    QTabWidget *tabDetay = nullptr;
    DataGrid *grdTesis = nullptr;
    QPushButton *btnTesisEkle = nullptr;
    QPushButton *btnTesisDegistir = nullptr;
    QPushButton *btnTesisSil = nullptr;
    FilesPanel *pnlDosya = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // The firm's id once it is saved (0 while nothing was saved).
    int customerId() const { return m_id; }

protected:
    // After the unsaved-changes question: a saved firm without sites is offered one.
    bool mayClose(int result) override;

private:
    void buildCard();
    QWidget *buildSites();
    void connectActions();
    void load();
    void fillDistricts();
    // The inputs the firm card shares with the supplier card (CustomerCardSave).
    CustomerCardSave::Inputs inputs() const;
    void reloadSites(int selectId = 0);
    // Checks and writes the card; false when the user stopped it or the code is in use.
    bool store();
    // Before a site or a file is added to a firm not saved yet: asks the question, saves on Yes.
    bool ensureSaved(const QString &question);
    void editSite(int siteId);
    void removeSite();
    // The site question on closing; false when the window stays open.
    bool offerFirstSite();

    int m_id;
};
