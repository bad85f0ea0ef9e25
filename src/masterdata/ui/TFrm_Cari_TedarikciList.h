#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// "Tedarikçi Listesi": the suppliers (CariTip 3) with their balance, filtered by code, title and
// representative; adds, changes, deletes and prints them.
class TFrm_Cari_TedarikciList : public TFrm_Inherited
{
    Q_OBJECT
public:
    // The supplier list prints as report type 18 (data set "Tedarikci").
    static constexpr int ReportType = 18;

    explicit TFrm_Cari_TedarikciList(QWidget *parent = nullptr);

    QLineEdit *txtCariKod = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QLineEdit *txtYetkili = nullptr;
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnKapat = nullptr;

    // Runs the query again with the filters and puts the row of the customer id on top.
    void reload(int selectId = 0);

private:
    void buildFilters(QVBoxLayout *root);
    void buildList(QVBoxLayout *root);
    void connectActions();
    int currentId() const;
    // Opens the supplier card (0: a new supplier) and shows the saved one afterwards.
    void edit(int customerId);
    void remove();
};
