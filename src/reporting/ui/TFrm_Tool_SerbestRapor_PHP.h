#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class OverlayPanel;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Serbest Rapor (PHP)": the company's web reports, pages of the web gateway listed under a name.
// "Çalıştır" or a double-click opens the current report for the company: in the program's browser
// window when the report is to be shown inside the program (Tip "E"), else in the default browser.
// Reports are added, changed and deleted on an edit panel over the list.
class TFrm_Tool_SerbestRapor_PHP : public TFrm_Inherited
{
    Q_OBJECT
public:
    static constexpr int Screen = 121;

    explicit TFrm_Tool_SerbestRapor_PHP(QWidget *parent = nullptr);

    QLineEdit *txtFiltreRaporAdi = nullptr;
    QLineEdit *txtFiltreRaporAck = nullptr;
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnCalistir = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnKapat = nullptr;

    OverlayPanel *pnlEdit = nullptr;
    QLineEdit *txtRaporAdi = nullptr;
    QPlainTextEdit *memRaporAck = nullptr;
    QLineEdit *txtPHPAdi = nullptr;
    QCheckBox *chkTip = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnVazgec = nullptr;

    // Queries again with the filters and makes the report current (0: the first row).
    void reload(int selectId = 0);

protected:
    void escapePressed() override;

private:
    void run();
    void add();
    void edit();
    void save();
    void remove();
    void showPanel();

    int m_editId = 0;
};
