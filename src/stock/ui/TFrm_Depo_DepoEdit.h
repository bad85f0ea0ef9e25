#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class LookupCombo;
class QCheckBox;
class QLineEdit;
class QPushButton;

// "Depo Tanımlama": the depots with their kind, name and notes, and the fields below the list to
// add or change one. A depot is a named store room or, with "Personel" ticked, the van stock of an
// active staff member, named after them. Windows with a depot list open it with a typed name filled
// in; the depot saved last is handed back (property depoId).
class TFrm_Depo_DepoEdit : public TFrm_Inherited
{
    Q_OBJECT
    Q_PROPERTY(int depoId READ depotId)
public:
    explicit TFrm_Depo_DepoEdit(const QString &name = QString(), QWidget *parent = nullptr);

    // The depot saved last in this window (0 before any save).
    int depotId() const { return m_savedId; }
    // The depot loaded for changing (0 while a new one is typed).
    int editedId() const { return m_editId; }

    DataGrid *grdList = nullptr;
    QLineEdit *txtDepoAdi = nullptr;
    QLineEdit *txtAciklama = nullptr;
    QCheckBox *chkPersonel = nullptr;
    LookupCombo *cmbPersonel = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnKapat = nullptr;

    void reload(int selectId = 0);
    // Loads the grid's current depot into the fields.
    void loadCurrent();

private:
    void buildList();
    QLayout *buildFields();
    void connectActions();
    void staffTicked(bool on);
    void clearFields();
    void save();
    void remove();

    int m_editId = 0;
    int m_savedId = 0;
};
