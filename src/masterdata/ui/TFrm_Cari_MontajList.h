#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// "Revizyon & Montaj Tesis Listesi": the installation and revision firms (CariTip 2) with their
// balance, filtered by code, title and representative; adds, changes, deletes and prints them.
class TFrm_Cari_MontajList : public TFrm_Inherited
{
    Q_OBJECT
public:
    // The firm list prints as report type 19 (data sets "Montaj" and their sites, "Tesis").
    static constexpr int ReportType = 19;

    explicit TFrm_Cari_MontajList(QWidget *parent = nullptr);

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
    // Opens the firm card (0: a new firm) and shows the saved one afterwards.
    void edit(int customerId);
    void remove();
};
