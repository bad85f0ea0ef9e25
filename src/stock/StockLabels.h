#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include "frame/GridQuery.h"

class TDataModul;

// Barcode labels for goods received (dp_shareket_barkod): one label per whole unit of an incoming
// movement, numbered per item.
namespace StockLabels {

constexpr int Screen = 73;
constexpr int LabelReport = 30; // data set "StokHareketBarkod"
inline const QString KeyField = QStringLiteral("BarkodId");
inline const QString MovementKey = QStringLiteral("SHareketId");

// "1" + the item id with at least six digits + the running number with at least six digits:
// item 42, number 7 -> "1000042000007".
QString number(int stockId, int sequence);
// Labels a quantity calls for: its whole units (2.5 -> 2; nothing below 0).
int unitsOf(double quantity);

inline QString takenText()
{
    return QStringLiteral("Girmiş olduğunuz Barkod Numarası kullanılmaktadır! Kayıt bilgilerini kontrol ediniz.");
}

// --- incoming movements and their labels -----------------------------------------------------------
struct MovementFilter
{
    QDate from, to;         // invalid: open
    QString document;       // series or number contains
    QString code, name;     // contains
    bool onlyMissing = false; // "Barkodsuzlar": movements with fewer labels than their quantity
};
// Incoming movements: SHareketId, StokId, StokKodu, StokAdi, Adet, BarkodAdet, KayitTipi,
// KayitTipiAck, Tarih, BelgeSeri, BelgeNo, CariKod, Unvani and Renk (the colour of a row whose label
// count differs from its quantity), by date.
ListQuery movementsSource(const MovementFilter &filter);
// The movement ids of a list (a list's SQL with its bound values, as the grid shows it).
QList<int> movementsOf(TDataModul &dm, const QString &listSql, const QVariantList &binds);

// Makes the missing labels of the movements: for each, as many new labels as its whole units
// exceed its labels, numbered on after the item's largest number. One transaction; the items'
// label numbers are locked while it runs, so two workstations never make the same label, and a
// number another label already carries is passed over. Returns the labels made.
int create(TDataModul &dm, const QList<int> &movementIds);

// --- the label list --------------------------------------------------------------------------------
// Labels (dp_shareket_barkod_vw) whose item code, item name and number contain the texts, by item
// and number: BarkodId, BarkodNo, SiraNo, StokId, StokKodu, StokAdi, Tarih, BelgeTipi, BelgeSeri,
// BelgeNo, CariKod, Unvani, KareKod.
ListQuery listSource(const QString &code, const QString &name, const QString &barcode);
// Gives a label a new number; refused (Refusal, takenText()) when another label carries it.
void renumber(TDataModul &dm, int labelId, const QString &newNumber);
// Deletes labels in one transaction.
void remove(TDataModul &dm, const QList<int> &labelIds);
// The label rows of the labels, as the list shows them, with their bound values.
QString labelSql(const QList<int> &labelIds, QVariantList *binds);

} // namespace StockLabels
