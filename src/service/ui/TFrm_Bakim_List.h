#pragma once

#include "frame/ui/TFrm_Inherited.h"
#include "service/Maintenance.h"

class DataGrid;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Periyodik Bakım Takibi": the sites under a maintenance contract with the twelve months of the
// working year (done, due, before the contract), the contract's end, and below the list the
// maintenance records of the current site. Adds, opens and deletes records and prints a record with
// its checklist and technical deficiencies.
class TFrm_Bakim_List : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Bakim_List(QWidget *parent = nullptr);

    QLineEdit *txtTesisAdi = nullptr;
    QLineEdit *txtCariKodu = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QLineEdit *txtFisNo = nullptr;
    QComboBox *cmbBakimAy = nullptr;
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;
    DataGrid *grdList = nullptr;  // the sites
    DataGrid *grdBakim = nullptr; // the records of the current site
    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnKapat = nullptr;

    Maintenance::ListFilter filter() const;
    // Runs the query and stands on the site (0: the first row); the records of that site follow.
    void search(int siteId = 0);
    // The records of the current site, standing on the record (0: the first).
    void showRecords(int recordId = 0);

protected:
    void prepareForShow() override;

private:
    QWidget *buildFilters();
    void buildSiteGrid();
    void buildRecordGrid();
    QWidget *buildLegend();
    void connectActions();
    void clearQuery();
    void add();
    void change();
    void remove();
    void print();
};
