#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QLineEdit;
class QPushButton;

// "Stok Arama": finds a stock card by a text in its code, name, short name or barcode; "Seç", a
// double click or Enter on a row hands the card back to the caller (property stokId) and closes;
// "Kapat" hands back nothing (0).
class TFrm_Stok_Bul : public TFrm_Inherited
{
    Q_OBJECT
    Q_PROPERTY(int stokId READ stokId)
public:
    explicit TFrm_Stok_Bul(const QString &text = QString(), QWidget *parent = nullptr);

    // The chosen card (0 while none was chosen).
    int stokId() const { return m_chosen; }

    QLineEdit *txtArama = nullptr;
    QPushButton *btnSorgula = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnSec = nullptr;
    QPushButton *btnKapat = nullptr;

    void search();

protected:
    void prepareForShow() override;
    bool enterMovesFocus() const override { return false; }

private:
    void choose();

    int m_chosen = 0;
};
