#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QCheckBox;
class QLabel;
class QPushButton;

// "Kullanıcı Şirket Yetki Tanımlama": the companies a user may log in to.
class TFrm_Tool_Kullanici_Yetki_Sirket : public TFrm_Inherited
{
    Q_OBJECT
public:
    TFrm_Tool_Kullanici_Yetki_Sirket(int userId, QWidget *parent = nullptr);

    QLabel *lblKullanici = nullptr;
    DataGrid *grdList = nullptr;
    QCheckBox *chkYetki = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

private:
    void load();
    void save();

    int m_userId;
};
