#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QLineEdit;
class QPushButton;

// "Serbest Rapor": the stored free SQL reports, filtered by name and description. "Çalıştır" or a
// double click runs the current report.
class TFrm_Tool_SerbestRapor_List : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Tool_SerbestRapor_List(QWidget *parent = nullptr);

    QLineEdit *txtRaporAdi = nullptr;
    QLineEdit *txtRaporAck = nullptr;
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnCalistir = nullptr;
    QPushButton *btnKapat = nullptr;

    // Reads the list again with the typed filters and makes the report current (0: keep the row).
    void reload(int selectId = 0);

    static constexpr int Screen = 121;

private:
    void edit(int reportId);
    void remove();
    void runReport();
    int currentId() const;
};
