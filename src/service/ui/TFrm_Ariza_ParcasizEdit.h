#pragma once

#include <QList>

#include "frame/ui/TFrm_Inherited.h"
#include "service/FaultSite.h"

class LookupCombo;
class QLineEdit;
class QPushButton;

// "Parçasız Arıza Giderme": a repair without a stock part on a fault or maintenance visit, chosen
// from the repair definitions, with the place of the repair where the definition asks for one.
class TFrm_Ariza_ParcasizEdit : public TFrm_Inherited
{
    Q_OBJECT
public:

    // lineId 0: a new line.
    TFrm_Ariza_ParcasizEdit(int recordId, int lineId, QWidget *parent = nullptr);

    // Opens the window modally; true when the line was saved (its id into *savedLineId).
    static bool open(QWidget *parent, int recordId, int lineId, int *savedLineId = nullptr);

    int lineId() const { return m_lineId; }

    LookupCombo *cmbArizaTanimi = nullptr;
    QLineEdit *txtTakilanYer = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // A text typed into "Arıza Tanımı" that is no definition: offered for adding.
    void definitionTyped(const QString &text);

private:
    void fillDefinitions();
    void definitionChosen();
    void save();

    int m_recordId;
    int m_lineId;
    QList<FaultSite::RepairDefinition> m_definitions;
    bool m_loading = false;
};
