#pragma once

#include "frame/ui/TFrm_Inherited.h"

class QPushButton;
class SiteFeatureListPane;

// "Tesis Özellik - Kriter Tanımlama": the feature groups and, beside them, the criteria of the
// chosen group. Repeated orders are numbered anew before the lists open.
class TFrm_Tesis_Ozellik_GrupList : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Tesis_Ozellik_GrupList(QWidget *parent = nullptr);

    SiteFeatureListPane *pnlGrup = nullptr;
    SiteFeatureListPane *pnlKriter = nullptr;
    QPushButton *btnKapat = nullptr;
};
