/*
 * Builds, without running it, the filtered list query over tool_serbestrapor_php, and inserts,
 * updates or deletes single rows of that table at once through a fresh company query.
 */
#include "reporting/WebReportStore.h"

#include <QStringList>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/TextHelpers.h"

namespace WebReportStore {

ListQuery listSource(const QString &name, const QString &description)
{
    ListQuery l;
    l.sql = QStringLiteral("SELECT RaporId, RaporAdi, RaporAck, PHPAdi, Tip, "
                           "CASE WHEN Tip = 'E' THEN 'Program İçinde' ELSE 'Tarayıcıda' END AS Gosterim "
                           "FROM tool_serbestrapor_php");
    // Each condition is added together with its bind, so placeholders and values stay in the same
    // order. The ESCAPE literals reach the server as '\\', which its string syntax reads as one
    // backslash.
    QStringList where;
    if (!name.trimmed().isEmpty()) {
        where << QStringLiteral("RaporAdi LIKE ? ESCAPE '\\\\'");
        l.binds << TextHelpers::filterPattern(name);
    }
    if (!description.trimmed().isEmpty()) {
        where << QStringLiteral("RaporAck LIKE ? ESCAPE '\\\\'");
        l.binds << TextHelpers::filterPattern(description);
    }
    if (!where.isEmpty())
        l.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    l.keyField = QStringLiteral("RaporId");
    l.defaultOrder = QStringLiteral("RaporAdi");
    return l;
}

// Only an id of 0 inserts; another id updates and comes back unchanged. Name and page folder are
// stored without outer blanks, description and type as given.
int save(TDataModul &dm, const Report &r)
{
    Query q = dm.newCompanyQuery();
    if (r.id == 0) {
        q.prepare(QStringLiteral("INSERT INTO tool_serbestrapor_php (RaporAdi, RaporAck, PHPAdi, Tip) VALUES (?, ?, ?, ?)"));
        q.addBind(r.name.trimmed()).addBind(r.description).addBind(r.phpName.trimmed()).addBind(r.type).exec();
        return q.lastInsertId().toInt();
    }
    q.prepare(QStringLiteral("UPDATE tool_serbestrapor_php SET RaporAdi = ?, RaporAck = ?, PHPAdi = ?, Tip = ? WHERE RaporId = ?"));
    q.addBind(r.name.trimmed()).addBind(r.description).addBind(r.phpName.trimmed()).addBind(r.type).addBind(r.id).exec();
    return r.id;
}

void remove(TDataModul &dm, int id)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM tool_serbestrapor_php WHERE RaporId = ?"));
    q.addBind(id).exec();
}

} // namespace WebReportStore
