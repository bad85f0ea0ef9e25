#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class LookupCombo;
class QComboBox;
class QLineEdit;
class QPushButton;

// The phone book: customers of every kind with their contact numbers, and contacts of its own
// (kind 4). It checks no rights.
class TFrm_Cari_Rehber_List : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Cari_Rehber_List(QWidget *parent = nullptr);

    QComboBox *cmbCariTip = nullptr;
    LookupCombo *cmbIl = nullptr;
    LookupCombo *cmbIlce = nullptr;
    QLineEdit *txtCariKod = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QLineEdit *txtAdi = nullptr;
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnKapat = nullptr;

    void search(int selectId = 0);

private:
    // The districts follow the province: those under it, or all without one.
    void fillDistricts();
    void edit(int id);
    void remove();
};
