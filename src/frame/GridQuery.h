#pragma once

#include <QList>
#include <functional>
#include <QString>
#include <QVariant>
#include <QVariantList>

// A list window's query in parts, so that the grid's sort and filter can be added to it as SQL
// without editing SQL text: the window's own statement becomes a derived table, the grid's filter
// conditions (with bound values) its WHERE, and the grid's sort its ORDER BY. The same parts give
// the list and the report query, so a report prints exactly the grid's rows in the grid's order.
struct ListQuery
{
    QString sql;            // the window's SELECT without ORDER BY; values as '?' placeholders
    QVariantList binds;     // the placeholders' values, in order
    QString keyField;       // a field that identifies a row; the last sort key, so the order is total
    QString defaultOrder;   // result fields joined by ", " (with ASC/DESC) when the grid is not sorted
    // The list reads what only the program's own company connection sees (its TEMPORARY work
    // tables): it is read there, on the window's thread, instead of in the background.
    bool sameConnection = false;
};

struct GridSort
{
    QString field;
    bool descending = false;
};

struct GridFilter
{
    enum Op { Contains, Equals, StartsWith, Greater, Less, Empty, NotEmpty };
    // What the column holds. It decides what "empty" means (a number 0 is a value, a zero date is
    // not) and that money is compared to the kuruş, as the user sees and types it.
    enum Kind { Text, Number, Money, Date };
    QString field;
    Op op = Contains;
    QVariant value;
    Kind kind = Text;
};

// An extra condition of the caller (a report of the current record, say): SQL over result fields
// with '?' placeholders and their values.
struct ExtraCondition
{
    QString sql;
    QVariantList binds;
};

namespace GridQuery {

// SELECT * FROM (<sql>) grd WHERE <extra> AND <filters> ORDER BY <sorts or default>, <key>.
// Field names must be plain names (they are quoted); a value never becomes SQL text. "Contains"
// and "starts with" escape % and _ so the typed text matches itself. Throws DbError for a field
// name that is not a plain name.
QString build(const ListQuery &query, const QList<GridFilter> &filters, const QList<GridSort> &sorts,
              const ExtraCondition &extra, QVariantList *binds);

// Whether one value passes one filter, as build()'s condition decides it on the server: the same
// rule for grids that hold their rows in memory. Text compares in Turkish without regard to case;
// NULL and the zero date are empty and match no comparison.
bool matches(const QVariant &value, const GridFilter &filter);
// The kind of filter for values of a field's type (money columns are named by the grid).
GridFilter::Kind kindOf(QMetaType type);
// A value as the grid shows it in text: dates as dd.MM.yyyy, a zero date as nothing.
QString plainText(const QVariant &value);

// The filter as a user reads it ("Ünvanı içerir 'Koral' ve ..."), given the field captions.
QString describe(const QList<GridFilter> &filters, const std::function<QString(const QString &)> &caption);
QString opText(GridFilter::Op op);

} // namespace GridQuery
