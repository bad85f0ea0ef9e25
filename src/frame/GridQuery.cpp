#include "frame/GridQuery.h"

#include "frame/Db.h"
#include "frame/TextHelpers.h"

namespace GridQuery {

QString build(const ListQuery &query, const QList<GridFilter> &filters, const QList<GridSort> &sorts,
              const ExtraCondition &extra, QVariantList *binds)
{
    QVariantList values = query.binds;
    QStringList where;
    if (!extra.sql.trimmed().isEmpty()) {
        where << u'(' + extra.sql + u')';
        values += extra.binds;
    }
    for (const GridFilter &f : filters) {
        const QString col = QStringLiteral("grd.") + Sql::ident(f.field);
        switch (f.op) {
        case GridFilter::Contains:
            where << col + QStringLiteral(" LIKE ? ESCAPE '\\\\'");
            values << QString(u'%' + TextHelpers::likeEscape(f.value.toString()) + u'%');
            break;
        case GridFilter::StartsWith:
            where << col + QStringLiteral(" LIKE ? ESCAPE '\\\\'");
            values << QString(TextHelpers::likeEscape(f.value.toString()) + u'%');
            break;
        case GridFilter::Equals:
            where << col + QStringLiteral(" = ?");
            values << f.value;
            break;
        case GridFilter::Greater:
            where << col + QStringLiteral(" > ?");
            values << f.value;
            break;
        case GridFilter::Less:
            where << col + QStringLiteral(" < ?");
            values << f.value;
            break;
        case GridFilter::Empty:
            where << QStringLiteral("(") + col + QStringLiteral(" IS NULL OR ") + col + QStringLiteral(" = '')");
            break;
        case GridFilter::NotEmpty:
            where << QStringLiteral("(") + col + QStringLiteral(" IS NOT NULL AND ") + col + QStringLiteral(" <> '')");
            break;
        }
    }
    QStringList order;
    for (const GridSort &s : sorts)
        order << QStringLiteral("grd.") + Sql::ident(s.field) + (s.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    if (order.isEmpty() && !query.defaultOrder.trimmed().isEmpty()) {
        for (const QString &part : query.defaultOrder.split(u',', Qt::SkipEmptyParts)) {
            const QStringList words = part.trimmed().split(u' ', Qt::SkipEmptyParts);
            const bool desc = words.size() > 1 && words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
            order << QStringLiteral("grd.") + Sql::ident(words.value(0)) + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        }
    }
    if (!query.keyField.isEmpty())
        order << QStringLiteral("grd.") + Sql::ident(query.keyField) + QStringLiteral(" ASC");

    QString sql = QStringLiteral("SELECT * FROM (\n") + query.sql + QStringLiteral("\n) grd");
    if (!where.isEmpty())
        sql += QStringLiteral("\nWHERE ") + where.join(QStringLiteral(" AND "));
    if (!order.isEmpty())
        sql += QStringLiteral("\nORDER BY ") + order.join(QStringLiteral(", "));
    if (binds)
        *binds = values;
    return sql;
}

QString opText(GridFilter::Op op)
{
    switch (op) {
    case GridFilter::Contains: return QStringLiteral("içerir");
    case GridFilter::Equals: return QStringLiteral("eşittir");
    case GridFilter::StartsWith: return QStringLiteral("ile başlar");
    case GridFilter::Greater: return QStringLiteral("büyüktür");
    case GridFilter::Less: return QStringLiteral("küçüktür");
    case GridFilter::Empty: return QStringLiteral("boş");
    case GridFilter::NotEmpty: return QStringLiteral("boş değil");
    }
    return QString();
}

QString describe(const QList<GridFilter> &filters, const std::function<QString(const QString &)> &caption)
{
    QStringList parts;
    for (const GridFilter &f : filters) {
        QString p = caption(f.field) + u' ' + opText(f.op);
        if (f.op != GridFilter::Empty && f.op != GridFilter::NotEmpty)
            p += QStringLiteral(" '") + f.value.toString() + u'\'';
        parts << p;
    }
    return parts.join(QStringLiteral(" ve "));
}

} // namespace GridQuery
