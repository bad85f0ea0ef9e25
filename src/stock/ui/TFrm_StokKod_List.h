#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QLineEdit;
class QPushButton;

// "Stok Kod Listesi": every complete path of stock-code building blocks, from the upper group
// down to the fifth feature, found by the names of its top three levels.
class TFrm_StokKod_List : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_StokKod_List(QWidget *parent = nullptr);

    QLineEdit *txtUstGrup = nullptr;
    QLineEdit *txtGrup = nullptr;
    QLineEdit *txtAltGrup = nullptr;
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnKapat = nullptr;

    void search();

protected:
    void prepareForShow() override;
};
