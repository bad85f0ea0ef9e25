#pragma once

#include "frame/ui/TFrm_Inherited.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// A criterion of a feature group: its name, whether it is a CE-certified safety component, the
// elevator types it applies to (at least one) and its allowed values, one per line (none: the
// value is typed freely).
class TFrm_Tesis_Ozellik_KriterEdit : public TFrm_Inherited
{
    Q_OBJECT
public:
    // id 0: a new criterion of the group.
    TFrm_Tesis_Ozellik_KriterEdit(int id, int groupId, const QString &groupName, QWidget *parent = nullptr);

    QLineEdit *txtGrup = nullptr;
    QLineEdit *txtKriterAdi = nullptr;
    QCheckBox *chkCE = nullptr;
    QListWidget *lstAsansorTipi = nullptr;  // checkable, code type 9
    QPlainTextEdit *memDegerler = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // Checks the elevator type with this code id; false when it is not listed.
    bool checkElevatorType(int typeId, bool checked = true);
    int savedId() const { return m_savedId; }

private:
    void buildForm();
    void load();
    void save();

    int m_id;
    int m_groupId;
    int m_savedId = 0;
};
