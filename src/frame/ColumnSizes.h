#pragma once

#include <QHash>
#include <QString>

class TDataModul;

// How much text a column holds: VARCHAR(n) counts characters, the TEXT kinds count bytes (UTF-8).
// Zero means no limit is known.
struct ColumnSize
{
    qint64 characters = 0;
    qint64 bytes = 0;

    bool isKnown() const { return characters > 0 || bytes > 0; }
    // Whether the text can be stored whole: the server refuses longer text in strict mode.
    bool fits(const QString &text) const;
};

// The sizes of the text columns as the database's schema gives them (information_schema), read
// once per table and database and then kept, so every input can be limited to its column.
namespace ColumnSizes {

// The text columns of database.table by column name (letter case ignored); empty when the table
// does not exist. Throws DbError when the schema cannot be read.
QHash<QString, ColumnSize> of(TDataModul &dm, const QString &database, const QString &table);
// One column; an unknown column gives the empty size.
ColumnSize of(TDataModul &dm, const QString &database, const QString &table, const QString &column);

// Forgets what was read (after a schema change).
void forget();

} // namespace ColumnSizes
