#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class LookupCombo;
class OverlayPanel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RouteTable;

// The service regions: code, name, the staff responsible for maintenance and faults, and the
// route order of each maintenance staff member's regions.
class TFrm_Tanim_Bolge : public TFrm_Inherited
{
    Q_OBJECT
public:
    static constexpr int Screen = 142;
    static constexpr int StaffScreen = 131;

    explicit TFrm_Tanim_Bolge(QWidget *parent = nullptr);
    // Opens straight on the route order of a maintenance technician (the planning window's "Bölge Sırala").
    TFrm_Tanim_Bolge(int routeStaffId, QWidget *parent);

    DataGrid *grdList = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnSirala = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnKapat = nullptr;

    OverlayPanel *pnlEdit = nullptr;
    QLineEdit *txtBolgeKodu = nullptr;
    QPushButton *btnKodOlustur = nullptr;
    QLineEdit *txtBolgeAdi = nullptr;
    LookupCombo *cmbBakimPer = nullptr;
    QPushButton *btnBakimPerEkle = nullptr;
    LookupCombo *cmbArizaPer = nullptr;
    QPushButton *btnArizaPerEkle = nullptr;
    QLineEdit *txtOncelik = nullptr;
    QPlainTextEdit *memAciklama = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnVazgec = nullptr;

    OverlayPanel *pnlSira = nullptr;
    LookupCombo *cmbSiraPer = nullptr;
    RouteTable *tblSira = nullptr;
    QPushButton *btnYenidenSirala = nullptr;
    QPushButton *btnSiraKapat = nullptr;

    void reload(int selectId = 0);
    // The route of the staff member chosen in the route panel, in order.
    void reloadRoute(const QList<int> &selectIds = {});
    // Moves the route rows (display order) onto the target row and writes the new orders.
    void dropRouteRows(const QList<int> &rows, int target);

protected:
    void escapePressed() override;

private:
    void add();
    void edit();
    void save();
    void remove();
    void buildCode();
    void addStaff();
    void fillStaff();
    void showRoute(int staffId = 0);
    void renumberRoute();
    void closeRoute();

    int m_editId = 0;
    int m_opsiyon = 0;
};
