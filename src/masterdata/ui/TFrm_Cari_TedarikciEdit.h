#pragma once

#include "frame/ui/TFrm_Inherited.h"

class FilesPanel;
class LookupCombo;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace CustomerCardSave {
struct Inputs;
}

// "Tedarikçi Bilgileri": the card of one supplier (CariTip 3) with its attached files. The card is
// written through the shared customer save; values the window does not hold keep what the card has
// (a new supplier gets the base currency and nothing else).
class TFrm_Cari_TedarikciEdit : public TFrm_Inherited
{
    Q_OBJECT
    Q_PROPERTY(int customerId READ customerId)
public:
    // customerId 0: a new supplier.
    explicit TFrm_Cari_TedarikciEdit(int customerId, QWidget *parent = nullptr);

    static inline const QString CodeInUseMessage =
        QStringLiteral("Girmiş olduğunuz Tedarikçi Kodu kullanılmaktadır! Kayıt bilgilerini kontrol ediniz.");

    QLineEdit *txtCariKod = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QPlainTextEdit *memAdres = nullptr;
    LookupCombo *cmbIl = nullptr;
    LookupCombo *cmbIlce = nullptr;
    QLineEdit *txtVDaire = nullptr;
    QLineEdit *txtVNo = nullptr;
    QLineEdit *txtYetkili = nullptr;
    QLineEdit *txtYUnvan = nullptr;
    QLineEdit *txtYDepartman = nullptr;
    QLineEdit *txtYTcKimlik = nullptr;
    QLineEdit *txtYEPosta = nullptr;
    QLineEdit *txtYTelefon = nullptr;
    QLineEdit *txtYFaks = nullptr;
    QLineEdit *txtYCep = nullptr;
    QPlainTextEdit *memNotlar = nullptr;
    FilesPanel *pnlDosya = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // The supplier's id once it is saved (0 while nothing was saved).
    int customerId() const { return m_id; }

private:
    void buildCard();
    void connectActions();
    void load();
    // Refills the districts of the chosen province, keeping the chosen district where it still is.
    void fillDistricts();
    // The inputs the supplier card shares with the installation-firm card (CustomerCardSave).
    CustomerCardSave::Inputs inputs() const;
    // Checks and writes the card; false when the user stopped it or the code is in use.
    bool store();
    // Before a file is added to a supplier not saved yet.
    bool ensureSaved();

    int m_id;
};
