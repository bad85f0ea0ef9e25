#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TDataModul;

// Where the company database keeps the ids of master data: the codes (kodlar, by code type), the
// regions (bolge), the currencies (doviz), the stock cards (dp_stok) and the depots (dp_depo). A master row whose id any of these columns holds is
// in use and is not deleted, so no record is left pointing at nothing.
namespace References {

enum class Master { Code, Region, Currency, StockItem, Depot };

// One column that holds ids of master rows.
struct Column
{
    Master master;
    int codeType;  // for codes: the code type the column holds; 0 for the other kinds
    QString table;
    QString column;
    QString where; // the kind of record, as the refusal names it: "tesiste", "stok kartında"
    QString condition = {}; // a further SQL condition on the table's own columns, when only some rows hold such ids
};

// Every column of the company schema that holds a code id, a region id or a currency id.
const QList<Column> &all();
// The columns that hold the ids of one kind of master row (for codes: of one code type).
QList<Column> of(Master master, int codeType = 0);

// How many records use the id, per kind of record (merged when two columns name the same kind), in
// the order of all(); kinds without a record are left out. The counted rows, and the places where a
// new use would go, stay locked until the caller's transaction ends, so another workstation cannot
// add a use between this count and the caller's delete. Call inside a transaction.
QList<QPair<QString, int>> uses(TDataModul &dm, Master master, int codeType, int id);

// The refusal for a master row in use: "Bu bölge 12 tesiste kullanılıyor; silinemez.", with several
// kinds joined: "Bu döviz 2 cari kartında, 1 tesiste ve 3 stok kartında kullanılıyor; silinemez."
QString inUseText(const QString &subject, const QList<QPair<QString, int>> &uses);

// Throws Refusal (inUseText) when any record uses the id; see uses() for the locks it leaves.
void refuseWhileUsed(TDataModul &dm, Master master, int codeType, int id, const QString &subject);

} // namespace References
