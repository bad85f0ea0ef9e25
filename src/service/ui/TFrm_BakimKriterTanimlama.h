#pragma once

#include "frame/ui/TFrm_Inherited.h"
#include "service/ChecklistDefinitions.h"

class DataGrid;
class QPushButton;

// "Bakım Kriterleri Tanımları": the checklist's groups, the criteria of the current group and the
// reasons of the current criterion, each list with add, delete, up and down; double-click edits.
class TFrm_BakimKriterTanimlama : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_BakimKriterTanimlama(QWidget *parent = nullptr);

    DataGrid *grdGrup = nullptr;
    DataGrid *grdKriter = nullptr;
    DataGrid *grdSebep = nullptr;
    QPushButton *btnGrupEkle = nullptr, *btnGrupSil = nullptr, *btnGrupYukari = nullptr, *btnGrupAsagi = nullptr;
    QPushButton *btnKriterEkle = nullptr, *btnKriterSil = nullptr, *btnKriterYukari = nullptr, *btnKriterAsagi = nullptr;
    QPushButton *btnSebepEkle = nullptr, *btnSebepSil = nullptr, *btnSebepYukari = nullptr, *btnSebepAsagi = nullptr;
    QPushButton *btnKapat = nullptr;

    // Reloads a list (and the lists under it), keeping or selecting the row with the id.
    void reloadGroups(int selectId = 0);
    void reloadCriteria(int selectId = 0);
    void reloadReasons(int selectId = 0);

private:
    QWidget *buildList(ChecklistDefinitions::Level level, const QString &title, DataGrid *grid, QPushButton **add,
                       QPushButton **remove, QPushButton **up, QPushButton **down, const QString &stem);
    void connectActions(ChecklistDefinitions::Level level, QPushButton *add, QPushButton *remove, QPushButton *up,
                        QPushButton *down);
    DataGrid *gridOf(ChecklistDefinitions::Level level) const;
    int parentOf(ChecklistDefinitions::Level level) const;
    void reload(ChecklistDefinitions::Level level, int selectId);

    void add(ChecklistDefinitions::Level level);
    void edit(ChecklistDefinitions::Level level);
    void remove(ChecklistDefinitions::Level level);
    void move(ChecklistDefinitions::Level level, bool up);
};
