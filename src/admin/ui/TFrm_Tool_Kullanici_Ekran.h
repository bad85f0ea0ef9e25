/*
 * Declares a dialog that builds and fills itself on construction, so a caller only has to create
 * and run it; reading and saving are internal steps.
 */
#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QLineEdit;
class QPushButton;

// "Ekranlar": the numbered screens that rights are given on.
class TFrm_Tool_Kullanici_Ekran : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Tool_Kullanici_Ekran(QWidget *parent = nullptr);

    DataGrid *grdList = nullptr;
    QLineEdit *txtEkranNo = nullptr;
    QLineEdit *txtEkranAdi = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnVazgec = nullptr;
    QPushButton *btnKapat = nullptr;

private:
    void reload();
    void save();
};
