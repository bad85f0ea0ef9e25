#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TDataModul;

// The lists that fill drop-downs: (text, id) pairs headed by the empty entry (text "", id 0).
namespace Lookups {

using Items = QList<QPair<QString, int>>;

// Staff duties for staff lists.
enum Duty { AnyDuty = 0, Administration = 1, Fault = 2, Maintenance = 3 };

// Codes of one code type sorted by text; with a parent above 0 only its children.
Items codes(TDataModul &dm, int codeType, int parentId = 0);
// Staff sorted by name, of a duty (0 all), only the active ones when asked: no end of employment,
// a zero one, or one after today.
Items staff(TDataModul &dm, int duty, bool activeOnly);
// Regions sorted by name.
Items regions(TDataModul &dm);
// Currencies in table order; without the base currency (id 1) when asked.
Items currencies(TDataModul &dm, bool withBase);

// Adds a code of the type (the text as typed, trimmed); returns its id. Throws DbError.
int addCode(TDataModul &dm, int codeType, const QString &text, int parentId = 0);

// The SQL condition of an active staff member (table alias p).
QString activeStaffCondition();

} // namespace Lookups
