/*
 * Reads a staff id out of a web address and confirms it against the company database. The text
 * check comes first and the query second, so an address with a malformed id never reaches the
 * database.
 */
#include "masterdata/StaffHandBack.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "masterdata/Lookups.h"

namespace StaffHandBack {

namespace {
const QString Marker = QStringLiteral("secilenPersonel=");
}

bool isHandBack(const QString &address)
{
    return address.contains(Marker);
}

std::optional<int> staffId(const QString &address)
{
    const qsizetype at = address.indexOf(Marker);
    if (at < 0)
        return std::nullopt;
    // "…secilenPersonel=42/" leaves "42" and gives 42, while "42&x=1" keeps its tail and fails on
    // the "&" below.
    const QString text = address.mid(at + Marker.size()).remove(u'/');
    // Digits only: no sign, no blanks, no further parameters; at most nine of them, so the
    // number always fits.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (const QChar c : text) {
        // Compares with ASCII digits, because QChar::isDigit would also let digits of other
        // scripts through.
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const int id = text.toInt();
    // Catches "0" or "000", which pass the digit check.
    if (id <= 0)
        return std::nullopt;
    return id;
}

bool isActiveStaff(TDataModul &dm, int staffId)
{
    if (staffId <= 0)
        return false;
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT p.PerId FROM personel p WHERE p.PerId = ? AND ") + Lookups::activeStaffCondition());
    q.addBind(staffId).exec();
    return q.next();
}

std::optional<int> accept(TDataModul &dm, const QString &address)
{
    const std::optional<int> id = staffId(address);
    if (!id || !isActiveStaff(dm, *id))
        return std::nullopt;
    return id;
}

} // namespace StaffHandBack
