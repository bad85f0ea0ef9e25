#pragma once

#include "frame/ui/TFrm_Inherited.h"
#include "service/ChecklistDefinitions.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

// "Bakim Kriter Ekleme": adds or edits one checklist item, a group, a criterion or a reason, each in
// its own panel. An existing item keeps its name. The window closes accepted after a save.
class TFrm_BakimKriterTanimEkle : public TFrm_Inherited
{
    Q_OBJECT
public:
    // level: what is edited; id 0 adds a new item under parentId (criteria: the group, reasons: the
    // criterion).
    TFrm_BakimKriterTanimEkle(ChecklistDefinitions::Level level, int id, int parentId, QWidget *parent = nullptr);

    // The id of the item after the save.
    int savedId() const { return m_id; }

    QWidget *pnlGrup = nullptr;
    QLineEdit *txtGrupAdi = nullptr;
    QCheckBox *chkKatKontrol = nullptr;

    QWidget *pnlKriter = nullptr;
    QLineEdit *txtKriterAdi = nullptr;
    QSpinBox *spnPeriyot = nullptr;
    QComboBox *cmbBakimGrubu = nullptr;
    QComboBox *cmbGuvenlikSinifi = nullptr;
    QListWidget *lstAsansorTipleri = nullptr; // checkable, the type's code id as user data
    QTabWidget *tabStandartlar = nullptr;     // one page per standard: txtStdNo, txtStdAciklama

    QWidget *pnlSebep = nullptr;
    QLineEdit *txtSebep = nullptr;
    QLineEdit *txtRiskFaktoru = nullptr;

    QPushButton *btnKaydet = nullptr;
    QPushButton *btnVazgec = nullptr;

    // The clause fields of a standard's page.
    QLineEdit *standardClause(int page) const;
    QPlainTextEdit *standardText(int page) const;
    // Ticks the elevator type of the code id; false when the list has no such type.
    bool tickType(int typeId, bool ticked = true);

    void save();

private:
    void buildGroupPanel();
    void buildCriterionPanel();
    void buildReasonPanel();
    void loadItem();

    ChecklistDefinitions::Level m_level;
    int m_id;
    int m_parentId;
};
