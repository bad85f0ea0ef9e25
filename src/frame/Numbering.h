#pragma once

#include <QString>

#include <optional>

class TDataModul;

// Document numbering: for each kind, whether the program proposes the next value, the proposal
// itself (series and number from ayarlar), advancing it after a save, and the test whether a
// number is already used by another record.
namespace Numbering {

enum Kind {
    Invoice = 0,
    DispatchNote = 1,
    StockCode = 2,
    StockBarcode = 3,
    Customer = 4,
    Site = 5,
    Supplier = 6,
    Installer = 7,
    MaintenanceOffer = 8,
    FaultVoucher = 9,
    MaintenanceVoucher = 10,
    CollectionReceipt = 11,
};

struct Proposal
{
    QString series; // empty for kinds without a series
    QString number;
};

// Whether the kind is automatic in the loaded settings.
bool automatic(int kind);
bool hasSeries(int kind);

// The stored series and next number, when the kind is automatic; nothing otherwise.
std::optional<Proposal> propose(TDataModul &dm, int kind);

// After a save: the kind's next number becomes at least the number after the saved one
// (counterAfter), never less than it already is, in the statement itself, so neither a lower number
// nor another workstation moves it back; a number without trailing digits leaves it where it is.
// The series text is stored for kinds that have one. Nothing when the kind is not automatic.
// Returns the next number as stored afterwards.
std::optional<qint64> advance(TDataModul &dm, int kind, const QString &series, const QString &number);

// The next number a saved number calls for, by the code-increment rule: its trailing digits as a
// number, plus one ("1007" -> 1008, "A12" -> 13, "STK-099" -> 100). Nothing when the text has no
// trailing digits or they do not fit a counter.
std::optional<qint64> counterAfter(const QString &savedNumber);

// Whether another record (id other than ownId) holds the number. extra is the series for kinds 0
// and 1, the customer kind (CariTip) for kinds 4, 6 and 7, the offer number for kind 8 (whose
// number is the revision). An empty number or "0" is never in use. Throws DbError.
bool inUse(TDataModul &dm, int kind, const QString &extra, const QString &number, int ownId);

// The next code after a code: trailing digits counted up ("C0009" -> "C0010", "A99" -> "A100"),
// "1" appended when there are none ("ABC" -> "ABC1", "" -> "1").
QString nextCode(const QString &code);

} // namespace Numbering
