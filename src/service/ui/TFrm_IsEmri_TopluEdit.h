#pragma once

#include <QList>

#include "frame/ui/TFrm_Inherited.h"

class DateEdit;
class LookupCombo;
class QCheckBox;
class QPushButton;

// "İkaz ve İş Emirleri Toplu Düzenleme": gives the chosen rows one staff member, plan date and/or
// order date; each field counts only while its check box is ticked. Closes with OK after the change.
class TFrm_IsEmri_TopluEdit : public TFrm_Inherited
{
    Q_OBJECT
public:
    TFrm_IsEmri_TopluEdit(const QList<int> &ids, QWidget *parent = nullptr);
    // The catalogue's argument: the ids joined by ",".
    TFrm_IsEmri_TopluEdit(const QString &idText, QWidget *parent);
    static QList<int> idsFromText(const QString &text);

    const QList<int> &ids() const { return m_ids; }

    QCheckBox *chkPersonel = nullptr;
    LookupCombo *cmbPersonel = nullptr;
    QCheckBox *chkPlanTarih = nullptr;
    DateEdit *dtpPlanTarih = nullptr;
    QCheckBox *chkEmrTarih = nullptr;
    DateEdit *dtpEmrTarih = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // "Kaydet": refuses, asks, updates and closes.
    void save();

private:
    QList<int> m_ids;
};
