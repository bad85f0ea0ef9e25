/*
 * Applies a grid's filters and sorts in two ways that have to agree: build() turns them into SQL
 * around the window's statement, and matches() decides the same conditions on a value held in
 * memory. A change to what counts as empty, or to how money or text compares, therefore belongs in
 * both. The kind of a filter steers both paths; kindOf() derives it from a value's type. The
 * remaining functions put values and filters into words for the user.
 */
#include "frame/GridQuery.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>

#include "frame/Db.h"
#include "frame/Money.h"
#include "frame/TextHelpers.h"

namespace GridQuery {

QString build(const ListQuery &query, const QList<GridFilter> &filters, const QList<GridSort> &sorts,
              const ExtraCondition &extra, QVariantList *binds)
{
    // Values must be collected in the order their '?' appear in the finished text: the inner
    // statement first, then the extra condition, then the filters. Adding a condition elsewhere
    // would shift the later values onto wrong placeholders.
    QVariantList values = query.binds;
    QStringList where;
    // The parentheses keep an OR inside the extra condition from combining with the filters joined
    // by AND.
    if (!extra.sql.trimmed().isEmpty()) {
        where << u'(' + extra.sql + u')';
        values += extra.binds;
    }
    for (const GridFilter &f : filters) {
        const QString col = QStringLiteral("grd.") + Sql::ident(f.field);
        // Money is compared to the kuruş: a stored 12.125 equals a typed 12,13, a stored 0.1 + 0.2
        // equals 0,30 (half away from zero on the decimal value, as everywhere in the program).
        const bool money = f.kind == GridFilter::Money;
        const QString left = money ? QStringLiteral("ROUND(CAST(%1 AS DECIMAL(20,6)), 2)").arg(col) : col;
        const QString right = money ? QStringLiteral("ROUND(CAST(? AS DECIMAL(20,6)), 2)") : QStringLiteral("?");
        // An empty text and a zero date ("not set") are shown as nothing: they match no comparison.
        QString set;
        // Without this a "less than 01.01.2024" filter would also return rows whose date was never
        // set. NULL needs no such addition, since an SQL comparison with it is not true.
        if (f.kind == GridFilter::Date)
            set = QStringLiteral(" AND ") + col + QStringLiteral(" > '0000-00-00'");
        else if (f.kind == GridFilter::Text)
            set = QStringLiteral(" AND ") + col + QStringLiteral(" <> ''");
        QString empty;
        // The IS NULL part makes the condition plainly true for NULL, so its negation under
        // NotEmpty is false and not NULL.
        switch (f.kind) {
        case GridFilter::Text: empty = QStringLiteral("(") + col + QStringLiteral(" IS NULL OR ") + col + QStringLiteral(" = '')"); break;
        case GridFilter::Number:
        case GridFilter::Money: empty = col + QStringLiteral(" IS NULL"); break;
        case GridFilter::Date: empty = QStringLiteral("(") + col + QStringLiteral(" IS NULL OR ") + col + QStringLiteral(" <= '0000-00-00')"); break;
        }
        switch (f.op) {
        case GridFilter::Contains:
            where << col + QStringLiteral(" LIKE ? ESCAPE '\\\\'");
            // The typed text is escaped before the outer % are added; the other way round they
            // would be escaped too and stop being wildcards.
            values << QString(u'%' + TextHelpers::likeEscape(f.value.toString()) + u'%');
            break;
        case GridFilter::StartsWith:
            where << col + QStringLiteral(" LIKE ? ESCAPE '\\\\'");
            values << QString(TextHelpers::likeEscape(f.value.toString()) + u'%');
            break;
        case GridFilter::Equals:
            where << QStringLiteral("(") + left + QStringLiteral(" = ") + right + set + u')';
            values << f.value;
            break;
        case GridFilter::Greater:
            where << QStringLiteral("(") + left + QStringLiteral(" > ") + right + set + u')';
            values << f.value;
            break;
        case GridFilter::Less:
            where << QStringLiteral("(") + left + QStringLiteral(" < ") + right + set + u')';
            values << f.value;
            break;
        // Empty and NotEmpty contain no '?', so they must not add a value.
        case GridFilter::Empty:
            where << empty;
            break;
        case GridFilter::NotEmpty:
            where << QStringLiteral("NOT (") + empty + u')';
            break;
        }
    }
    // Sorted by Tarih descending with the key DosyaId, both keys run DESC. With no sort at all,
    // value(-1) gives an empty text and the key runs ASC.
    QStringList order;
    for (const GridSort &s : sorts)
        order << QStringLiteral("grd.") + Sql::ident(s.field) + (s.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    if (order.isEmpty() && !query.defaultOrder.trimmed().isEmpty()) {
        // "Tarih DESC, Ad" becomes Tarih DESC and Ad ASC. Only plain fields work here, as an
        // expression with a comma in it would be cut apart.
        for (const QString &part : query.defaultOrder.split(u',', Qt::SkipEmptyParts)) {
            const QStringList words = part.trimmed().split(u' ', Qt::SkipEmptyParts);
            const bool desc = words.size() > 1 && words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
            order << QStringLiteral("grd.") + Sql::ident(words.value(0)) + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        }
    }
    // The key makes the order total. It runs the way the last sort key runs, so that a sort on an
    // indexed column is read along the index (which holds the key in that order too).
    if (!query.keyField.isEmpty())
        order << QStringLiteral("grd.") + Sql::ident(query.keyField)
                + (order.value(order.size() - 1).endsWith(QLatin1String(" DESC")) ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));

    // The line break before the closing parenthesis keeps a "--" comment at the end of the
    // window's statement from swallowing it.
    QString sql = QStringLiteral("SELECT * FROM (\n") + query.sql + QStringLiteral("\n) grd");
    if (!where.isEmpty())
        sql += QStringLiteral("\nWHERE ") + where.join(QStringLiteral(" AND "));
    if (!order.isEmpty())
        sql += QStringLiteral("\nORDER BY ") + order.join(QStringLiteral(", "));
    // Filled only at the end, so the caller's list stays untouched when a field name is refused.
    if (binds)
        *binds = values;
    return sql;
}

namespace {

const QLocale &turkish()
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr;
}

bool isDateValue(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// Goes by the value's own type, not the filter's kind: a number delivered as text is not a number
// here.
bool isNumberValue(const QVariant &v)
{
    return kindOf(v.metaType()) == GridFilter::Number;
}

// The kuruş of an amount as it is shown (the display rounds once, by the program's one rule).
qint64 kurus(double amount)
{
    // The second rounding removes the binary remainder of the multiplication: 0.29 * 100 is
    // slightly below 29 and would be cut to 28.
    return qRound64(Money::round(amount, 2) * 100.0);
}

QDateTime dateTimeOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    // Typed by the user: dd.MM.yyyy, with or without a time.
    const QString text = v.toString().trimmed();
    // The first pattern that fits wins. A date without a time means midnight, and text that fits
    // none gives an invalid value, which callers must test for.
    for (const char *pattern : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "d.M.yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(pattern));
        if (dt.isValid())
            return dt;
    }
    return {};
}

int compareTexts(const QString &a, const QString &b)
{
    // Built once, on the first call, and reused for each comparison.
    static const QCollator collator = [] {
        QCollator c(turkish());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

} // namespace

// Never returns Money, since an amount has the same type as other numbers. Types not listed, such
// as bool, count as Text.
GridFilter::Kind kindOf(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
        return GridFilter::Number;
    case QMetaType::QDate: case QMetaType::QDateTime:
        return GridFilter::Date;
    default:
        return GridFilter::Text;
    }
}

QString plainText(const QVariant &v)
{
    // NULL is no value, also in a number column (not 0).
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().isValid() ? v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
    return v.toString();
}

bool matches(const QVariant &v, const GridFilter &f)
{
    // A missing value is NULL or an invalid date; an empty one may also be a blank text under a
    // Text filter. The two part ways below.
    const bool missing = v.isNull() || (isDateValue(v) && !dateTimeOf(v).isValid());
    const bool empty = missing || (f.kind == GridFilter::Text && !isNumberValue(v) && plainText(v).isEmpty());
    if (f.op == GridFilter::Empty)
        return empty;
    if (f.op == GridFilter::NotEmpty)
        return !empty;
    // Blank text still goes on to Contains and StartsWith, because '' LIKE '%%' is true on the
    // server; NULL fits no LIKE pattern and stops here.
    if (missing || (empty && f.op != GridFilter::Contains && f.op != GridFilter::StartsWith))
        return false;
    if (f.op == GridFilter::Contains || f.op == GridFilter::StartsWith) {
        // LIKE on the server sees numbers in their plain form (12.5), dates as yyyy-MM-dd.
        const QString text = turkish().toLower(v.toString());
        // Both sides are lowered by Turkish rules, where "I" becomes "ı" and "İ" becomes "i"; the
        // default rules would miss such pairs.
        const QString wanted = turkish().toLower(f.value.toString());
        return f.op == GridFilter::Contains ? text.contains(wanted) : text.startsWith(wanted);
    }
    int order = 0;
    // Money is tested before the value's type, so an amount that arrives as text is still compared
    // as a number. 0.1 + 0.2 equals 0.3 here, as both give 30, but not in the plain number branch
    // below.
    if (f.kind == GridFilter::Money) {
        const qint64 a = kurus(v.toDouble()), b = kurus(f.value.toDouble());
        order = a < b ? -1 : (a > b ? 1 : 0);
    } else if (isNumberValue(v)) {
        const double a = v.toDouble(), b = f.value.toDouble();
        order = a < b ? -1 : (a > b ? 1 : 0);
    } else if (isDateValue(v)) {
        // A stored 05.03.2024 14:30 is greater than a typed 05.03.2024, not equal to it. A typed
        // value that is no date matches nothing.
        const QDateTime a = dateTimeOf(v), b = dateTimeOf(f.value);
        if (!b.isValid())
            return false;
        order = a < b ? -1 : (a > b ? 1 : 0);
    } else {
        order = compareTexts(v.toString(), f.value.toString());
    }
    switch (f.op) {
    case GridFilter::Equals: return order == 0;
    case GridFilter::Greater: return order > 0;
    case GridFilter::Less: return order < 0;
    // Not reached by the remaining operators, which have all returned above.
    default: return false;
    }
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
    // Every operator returns inside the switch; this covers only a value outside the enum.
    return QString();
}

// The caption function is called once per filter and must be set. Joined by "ve", as the
// conditions are by AND, two filters read like "Ad içerir 'Koral' ve Tarih boş".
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
