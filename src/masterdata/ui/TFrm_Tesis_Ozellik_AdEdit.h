#pragma once

#include "frame/ui/TFrm_Inherited.h"
#include "masterdata/SiteFeatures.h"

class QLineEdit;
class QPushButton;

// The name of a feature group, brand or model: one field, saved through its _iu function. A brand
// belongs to a group and a model to a brand; the parent is shown, not changed.
class TFrm_Tesis_Ozellik_AdEdit : public TFrm_Inherited
{
    Q_OBJECT
public:
    // level: Group, Brand or Model. id 0: a new row under parentId (groups: none).
    TFrm_Tesis_Ozellik_AdEdit(SiteFeatures::Level level, int id, const QString &name, int parentId,
                              const QString &parentName, QWidget *parent = nullptr);

    QLineEdit *txtUst = nullptr;  // the parent's name (brands and models)
    QLineEdit *txtAdi = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // The row's id once it is saved (0 while nothing was saved).
    int savedId() const { return m_savedId; }

private:
    void save();

    SiteFeatures::Level m_level;
    int m_id;
    int m_parentId;
    int m_savedId = 0;
};
