#pragma once

#include "frame/ui/TFrm_Inherited.h"
#include "stock/StockMovements.h"

class DataGrid;
class LookupCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Stok Kalan Raporu": what came in, went out and remains of each item, over all depots or per
// depot, against the item's minimum; nothing left and less than nothing stand out. Opened from the
// stock menu it is guarded by the warehouse screen, from the reports menu by the reports screen.
class TFrm_Stok_KalanRapor : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Stok_KalanRapor(int screen = StockMovements::Screen, QWidget *parent = nullptr);

    QLineEdit *txtStokKodu = nullptr;
    QLineEdit *txtStokAdi = nullptr;
    LookupCombo *cmbUrunGrup = nullptr;
    LookupCombo *cmbUrunMarka = nullptr;
    LookupCombo *cmbUrunModel = nullptr;
    QCheckBox *chkDepoGrupla = nullptr;
    LookupCombo *cmbDepo = nullptr;
    QComboBox *cmbKalanDurum = nullptr; // in the order of RemainingFilter::Level
    QCheckBox *chkVirmanHaric = nullptr;
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnKapat = nullptr;

    void search();

protected:
    void prepareForShow() override;

private:
    QLayout *buildFilters();
    void buildList();
    void connectActions();
    void groupingChanged();
    void productGroupChanged();
    void brandChanged();
};
