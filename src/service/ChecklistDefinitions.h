#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "frame/GridQuery.h"

class TDataModul;

// The definitions of the maintenance checklist: groups, their criteria (with the elevator types they
// apply to and the clauses of the standards), and the reasons a criterion can fail. Items are never
// removed: a deleted item is marked Sil = 1 with what hangs under it. Lists are in SiraNo order.
namespace ChecklistDefinitions {

// Checklist definitions: see, write, delete.
constexpr int Screen = 84;
// Code types of the elevator types and of the standards.
constexpr int ElevatorTypeCodes = 9;
constexpr int StandardCodes = 22;

inline const QString KeyField = QStringLiteral("Id");

enum Level { GroupLevel, CriterionLevel, ReasonLevel };

// Grid sources: groups (Id, SiraNo, Adi, Kat_Kontrol); criteria of a group (Id, SiraNo, KriterAdi with
// " (*)" for a safety class above 0, Ay, Bakim_Grubu, GuvenlikSinifi, GuvenlikAck, GuvenlikRenk,
// Std_No, Std_Aciklama); reasons of a criterion (Id, SiraNo, Adi, Risk_Faktoru).
ListQuery groupsSource();
ListQuery criteriaSource(int groupId);
ListQuery reasonsSource(int criterionId);

// A criterion's name as the lists show it: " (*)" after it for a safety class above 0.
QString criterionCaption(const QString &name, int safetyClass);

struct Group
{
    int id = 0;
    QString name;
    bool floorCheck = false; // Kat_Kontrol: judged once per stop
};

// The clause of one standard (the text of a standards code) for a criterion.
struct Standard
{
    QString standard;
    QString clause;      // Std_No
    QString description; // Std_Aciklama
};

struct Criterion
{
    int id = 0;
    int groupId = 0;
    QString name;
    int period = 1;           // months
    QString maintenanceGroup; // "K", "M" or "Ü"
    int safetyClass = 0;
    QList<int> elevatorTypes;
    QList<Standard> standards;
};

struct Reason
{
    int id = 0;
    int criterionId = 0;
    QString name;
    QString risk;
};

std::optional<Group> loadGroup(TDataModul &dm, int id);
std::optional<Criterion> loadCriterion(TDataModul &dm, int id);
std::optional<Reason> loadReason(TDataModul &dm, int id);

// Whether a group other than `exceptId` is the floor-check group (there is at most one).
bool otherFloorCheckGroup(TDataModul &dm, int exceptId);

// The refusal of a period below one month.
inline QString periodText() { return QStringLiteral("Periyot en az 1 ay olmalıdır!"); }

// Inserts (id 0, SiraNo after the last sibling) or updates the item; returns its id. A criterion is
// written with its elevator types and its standards in one transaction; a period below 1 is refused
// (Refusal) and nothing is written. The criterion's own clause columns take the first filled-in standard's.
int saveGroup(TDataModul &dm, const Group &g);
int saveCriterion(TDataModul &dm, const Criterion &c);
int saveReason(TDataModul &dm, const Reason &r);

// Marks the item deleted in one transaction: a group with its criteria and their reasons, a
// criterion with its reasons, or a reason.
void remove(TDataModul &dm, Level level, int id);

// Swaps the SiraNo of the item with its nearest sibling above (up) or below, in one transaction;
// false when there is none.
bool move(TDataModul &dm, Level level, int id, bool up);

} // namespace ChecklistDefinitions
