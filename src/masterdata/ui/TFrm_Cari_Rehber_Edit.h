#pragma once

#include "frame/ui/TFrm_Inherited.h"
#include "masterdata/CustomerStore.h"

class LookupCombo;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// A phone-book card: the contact fields of a customer of any kind, or a contact of its own (kind 4).
// The card is loaded whole and only the fields shown here change, so what other windows keep on a
// customer (risk limits, withholding, currency, e-invoice registration) stays as it was.
class TFrm_Cari_Rehber_Edit : public TFrm_Inherited
{
    Q_OBJECT
    Q_PROPERTY(int customerId READ customerId)
public:
    // customerId 0: a new contact.
    explicit TFrm_Cari_Rehber_Edit(int customerId, QWidget *parent = nullptr);

    // The id saved (0 while nothing was).
    int customerId() const { return m_savedId; }

    QLineEdit *txtCariKod = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QLineEdit *txtYetkili = nullptr;
    QLineEdit *txtYUnvan = nullptr;
    QLineEdit *txtYDepartman = nullptr;
    QLineEdit *txtYTcKimlik = nullptr;
    QPlainTextEdit *memAdres = nullptr;
    LookupCombo *cmbIl = nullptr;
    LookupCombo *cmbIlce = nullptr;
    QLineEdit *txtYEPosta = nullptr;
    QLineEdit *txtYTelefon = nullptr;
    QLineEdit *txtYFaks = nullptr;
    QLineEdit *txtYCep = nullptr;
    QLineEdit *txtVDaire = nullptr;
    QLineEdit *txtVNo = nullptr;
    QPlainTextEdit *memNotlar = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnVazgec = nullptr;

private:
    void buildFields();
    void load(int id);
    void fillDistricts();
    void save();

    CustomerStore::Customer m_card;
    int m_savedId = 0;
};
