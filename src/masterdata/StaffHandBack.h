#pragma once

#include <QString>

#include <optional>

class TDataModul;

// The nearest-staff map page of the web gateway hands the chosen staff member back by navigating
// to an address that holds "secilenPersonel=" followed by the staff id. The page is outside the
// program, so what it hands back is checked before anything uses it.
namespace StaffHandBack {

// Whether the address is a hand-back at all (it holds "secilenPersonel=").
bool isHandBack(const QString &address);
// The staff id after "secilenPersonel=" with every "/" removed, when that is a whole number above
// zero and nothing else; no value otherwise.
std::optional<int> staffId(const QString &address);
// Whether the staff member exists in the company database and is active (no end of employment,
// a zero one, or one after today). Throws DbError.
bool isActiveStaff(TDataModul &dm, int staffId);
// The id an address hands back, only when it names an active staff member. Throws DbError.
std::optional<int> accept(TDataModul &dm, const QString &address);

} // namespace StaffHandBack
