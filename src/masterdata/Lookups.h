#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TDataModul;

// Lists that fill drop-downs: (text, id) pairs headed by the empty entry (text "", id 0).
namespace Lookups {

using Items = QList<QPair<QString, int>>;

// Codes of one code type (kodlar.KodTipi), sorted by text.
Items codes(TDataModul &dm, int codeType);
// Active staff: no end of employment, a zero one, or one after today; sorted by name.
Items activeStaff(TDataModul &dm);

} // namespace Lookups
