#pragma once

#include "frame/ui/TFrm_Inherited.h"

class LookupCombo;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// A site of an installation and revision firm: name, contact, numbers, address and currency,
// written to tesis directly. A new site starts with the firm's address.
class TFrm_Cari_MontajTesisEdit : public TFrm_Inherited
{
    Q_OBJECT
public:
    // siteId 0: a new site of the firm customerId.
    TFrm_Cari_MontajTesisEdit(int customerId, int siteId, QWidget *parent = nullptr);

    QLineEdit *txtTesisAdi = nullptr;
    QLineEdit *txtYetkiliAdi = nullptr;
    QLineEdit *txtYTcKimlik = nullptr;
    QLineEdit *txtYTelefon = nullptr;
    QLineEdit *txtYCep = nullptr;
    QLineEdit *txtYFax = nullptr;
    QLineEdit *txtYEPosta = nullptr;
    QPlainTextEdit *memAdres = nullptr;
    LookupCombo *cmbMahalle = nullptr;
    LookupCombo *cmbIl = nullptr;
    LookupCombo *cmbIlce = nullptr;
    LookupCombo *cmbDoviz = nullptr;
    QPlainTextEdit *memAciklama = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // The site's id once it is saved (0 while nothing was saved).
    int siteId() const { return m_siteId; }

private:
    void buildForm();
    void load();
    void fillDistricts();
    void save();

    int m_customerId;
    int m_siteId;
};
