#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "frame/GridQuery.h"
#include "frame/TextHelpers.h"

// The WHERE clause of a list window's query, built from its filter inputs. Typed filters match
// anywhere; an empty text is no condition (so rows whose column is empty stay in the list). Values
// are bound, never written into the SQL.
class ListConditions
{
public:
    void contains(const QString &column, const QString &text)
    {
        if (text.trimmed().isEmpty())
            return;
        where << column + QStringLiteral(" LIKE ? ESCAPE '\\\\'");
        binds << TextHelpers::filterPattern(text);
    }
    // One typed text matched against several columns (any of them).
    void containsAny(const QStringList &columns, const QString &text)
    {
        if (text.trimmed().isEmpty())
            return;
        QStringList any;
        for (const QString &c : columns) {
            any << c + QStringLiteral(" LIKE ? ESCAPE '\\\\'");
            binds << TextHelpers::filterPattern(text);
        }
        where << u'(' + any.join(QStringLiteral(" OR ")) + u')';
    }
    void equals(const QString &column, const QVariant &value)
    {
        where << column + QStringLiteral(" = ?");
        binds << value;
    }
    // A condition with its own placeholders and their values.
    void add(const QString &condition, const QVariantList &values = {})
    {
        where << condition;
        binds << values;
    }
    QString sql() const { return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")); }

    // The list query: select + these conditions, with its key and default order.
    ListQuery query(const QString &select, const QString &keyField, const QString &order) const
    {
        ListQuery l;
        l.sql = select + sql();
        l.binds = binds;
        l.keyField = keyField;
        l.defaultOrder = order;
        return l;
    }

    QStringList where;
    QVariantList binds;
};
