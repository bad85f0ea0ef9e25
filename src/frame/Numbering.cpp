/*
 * Proposes document numbers and codes, moves their counters on and looks for duplicates. The
 * counters sit in the central ayarlar table, and columnsOf() maps each kind to its switch, series
 * and counter columns, which automatic(), propose() and advance() share. The usual path is
 * propose() before editing, inUse() before saving and advance() afterwards with the number really
 * saved. nextCode() works on text alone and touches no counter.
 */
#include "frame/Numbering.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Settings.h"

#include <limits>

namespace Numbering {

namespace {
// A null oto marks a kind that is never automatic, a null series one that has no series column.
// The names are column names of ayarlar.
struct Columns { const char *oto; const char *series; const char *number; };

Columns columnsOf(int kind)
{
    switch (kind) {
    case Invoice: return {"OtoFaturaNo", "SonFaturaSeri", "SonFaturaNo"};
    case DispatchNote: return {"OtoIrsaliyeNo", "SonIrsaliyeSeri", "SonIrsaliyeNo"};
    case StockCode: return {"OtoStokKod", nullptr, "SonStokKod"};
    case Customer: return {"OtoCariKod", nullptr, "SonCariKod"};
    case Site: return {"OtoTesisSicil", nullptr, "SonTesisSicil"};
    case Supplier: return {"OtoTedarikKod", nullptr, "SonTedarikKod"};
    case Installer: return {"OtoMontajKod", nullptr, "SonMontajKod"};
    case MaintenanceOffer: return {"OtoSozBakimKod", nullptr, "SonSozBakimKod"};
    case FaultVoucher: return {"OtoArizaFisNo", "SonArizaFisSeri", "SonArizaFisNo"};
    case MaintenanceVoucher: return {"OtoBakimFisNo", "SonBakimFisSeri", "SonBakimFisNo"};
    case CollectionReceipt: return {"OtoTahsilatKod", nullptr, "SonTahsilatKod"};
    default: return {nullptr, nullptr, nullptr}; // the stock barcode has only its test
    }
}

bool empty(const QString &value)
{
    // Only the exact text "0" counts as empty beside blanks; "00" is treated as a number.
    const QString t = value.trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}
} // namespace

bool automatic(int kind)
{
    const Columns c = columnsOf(kind);
    // The null test must come first, since kinds without a switch column have no name to look up.
    return c.oto && Settings::current().flag(QLatin1String(c.oto));
}

bool hasSeries(int kind)
{
    return columnsOf(kind).series != nullptr;
}

std::optional<Proposal> propose(TDataModul &dm, int kind)
{
    if (!automatic(kind))
        return std::nullopt;
    const Columns c = columnsOf(kind);
    Query q = dm.newCompanyQuery();
    // A kind without a series selects an empty text in its place, so the number is in the second
    // column for every kind.
    q.exec(QStringLiteral("SELECT ") + (c.series ? Sql::ident(QLatin1String(c.series)) : QStringLiteral("''")) + QStringLiteral(", ")
           + Sql::ident(QLatin1String(c.number)) + QStringLiteral(" FROM ") + dm.central(QStringLiteral("ayarlar")) + QStringLiteral(" LIMIT 1"));
    // Without a settings row the answer is a blank proposal, which callers can tell from nullopt,
    // the sign that the kind is not automatic.
    if (!q.next())
        return Proposal{};
    return Proposal{q.value(0).toString(), q.value(1).toString()};
}

std::optional<qint64> counterAfter(const QString &savedNumber)
{
    const QString text = savedNumber.trimmed();
    qsizetype start = text.size();
    // isDigit() also accepts the digits of other scripts, so the second test keeps the run to 0-9.
    while (start > 0 && text[start - 1].isDigit() && text[start - 1].unicode() < 128)
        --start;
    bool ok = false;
    const qint64 n = text.mid(start).toLongLong(&ok);
    // The conversion fails for an empty run of digits as well as for one too long for 64 bits. The
    // largest value is refused because adding one would overflow.
    if (!ok || n == std::numeric_limits<qint64>::max())
        return std::nullopt;
    return n + 1;
}

std::optional<qint64> advance(TDataModul &dm, int kind, const QString &series, const QString &number)
{
    if (!automatic(kind))
        return std::nullopt;
    const Columns c = columnsOf(kind);
    const QString table = dm.central(QStringLiteral("ayarlar"));
    const QString counter = Sql::ident(QLatin1String(c.number));
    const std::optional<qint64> after = counterAfter(number);
    QStringList sets;
    if (c.series)
        sets << Sql::ident(QLatin1String(c.series)) + QStringLiteral(" = ?");
    // With 1010 stored and "1007" saved, the statement compares 1010 with 1008 and keeps 1010.
    // Doing this on the server leaves no gap between reading and writing.
    if (after)
        sets << counter + QStringLiteral(" = GREATEST(") + counter + QStringLiteral(", ?)");
    Query q = dm.newCompanyQuery();
    // Nothing is set when the kind has no series and the number no trailing digits; then the
    // counter is only read. The values below must be bound in the order in which sets was filled.
    if (!sets.isEmpty()) {
        q.prepare(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")));
        if (c.series)
            q.addBind(series);
        if (after)
            q.addBind(*after);
        q.exec();
    }
    // Read again instead of calculated, because the stored counter may be higher than the value
    // sent.
    return q.exec(QStringLiteral("SELECT ") + counter + QStringLiteral(" FROM ") + table + QStringLiteral(" LIMIT 1")).scalar().toLongLong();
}

bool inUse(TDataModul &dm, int kind, const QString &extra, const QString &number, int ownId)
{
    if (empty(number))
        return false;
    Query q = dm.newCompanyQuery();
    // Each query leaves out ownId, so a record saved again does not collide with itself. The
    // meaning of extra changes with the kind, and the values must be bound in the order of the
    // question marks.
    switch (kind) {
    case Invoice:
        q.prepare(QStringLiteral("SELECT 1 FROM ch_fatura WHERE FaturaSeri = ? AND FaturaNo = ? AND IslemTipi = 2 AND FaturaId <> ? LIMIT 1"));
        q.addBind(extra).addBind(number).addBind(ownId);
        break;
    case DispatchNote:
        q.prepare(QStringLiteral("SELECT 1 FROM dp_dhareket WHERE BelgeSeri = ? AND BelgeNo = ? AND IslemTipi = 2 AND KayitTipi = 13 "
                                 "AND DHareketId <> ? LIMIT 1"));
        q.addBind(extra).addBind(number).addBind(ownId);
        break;
    case StockCode:
        q.prepare(QStringLiteral("SELECT 1 FROM dp_stok WHERE StokKodu = ? AND StokId <> ? LIMIT 1"));
        q.addBind(number).addBind(ownId);
        break;
    case StockBarcode:
        q.prepare(QStringLiteral("SELECT 1 FROM dp_stok WHERE Barkod = ? AND StokId <> ? LIMIT 1"));
        q.addBind(number).addBind(ownId);
        break;
    case Customer:
    case Supplier:
    case Installer:
        // Customers, suppliers and installers share the cari table, so the same code may exist
        // once for each CariTip.
        q.prepare(QStringLiteral("SELECT 1 FROM cari WHERE CariKod = ? AND CariTip = ? AND CariId <> ? LIMIT 1"));
        q.addBind(number).addBind(extra.toInt()).addBind(ownId);
        break;
    case Site:
        q.prepare(QStringLiteral("SELECT 1 FROM tesis WHERE SicilNo = ? AND TesisId <> ? LIMIT 1"));
        q.addBind(number).addBind(ownId);
        break;
    case MaintenanceOffer:
        q.prepare(QStringLiteral("SELECT 1 FROM cari_sozlesme_bakim WHERE SozlesmeNo = ? AND RevizyonNo = ? AND SozlesmeId <> ? LIMIT 1"));
        // Both parts are compared as numbers, so "007" finds 7.
        q.addBind(extra.toLongLong()).addBind(number.toLongLong()).addBind(ownId);
        break;
    case FaultVoucher:
    case MaintenanceVoucher:
        // Fault and maintenance vouchers share a table and are told apart by KayitTipi. The series
        // passed in extra plays no part in this test.
        q.prepare(QStringLiteral("SELECT 1 FROM arzbkm WHERE FisNo = ? AND KayitTipi = ? AND ArzBkmId <> ? LIMIT 1"));
        q.addBind(number).addBind(kind == FaultVoucher ? 0 : 1).addBind(ownId);
        break;
    case CollectionReceipt:
        q.prepare(QStringLiteral("SELECT 1 FROM ch_carihareket WHERE MakbuzNo = ? AND KayitTipi = 2 AND CariHareketId <> ? LIMIT 1"));
        q.addBind(number).addBind(ownId);
        break;
    default:
        // An unknown kind counts as not in use, without a query.
        return false;
    }
    q.exec();
    return q.next();
}

// Counts on the characters themselves, unlike counterAfter(), so leading zeros survive and the
// length has no numeric limit. In "C0009" the 9 turns to 0 and the carry raises the next 0 to 1,
// which ends the loop. The text is not trimmed, so a trailing blank counts as a non-digit.
QString nextCode(const QString &code)
{
    QString s = code;
    int i = int(s.size()) - 1;
    while (i >= 0 && s[i].isDigit()) {
        if (s[i] != u'9') {
            s[i] = QChar(s[i].unicode() + 1);
            return s;
        }
        s[i] = u'0';
        --i;
    }
    // Every trailing digit was 9 (now 0), or there were none: "1" after the last non-digit.
    s.insert(i + 1, u'1');
    return s;
}

} // namespace Numbering
