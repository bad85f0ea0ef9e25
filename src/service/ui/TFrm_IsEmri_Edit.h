#pragma once

#include <QVariant>

#include "frame/ui/TFrm_Inherited.h"
#include "service/WorkOrders.h"

class DateEdit;
class LookupCombo;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// "İkaz ve İş Emri Bilgileri": one warning, work order, inspection appointment, part request or
// planned periodic maintenance of a site: the site, the staff member and the preparer, the kind with
// its month or warning switches, the plan, order and completion dates and the description; for a
// row attached to a service record its form and voucher number.
class TFrm_IsEmri_Edit : public TFrm_Inherited
{
    Q_OBJECT
    Q_PROPERTY(int savedId READ savedId)
public:
    // id 0: a new row.
    explicit TFrm_IsEmri_Edit(int id, QWidget *parent = nullptr);
    // The catalogue's argument: the id.
    TFrm_IsEmri_Edit(const QVariant &argument, QWidget *parent);

    // Opens the window modally; the saved row's id, or 0 when nothing was saved.
    static int open(QWidget *parent, int id);

    int savedId() const { return m_savedId; }
    int orderId() const { return m_id; }

    QPushButton *btnTesisAra = nullptr;
    QLineEdit *txtCariKod = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QLineEdit *txtTesisKodu = nullptr;
    QLineEdit *txtTesisAdi = nullptr;
    DateEdit *dtpTarih = nullptr;
    DateEdit *dtpEmrTarih = nullptr;
    LookupCombo *cmbPersonel = nullptr;
    LookupCombo *cmbHazirlayan = nullptr;
    QLineEdit *txtIlgili = nullptr;
    QGroupBox *grpTip = nullptr;
    QRadioButton *rbIsEmri = nullptr;
    QRadioButton *rbPeriyodik = nullptr;
    QRadioButton *rbUyar = nullptr;
    QRadioButton *rbYillik = nullptr;
    QRadioButton *rbParcaTalep = nullptr;
    LookupCombo *cmbBakimAy = nullptr;
    QCheckBox *chkBakim = nullptr;
    QCheckBox *chkAriza = nullptr;
    DateEdit *dtpPlanTarih = nullptr;
    DateEdit *dtpTmmTarih = nullptr;
    QPlainTextEdit *memAciklama = nullptr;
    QGroupBox *pnlForm = nullptr;
    QLineEdit *txtFormTip = nullptr;
    QLineEdit *txtFisNo = nullptr;
    QPushButton *btnDigerPersonel = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // Shows the site as chosen in the site search.
    void chooseSite(int siteId);
    // "Kaydet": refuses, or saves and closes.
    void save();

private:
    QWidget *buildSiteBox();
    QWidget *buildOrderBox();
    QGroupBox *buildKindBox();
    void connectActions();
    void loadNew();
    void loadOrder(int id);
    // Enables the inputs of the chosen kind and presets their values.
    void kindChosen();
    void monthChosen();
    void searchSite();
    void otherStaff();
    WorkOrders::Order orderFromInputs() const;
    QWidget *fieldOf(WorkOrders::Field field) const;

    int m_id = 0;
    int m_siteId = 0;
    int m_savedId = 0;
    bool m_loading = false;
    bool m_descriptionTyped = false; // the user wrote the description (a month no longer writes it)
};
