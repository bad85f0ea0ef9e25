#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class LookupCombo;
class OverlayPanel;
class QLineEdit;
class QPushButton;

// The code list of one code type (kodlar): add, change and delete its entries. Fault names
// (type 16) carry their fault group.
class TFrm_Tanim_Genel : public TFrm_Inherited
{
    Q_OBJECT
public:
    static constexpr int Screen = 141;

    explicit TFrm_Tanim_Genel(int codeType, QWidget *parent = nullptr);

    int codeType() const { return m_type; }

    DataGrid *grdList = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnKapat = nullptr;
    OverlayPanel *pnlEdit = nullptr;
    LookupCombo *cmbGrup = nullptr;
    QLineEdit *txtKodAciklama = nullptr;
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
    void showPanel();

    int m_type;
    int m_editId = 0;
};
