#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class OverlayPanel;
class QComboBox;
class QLineEdit;
class QPushButton;

// The result codes of fault and maintenance visits with what each does to the voucher: close it,
// keep it under follow-up, or mark the elevator out of service. A code in use is not deleted.
class TFrm_Tanim_ArizaSonuc : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Tanim_ArizaSonuc(QWidget *parent = nullptr);

    DataGrid *grdList = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnKapat = nullptr;

    OverlayPanel *pnlEdit = nullptr;
    QLineEdit *txtSonuc = nullptr;
    QComboBox *cmbDurum = nullptr; // "Fişi Kapat", "Takip Et", "Servis Dışı" = Durum 1, 2, 3
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnVazgec = nullptr;

    void reload(int selectId = 0);

protected:
    void escapePressed() override;

private:
    void add();
    void edit();
    void save();
    void remove();

    int m_editId = 0;
};
