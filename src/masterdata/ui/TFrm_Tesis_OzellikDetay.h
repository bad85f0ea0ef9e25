#pragma once

#include "frame/ui/TFrm_Inherited.h"
#include "masterdata/SiteFeatures.h"

class LookupCombo;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Tesis Teknik Özellik": a site's value for one criterion, captioned with the group's and the
// criterion's names: the brand (the group's brands), the model (the brand's models), the value (the
// criterion's allowed values, or typed freely when it has none) and, for CE criteria, the serial,
// certificate and notified-body numbers. A brand or model typed that is not listed is offered for
// adding (write right on the definitions screen 15); "Kaydet" needs the write right of the site
// screen 12.
class TFrm_Tesis_OzellikDetay : public TFrm_Inherited
{
    Q_OBJECT
public:
    TFrm_Tesis_OzellikDetay(int siteId, int criterionId, QWidget *parent = nullptr);

    LookupCombo *cmbMarka = nullptr;
    LookupCombo *cmbModel = nullptr;
    QComboBox *cmbDeger = nullptr;  // shown when the criterion has allowed values
    QLineEdit *txtDeger = nullptr;  // shown otherwise
    QGroupBox *grpCE = nullptr;
    QLineEdit *txtSeriNo = nullptr;
    QLineEdit *txtSertifikaNo = nullptr;
    QLineEdit *txtIzlemeNo = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // The row's id once it is saved (0 while nothing was saved).
    int savedId() const { return m_detail.id; }

private:
    void buildForm();
    void load();
    void fillBrands(int selectId);
    void fillModels(int selectId);
    void addBrand(const QString &text);
    void addModel(const QString &text);
    void save();

    SiteFeatures::Criterion m_criterion;
    SiteFeatures::Detail m_detail;
};
