#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

#include "frame/GridQuery.h"

class TDataModul;

// The result codes of fault and maintenance visits (sonuc, Tipi 0: what the visit's result does to
// the voucher) and the definitions of non-stock repairs (Tipi 1, under a fault group).
namespace ResultCodes {

inline const QString KeyField = QStringLiteral("SonucId");
enum Kind { ResultCode = 0, RepairDefinition = 1 };
// The code type of the fault groups a repair definition is filed under.
constexpr int FaultGroupCodes = 11;

struct Definition
{
    int id = 0;
    int kind = ResultCode;
    int groupId = 0;             // repair definitions: the fault group
    QString text;                // Sonuc
    int state = 0;               // result codes: 1 closes, 2 follow-up, 3 out of service
    bool placeRequired = false;  // repair definitions: YerBelirt
};

// The definitions of one kind for a grid: SonucId, Sonuc, Durum with DurumAck (its text), GrupId
// with GrupAdi (the fault group's text) and YerBelirt; in the order they were added.
ListQuery listSource(int kind);

std::optional<Definition> load(TDataModul &dm, int id);
// Inserts (id 0) or updates the definition with its kind; returns its id.
int save(TDataModul &dm, const Definition &d);

// How many records use the definition, per kind of record: a result code in fault and maintenance
// records, a repair definition in their repair lines.
QList<QPair<QString, int>> uses(TDataModul &dm, int id);
// Deletes the definition; refuses (Refusal, saying where it is used) while a record uses it. The
// check and the delete run in one transaction that keeps the uses locked.
void remove(TDataModul &dm, int id);

// The drop-down entries of one kind, sorted by text: the id, the text and, for result codes, the
// state (Durum), for repair definitions whether the place must be given (YerBelirt).
struct Item
{
    int id = 0;
    QString text;
    int flag = 0;
};
QList<Item> items(TDataModul &dm, int kind);

} // namespace ResultCodes
