#pragma once

#include <QList>

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class LookupCombo;
class QCheckBox;
class QLineEdit;
class QPushButton;

// "Asansör ( Tesis ) Barkod Listesi": the barcodes of maintenance customers' sites whose contract
// is in force (or of one site), with filters, deleting, label printing and the bulk creation.
class TFrm_Tesis_BarkodList : public TFrm_Inherited
{
    Q_OBJECT
public:
    // siteId: only this site's barcodes, whatever its contract (0: every site in force).
    explicit TFrm_Tesis_BarkodList(int siteId = 0, QWidget *parent = nullptr);

    static inline const QString SiteWindow = QStringLiteral("TFrm_Tesis_Edit");

    QLineEdit *txtTesisAdi = nullptr;
    LookupCombo *cmbBolge = nullptr;
    QLineEdit *txtCariKod = nullptr;
    QLineEdit *txtUnvani = nullptr;
    LookupCombo *cmbBakimPer = nullptr;
    QCheckBox *chkBarkodG = nullptr;
    QCheckBox *chkBarkodU = nullptr;
    QCheckBox *chkBarkodK = nullptr;
    QCheckBox *chkBarkodM = nullptr;
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnBarkodSil = nullptr;
    QPushButton *btnBarkodOlustur = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnKapat = nullptr;

    void search(int selectId = 0);
    // The ids of the selected rows, in the grid's order.
    QList<int> selectedIds() const;

protected:
    void prepareForShow() override;

private:
    void buildFilters();
    void buildList();
    void buildButtons();
    void connectActions();

    void openSite();
    void remove();
    void print();
    void openBulk();

    int m_siteId = 0;
};
