#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QComboBox;
class QLineEdit;
class QPushButton;

// Finds a customer of the maintenance, installer or supplier kind and hands it back to the window
// that asked: a double-click (or Enter on a row) chooses it and closes the window.
class TFrm_Cari_Arama : public TFrm_Inherited
{
    Q_OBJECT
public:
    // kind: CustomerStore::Kind, 0 for every kind.
    explicit TFrm_Cari_Arama(int kind, QWidget *parent = nullptr);

    // The customer chosen (0 until one is).
    int selectedId() const { return m_selectedId; }

    QComboBox *cmbCariTip = nullptr;
    QLineEdit *txtCariKod = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QLineEdit *txtYetkili = nullptr;
    QPushButton *btnSorgula = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnYeniEkle = nullptr;
    QPushButton *btnKapat = nullptr;

    void search(int selectId = 0);

protected:
    // Enter in a filter runs the query instead of moving on.
    bool enterMovesFocus() const override { return false; }

private:
    void choose();
    void addNew();
    void updateAddButton();

    int m_selectedId = 0;
};
