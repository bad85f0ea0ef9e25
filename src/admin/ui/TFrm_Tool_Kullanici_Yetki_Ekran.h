#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QCheckBox;
class QLabel;
class QPushButton;

// A user's rights per screen: view, write, delete, report. Saving replaces all of the user's rows.
class TFrm_Tool_Kullanici_Yetki_Ekran : public TFrm_Inherited
{
    Q_OBJECT
public:
    TFrm_Tool_Kullanici_Yetki_Ekran(int userId, QWidget *parent = nullptr);

    QLabel *lblKullanici = nullptr;
    DataGrid *grdList = nullptr;
    QCheckBox *chkOkuma = nullptr;
    QCheckBox *chkYazma = nullptr;
    QCheckBox *chkSilme = nullptr;
    QCheckBox *chkRapor = nullptr;
    QPushButton *btnEkranTanimla = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

private:
    void load();
    void save();
    void setAll(const QString &field, bool on);

    int m_userId;
};
