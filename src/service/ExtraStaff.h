#pragma once

#include <QDateTime>
#include <QString>

#include "frame/GridQuery.h"

class TDataModul;

// Further staff on a job (arzbkm_personel), each with their own start and end: on a fault record
// (kind 1), a maintenance visit (kind 2) or a work order (kind 3).
namespace ExtraStaff {

inline const QString KeyField = QStringLiteral("PerId");

// The rows of one record with the staff names: PerId, AdiSoyadi, BasTarih, BitTarih.
ListQuery listSource(int kind, int recordId);

// Why the staff member cannot be saved on the record (empty when he can): none chosen; on a fault
// or maintenance record the record's responsible staff member; a member who already has another
// row on the record. formerStaffId is the row being edited (0 for a new row).
QString refusal(TDataModul &dm, int kind, int recordId, int staffId, int formerStaffId);

// Inserts (formerStaffId 0) or updates the row of the former staff member; times invalid = empty.
// Refuses (Refusal) what refusal() names, also when another workstation added the member first.
void save(TDataModul &dm, int kind, int recordId, int formerStaffId, int staffId, const QDateTime &start,
          const QDateTime &end);
void remove(TDataModul &dm, int kind, int recordId, int staffId);

inline QString noStaffText() { return QStringLiteral("Girmiş Olduğunuz Personel Kayıtlı olduğu için Eklenemez!"); }
// The catalogue's "HataPersonelVar" (a text of ours when the catalogue has none).
QString alreadyOnJobText();

} // namespace ExtraStaff
