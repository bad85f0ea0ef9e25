#pragma once

#include <QList>

#include <functional>

#include "frame/ui/TFrm_Inherited.h"
#include "masterdata/SiteStore.h"

class DateEdit;
class LookupCombo;
class MoneyEdit;
class MonthsBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Bulk change of the selected sites: each value has its own box, and only the ticked values are
// written, in one update over the sites.
class TFrm_Tesis_EditToplu : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Tesis_EditToplu(QList<int> ids, QWidget *parent = nullptr);

    const QList<int> &ids() const { return m_ids; }

    QLabel *lblSecili = nullptr;
    QCheckBox *chkBolge = nullptr;
    LookupCombo *cmbBolge = nullptr;
    QCheckBox *chkTip = nullptr;
    LookupCombo *cmbTip = nullptr;
    QCheckBox *chkProjeKodu = nullptr;
    QLineEdit *txtProjeKodu = nullptr;
    QCheckBox *chkSozlesmeNo = nullptr;
    QLineEdit *txtSozlesmeNo = nullptr;
    QCheckBox *chkSBaslama = nullptr;
    DateEdit *dtSBaslama = nullptr;
    QCheckBox *chkSBitis = nullptr;
    DateEdit *dtSBitis = nullptr;
    QCheckBox *chkSFesih = nullptr;
    DateEdit *dtSFesih = nullptr;
    QCheckBox *chkDoviz = nullptr;
    LookupCombo *cmbDoviz = nullptr;
    QCheckBox *chkBakimUcret = nullptr;
    MoneyEdit *edtBakimUcret = nullptr;
    QCheckBox *chkBakimPer = nullptr;
    LookupCombo *cmbBakimPer = nullptr;
    QCheckBox *chkBakimDurum = nullptr;
    QComboBox *cmbBakimDurum = nullptr;
    QCheckBox *chkBakimDurumAck = nullptr;
    QLineEdit *txtBakimDurumAck = nullptr;
    QCheckBox *chkArizaUcret = nullptr;
    MoneyEdit *edtArizaUcret = nullptr;
    QCheckBox *chkArizaPer = nullptr;
    LookupCombo *cmbArizaPer = nullptr;
    QCheckBox *chkArizaDurum = nullptr;
    QComboBox *cmbArizaDurum = nullptr;
    QCheckBox *chkArizaDurumAck = nullptr;
    QLineEdit *txtArizaDurumAck = nullptr;
    QCheckBox *chkBakimAylari = nullptr;
    MonthsBox *grpBakimAylari = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // The ticked values as the save writes them; throws AbortAction (after the value's message)
    // when a ticked value is missing.
    QList<SiteStore::BulkValue> values(QStringList *names) const;

private:
    // One changeable value: its box, input, name in the question, column, and its value (invalid
    // when missing).
    struct Entry
    {
        QCheckBox *tick;
        QWidget *input;
        QString name;
        QString column;
        QString missing;
        std::function<QVariant()> value;
    };
    void save();

    QList<int> m_ids;
    QList<Entry> m_entries;
};
