/*
 * Declares the bulk change window for a given list of customer ids. Boxes and value widgets are
 * public members that come in pairs, and change() reads them into a BulkChange at the moment it is
 * called, without touching the database. The private steps run once in the constructor, except
 * save(), which the button starts.
 */
#pragma once

#include <QList>

#include "frame/ui/TFrm_Inherited.h"

class LookupCombo;
class MoneyEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace CustomerStore {
// A declaration is enough for the return type of change(); code that calls it must include the
// full definition.
struct BulkChange;
}

// Changes chosen values on several customers at once: each value has a box beside it that says
// whether it is written; changing a value ticks its box.
class TFrm_Cari_EditToplu : public TFrm_Inherited
{
    Q_OBJECT
public:
    // Takes over the id list; an empty one is not turned away here, so the caller checks for a
    // selection first.
    explicit TFrm_Cari_EditToplu(QList<int> ids, QWidget *parent = nullptr);

    const QList<int> &ids() const { return m_ids; }
    // The ticked values as the save writes them.
    CustomerStore::BulkChange change() const;

    QLabel *lblSecili = nullptr;
    QCheckBox *chkCadde = nullptr;
    LookupCombo *cmbCadde = nullptr;
    QCheckBox *chkMahalle = nullptr;
    LookupCombo *cmbMahalle = nullptr;
    QCheckBox *chkIlce = nullptr;
    LookupCombo *cmbIlce = nullptr;
    QCheckBox *chkIl = nullptr;
    LookupCombo *cmbIl = nullptr;
    QCheckBox *chkUlke = nullptr;
    LookupCombo *cmbUlke = nullptr;
    QCheckBox *chkRiskLimit1 = nullptr;
    MoneyEdit *edtRiskLimit1 = nullptr;
    QCheckBox *chkRiskLimit2 = nullptr;
    MoneyEdit *edtRiskLimit2 = nullptr;
    QCheckBox *chkSorumluPer = nullptr;
    LookupCombo *cmbSorumluPer = nullptr;
    QCheckBox *chkDoviz = nullptr;
    LookupCombo *cmbDoviz = nullptr;
    QCheckBox *chkFiyatTipi = nullptr;
    QComboBox *cmbFiyatTipi = nullptr;
    QCheckBox *chkTevkifat = nullptr;
    // Holds the value to write, while chkTevkifat only says whether to write it.
    QCheckBox *chkTevkifatDeger = nullptr;
    QCheckBox *chkOran = nullptr;
    QSpinBox *spnOranPay = nullptr;
    QSpinBox *spnOranPayda = nullptr;
    QCheckBox *chkTevMinimum = nullptr;
    QCheckBox *chkTevMinimumDeger = nullptr;
    QCheckBox *chkTevTutar = nullptr;
    MoneyEdit *edtTevTutar = nullptr;
    QCheckBox *chkMobilFatura = nullptr;
    QCheckBox *chkMobilFaturaDeger = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

private:
    void buildFields();
    void connectTicks();
    void fillLists();
    void save();

    // Set in the constructor and passed unchanged to the bulk update.
    QList<int> m_ids;
};
