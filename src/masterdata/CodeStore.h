#pragma once

#include <QString>

#include "frame/GridQuery.h"

class TDataModul;

// The typed code lists (kodlar): every small vocabulary of the program.
namespace CodeStore {

// Code types with a meaning of their own in the program.
enum Type { FaultGroup = 11, Fault = 16, Department = 50 };

// The type's display name ("Asansör Marka"); empty for types without one.
QString typeName(int codeType);

// The code list of a type: KodId, UstId, KodTipi, KodAciklama and the group's name GrupAdi.
ListQuery listSource(int codeType);
// Another row (id other than exceptId) of the type has the text (compared as the server compares).
bool exists(TDataModul &dm, int codeType, const QString &text, int exceptId);
// Inserts (id 0) or updates a code with MblUpdate 0; returns its id. A parent (parentId above 0)
// that no longer exists is refused (Refusal), and it stays locked until the code is written, so a
// group cannot be deleted under a fault name being saved. Throws DbError.
int save(TDataModul &dm, int id, int codeType, const QString &text, int parentId);
// Deletes a code that no record uses (References), checked and deleted in one transaction with
// the uses locked; a code in use is refused (Refusal) with where it is used. A code already gone is
// left at that.
void remove(TDataModul &dm, int id);

} // namespace CodeStore
