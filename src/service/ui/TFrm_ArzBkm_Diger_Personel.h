#pragma once

#include <QDateTime>

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class DateTimeEdit;
class LookupCombo;
class OverlayPanel;
class QPushButton;

// "Diger Personel İşlem Süreleri": the further staff on a fault record, a maintenance visit or a
// work order, each with their own start and end; added and changed in a panel over the list.
class TFrm_ArzBkm_Diger_Personel : public TFrm_Inherited
{
    Q_OBJECT
public:
    // kind: 1 fault record, 2 maintenance visit, 3 work order; the default times preset the panel.
    TFrm_ArzBkm_Diger_Personel(int kind, int recordId, const QDateTime &defaultEnd, const QDateTime &defaultStart,
                               QWidget *parent = nullptr);

    // Opens the window modally; true when a row was saved while it was open.
    static bool open(QWidget *parent, int kind, int recordId, const QDateTime &defaultEnd, const QDateTime &defaultStart);

    bool saved() const { return m_saved; }
    // The staff member of the row in the panel (0: a new row).
    int editedStaffId() const { return m_editStaffId; }

    DataGrid *grdList = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnKapat = nullptr;
    OverlayPanel *pnlEdit = nullptr;
    LookupCombo *cmbPersonel = nullptr;
    DateTimeEdit *dtpBaslangic = nullptr;
    DateTimeEdit *dtpBitis = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnVazgec = nullptr;

    void add();
    void edit();
    void remove();
    void save();
    void reload(int staffId = 0);

protected:
    void escapePressed() override;

private:
    int m_kind;
    int m_recordId;
    QDateTime m_defaultEnd;
    QDateTime m_defaultStart;
    int m_editStaffId = 0;
    bool m_saved = false;
};
