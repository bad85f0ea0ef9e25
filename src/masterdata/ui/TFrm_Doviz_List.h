#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QLineEdit;
class QPushButton;

// The currencies: symbol, short name and name. The Turkish lira (id 1) is the base currency and
// is never deleted.
class TFrm_Doviz_List : public TFrm_Inherited
{
    Q_OBJECT
public:
    // Currencies are definitions: writing and deleting them needs the rights of the definitions screen.
    static constexpr int Screen = 141;

    explicit TFrm_Doviz_List(QWidget *parent = nullptr);

    QLineEdit *txtDovizTipi = nullptr;
    QLineEdit *txtKisaAdi = nullptr;
    QLineEdit *txtDovizAdi = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnVazgec = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnKapat = nullptr;

    // The currency being changed (0 while a new one is typed).
    int editId() const { return m_editId; }

private:
    void reload(int selectId = 0);
    void edit();
    void save();
    void clearEntry();
    void remove();

    int m_editId = 0;
};
