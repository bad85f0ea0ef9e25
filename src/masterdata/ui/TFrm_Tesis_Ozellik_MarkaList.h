#pragma once

#include "frame/ui/TFrm_Inherited.h"

class QPushButton;
class SiteFeatureListPane;

// "Tesis Özellik - Marka Tanımları": the feature groups, the brands of the chosen group and the
// models of the chosen brand. Repeated orders are numbered anew before the lists open.
class TFrm_Tesis_Ozellik_MarkaList : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Tesis_Ozellik_MarkaList(QWidget *parent = nullptr);

    SiteFeatureListPane *pnlGrup = nullptr;
    SiteFeatureListPane *pnlMarka = nullptr;
    SiteFeatureListPane *pnlModel = nullptr;
    QPushButton *btnKapat = nullptr;
};
