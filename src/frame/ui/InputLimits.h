#pragma once

#include <QList>
#include <QString>

class QWidget;
class TDataModul;

// Inputs hold no more text than their column does, so the server never sees an over-long value:
// each window names, in one place, the column behind each of its inputs.
namespace InputLimits {

struct Field
{
    QWidget *input;
    QString column;
};

// Line edits and typed drop-downs get their column's size as maximum length; memos refuse a change
// that would make their text too long for the column. Inputs whose column has no size (not a text
// column, or not in the table) are left as they are. Throws DbError when the schema cannot be read.
void apply(TDataModul &dm, const QString &database, const QString &table, const QList<Field> &fields);
// The same for a table of the company database, and of the central database.
void company(TDataModul &dm, const QString &table, const QList<Field> &fields);
void central(TDataModul &dm, const QString &table, const QList<Field> &fields);

} // namespace InputLimits
