#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class OverlayPanel;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The further mobile numbers that SMS to a customer also go to: a list, and a small panel over it
// in which one number is added or changed.
class TFrm_CariSMSDiger : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_CariSMSDiger(int customerId, QWidget *parent = nullptr);

    DataGrid *grdList = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnKapat = nullptr;

    OverlayPanel *pnlEdit = nullptr;
    QLineEdit *txtAdSoyad = nullptr;
    QLineEdit *txtCepTel = nullptr;
    QCheckBox *chkAktif = nullptr;
    QPushButton *btnPanelEkle = nullptr;
    QPushButton *btnPanelVazgec = nullptr;

protected:
    void escapePressed() override;

private:
    void reload(int selectId = 0);
    void add();
    void edit();
    void save();
    void remove();

    int m_customerId;
    int m_editId = 0;
};
