/*
 * Reads sample data for the printed forms from the company database. build() maps a form type to a
 * function, which picks one stored record or customer and runs its queries through read(). The
 * resulting tables keep field names and row values in the same order, and addField() extends both
 * together for values the queries do not deliver. Where one set belongs under another, the detail
 * table names its master set and the key fields on both sides. The code only selects and changes
 * nothing in the database.
 */
#include "reporting/MobileReportSamples.h"

#include <QSqlRecord>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Money.h"
#include "frame/TextHelpers.h"

namespace MobileReportSamples {

namespace {

// The field names are the column names of the query, so an alias in the SQL is the name under
// which a form finds the value. A query without rows still fills the fields, so the index lookups
// in the callers work on an empty table too.
Table read(TDataModul &dm, const QString &name, const QString &sql, const QVariantList &binds)
{
    Query q = dm.newCompanyQuery();
    q.execList(sql, binds);
    Table t;
    t.name = name;
    const QSqlRecord rec = q.raw().record();
    for (int i = 0; i < rec.count(); ++i)
        t.fields << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < t.fields.size(); ++i)
            row << q.value(i);
        t.rows << row;
    }
    return t;
}

// A NULL becomes 0. MAX() over no rows gives such a NULL, and the queries that follow then simply
// look for id 0.
int scalarInt(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    return q.exec().scalar().toInt();
}

// Adds a field computed from each row.
void addField(Table &t, const QString &field, const std::function<QVariant(const QVariantList &row)> &value)
{
    // A name and one value per row are appended together, so a field's index stays valid for its
    // rows, and indexes found earlier do not shift. The function sees the row without the new
    // value and is called from the first row to the last, which the balance in ledger() relies on.
    t.fields << field;
    for (QVariantList &row : t.rows)
        row << value(row);
}

// Goes into the SQL as the arguments of ELT(), hence the quotes around each name. ELT() counts
// from 1: month 3 gives MART, while 0 or 13 gives NULL, which the query turns into an empty text.
const QString MonthNames = QStringLiteral("'OCAK', 'ŞUBAT', 'MART', 'NİSAN', 'MAYIS', 'HAZİRAN', 'TEMMUZ', 'AĞUSTOS', 'EYLÜL', "
                                          "'EKİM', 'KASIM', 'ARALIK'");

// Builds the sets for the record of the given kind with the highest id: the form itself, the
// checklist groups, the checklist entries below them, and the entries with a problem once more as
// a flat list.
QList<Table> serviceForm(TDataModul &dm, int recordKind)
{
    const int id = scalarInt(dm, QStringLiteral("SELECT MAX(ArzBkmId) FROM arzbkm WHERE KayitTipi = ?"), {recordKind});
    QList<Table> sets;
    // One row per line of arzbkm_detay, with the form's own fields repeated on each. The LEFT
    // JOINs keep the form when something is not filled in: a record without detail lines still
    // gives one row, whose detail fields are NULL.
    sets << read(dm, QStringLiteral("ArzBkm"),
                 QStringLiteral("SELECT a.ArzBkmId, a.KayitTipi, a.FisNo, a.Tarih, TIME_FORMAT(a.Saat, '%H:%i') AS Saat, "
                                "c.CariKod, c.Unvani, c.Adres AS CariAdres, t.TesisKodu, t.TesisAdi, t.Adres AS TesisAdres, "
                                "p.AdiSoyadi AS PersonelAdi, a.BakimAy, IFNULL(ELT(a.BakimAy, ")
                     + MonthNames
                     + QStringLiteral("), '') AS BakimAyAck, a.Arayan, a.Telefon, a.SerSaat, a.GidisSaat, a.GelisSaat, "
                                      "CONCAT(IFNULL(k.KodAciklama, ''), ' - ', IFNULL(a.Sikayet, '')) AS ArizaAck, "
                                      "CONCAT(IFNULL(s.Sonuc, ''), ' + ', IFNULL(a.SonucAck, '')) AS SonucAck, a.Aciklama, "
                                      "a.FisTeslimAlan, d.AbDetayId, d.KayitTipi AS DetayKayitTipi, d.StokKodu, d.StokAdi, "
                                      "d.StokBirim, d.Marka, d.SeriNo, d.TakilanYer, d.Adet, d.BirimFiyat, d.DovizTipi, d.Kdv, "
                                      "d.Garanti, d.Aciklama AS DetayAciklama "
                                      "FROM arzbkm a "
                                      "LEFT JOIN tesis t ON t.TesisId = a.TesisId "
                                      "LEFT JOIN cari c ON c.CariId = t.CariId "
                                      "LEFT JOIN personel p ON p.PerId = a.PerId "
                                      "LEFT JOIN kodlar k ON k.KodId = a.ArizaId "
                                      "LEFT JOIN sonuc s ON s.SonucId = a.SonucId "
                                      "LEFT JOIN arzbkm_detay d ON d.ArzBkmId = a.ArzBkmId "
                                      "WHERE a.ArzBkmId = ? ORDER BY d.AbDetayId"),
                 {id});
    sets << read(dm, QStringLiteral("BakimGrup"),
                 QStringLiteral("SELECT Id, Adi, SiraNo FROM bakimkriter_grup WHERE Kat_Kontrol = 0 AND Sil = 0 ORDER BY SiraNo, Id"),
                 {});
    // Shared by two sets so that their fields stay the same; %1 takes an additional condition. A
    // result other than 1 or 2, NULL included, reads as Uygun, and a criterion whose class is
    // unknown gets an empty class text.
    const QString checklist = QStringLiteral(
        "SELECT k.Id AS KriterKontrolId, r.Ust_Id, k.KontrolId, r.Adi AS KriterAdi, k.Kat, k.Yil, k.Ay, r.GuvenlikSinifi, "
        "CASE r.GuvenlikSinifi WHEN 0 THEN 'Güvenli ( Yeşil Etiket )' WHEN 1 THEN 'Ağır Kusurlu ( Kırmızı Etiket )' "
        "WHEN 2 THEN 'Kusurlu ( Sarı Etiket )' WHEN 3 THEN 'Hafif Kusurlu ( Mavi Etiket )' ELSE '' END AS GuvenlikSinifiAck, "
        "k.Sonuc, CASE k.Sonuc WHEN 1 THEN 'Uygun Değil' WHEN 2 THEN 'Uygulama Yok' ELSE 'Uygun' END AS SonucAck, k.Diger, "
        "k.SebepAckList "
        "FROM bakimkriter_kontrol k LEFT JOIN bakimkriter_kriter r ON r.Id = k.KontrolId "
        "WHERE k.ArzBkmId = ?%1 ORDER BY r.Ust_Id, r.SiraNo, k.Kat, k.Id");
    // The empty text removes the %1, which would otherwise reach the server as part of the
    // statement.
    Table criteria = read(dm, QStringLiteral("BakimKriter"), checklist.arg(QString()), {id});
    // An entry belongs to the group whose Id equals its Ust_Id.
    criteria.masterSet = QStringLiteral("BakimGrup");
    criteria.masterKey = QStringLiteral("Id");
    criteria.detailKey = QStringLiteral("Ust_Id");
    sets << criteria;
    // Limited to result 1, Uygun Değil. It names no master set, so it stands on its own and not
    // below the groups.
    sets << read(dm, QStringLiteral("Sorunlar"), checklist.arg(QStringLiteral(" AND k.Sonuc = 1")), {id});
    return sets;
}

// Takes the collection with the lowest id; type 2 is the one movementKindText() calls Tahsilat.
// Without any, the table has its fields but no rows.
QList<Table> receipt(TDataModul &dm)
{
    Table t = read(dm, QStringLiteral("Tahsilat"),
                   QStringLiteral("SELECT h.CariHareketId, h.CariId, c.CariKod, c.Unvani, c.Adres, h.Tarih, h.MakbuzNo, "
                                  "h.Alacak AS Tutar, h.Aciklama, h.Tahsildar, p.AdiSoyadi AS PersonelAdi "
                                  "FROM ch_carihareket h "
                                  "LEFT JOIN cari c ON c.CariId = h.CariId "
                                  "LEFT JOIN personel p ON p.PerId = h.PerId "
                                  "WHERE h.KayitTipi = 2 ORDER BY h.CariHareketId LIMIT 1"),
                   {});
    // Looked up by name, so the SELECT list can be reordered without touching the code below. The
    // alias Tutar has to stay, though.
    const int amount = int(t.fields.indexOf(QStringLiteral("Tutar")));
    addField(t, QStringLiteral("YaziIleTutar"), [amount](const QVariantList &row) -> QVariant {
        return TextHelpers::amountInWords(row.value(amount).toDouble(), QStringLiteral(" TL"), QStringLiteral(" KR"));
    });
    return {t};
}

// Takes the customer of the first movement and reads all movements of that customer. The order by
// date and then id is part of the calculation, because the balance of a row builds on the rows
// before it.
QList<Table> ledger(TDataModul &dm)
{
    const int customer = scalarInt(dm, QStringLiteral("SELECT CariId FROM ch_carihareket ORDER BY CariHareketId LIMIT 1"));
    Table t = read(dm, QStringLiteral("CariHareket"),
                   QStringLiteral("SELECT h.CariHareketId, h.CariId, c.CariKod, c.Unvani, h.Tarih, h.MakbuzNo, h.KayitTipi, "
                                  "h.Borc, h.Alacak, h.Aciklama "
                                  "FROM ch_carihareket h LEFT JOIN cari c ON c.CariId = h.CariId "
                                  "WHERE h.CariId = ? ORDER BY h.Tarih, h.CariHareketId"),
                   {customer});
    const int kind = int(t.fields.indexOf(QStringLiteral("KayitTipi")));
    const int debit = int(t.fields.indexOf(QStringLiteral("Borc")));
    const int credit = int(t.fields.indexOf(QStringLiteral("Alacak")));
    addField(t, QStringLiteral("KayitTipiAck"), [kind](const QVariantList &row) -> QVariant {
        return movementKindText(row.value(kind).toInt());
    });
    // The running balance, to the kuruş.
    double balance = 0;
    // The balance is captured by reference and carried from row to row. A debit of 100 gives 100,
    // and a credit of 30.50 after it gives 69.50. The amounts and each new sum are rounded, so
    // fractions cannot pile up over a long account; a NULL amount counts as 0.
    addField(t, QStringLiteral("Bakiye"), [&](const QVariantList &row) -> QVariant {
        balance = Money::round(balance + Money::round(row.value(debit).toDouble()) - Money::round(row.value(credit).toDouble()));
        return balance;
    });
    return {t};
}

// Builds the invoice with the highest id as two sets, the head with customer and totals and the
// lines below it, both read with the same id.
QList<Table> invoice(TDataModul &dm)
{
    const int id = scalarInt(dm, QStringLiteral("SELECT MAX(FaturaId) FROM ch_fatura"));
    Table head = read(dm, QStringLiteral("FaturaSabit"),
                      QStringLiteral("SELECT f.FaturaId, f.KayitTipi, f.IslemTipi, f.CariId, f.FaturaSeri, f.FaturaNo, f.Tarih, "
                                     "f.Saat, f.FaturaTutar, f.IndirimTutar, f.KdvOran1, f.KdvTutar1, f.KdvOran2, f.KdvTutar2, "
                                     "f.KdvOran3, f.KdvTutar3, f.Tevkifat, f.OranPay, f.OranPayda, f.KdvTevkifat, f.GenelToplam, "
                                     "f.Aciklama, c.CariKod, c.Unvani, c.Adres, c.VDaire, c.VNo "
                                     "FROM ch_fatura f LEFT JOIN cari c ON c.CariId = f.CariId WHERE f.FaturaId = ?"),
                      {id});
    const int total = int(head.fields.indexOf(QStringLiteral("GenelToplam")));
    addField(head, QStringLiteral("YaziIleTutar"), [total](const QVariantList &row) -> QVariant {
        return TextHelpers::amountInWords(row.value(total).toDouble(), QStringLiteral(" TL"), QStringLiteral(" KR"));
    });
    // Used for the amount and again inside the tax, so the tax is taken from the rounded amount: 3
    // x 3.333 at rate 1 is 9.999, rounded to 10.00, and 20 percent of that is 2.00.
    const QString base = Money::roundSql(QStringLiteral("d.Adet * d.BirimFiyat * d.DovizKuru"));
    Table lines = read(dm, QStringLiteral("FaturaDetay"),
                       QStringLiteral("SELECT d.FaturaDetayId, d.FaturaId, d.TesisId, t.TesisAdi, d.Tarih, d.BakimAy, d.StokId, "
                                      "d.StokKodu, d.StokAdi, d.StokBirim, d.BirimFiyat, d.DovizTipi, d.DovizKuru, d.Adet, "
                                      "d.KdvOran, d.Garantili, d.Aciklama, %1 AS Tutar, %2 AS KdvTutar "
                                      "FROM ch_faturadetay d LEFT JOIN tesis t ON t.TesisId = d.TesisId "
                                      "WHERE d.FaturaId = ? ORDER BY d.FaturaDetayId")
                           .arg(base, Money::roundSql(base + QStringLiteral(" * d.KdvOran / 100"))),
                       {id});
    // Both queries select FaturaId for this link; dropping it from either would leave the lines
    // without their head.
    lines.masterSet = QStringLiteral("FaturaSabit");
    lines.masterKey = QStringLiteral("FaturaId");
    lines.detailKey = QStringLiteral("FaturaId");
    return {head, lines};
}

} // namespace

// An unknown field, a row outside the table or a row shorter than the fields gives an invalid
// QVariant, so callers need not check first.
QVariant Table::value(int row, const QString &field) const
{
    const int i = int(fields.indexOf(field));
    return row >= 0 && row < rows.size() && i >= 0 ? rows[row].value(i) : QVariant();
}

// The kind is the index into the list, so the order of the texts carries the meaning and a new one
// belongs at the end. 2 gives Tahsilat and 11 gives Çek Çıkış; a negative number or one above 11
// gives an empty text.
QString movementKindText(int kind)
{
    static const QStringList texts{QStringLiteral("Devir"),        QStringLiteral("Fatura"),      QStringLiteral("Tahsilat"),
                                   QStringLiteral("Borç Dekontu"), QStringLiteral("Alacak Dekontu"), QStringLiteral("Tediye"),
                                   QStringLiteral("Kasa Giriş"),   QStringLiteral("Kasa Çıkış"),  QStringLiteral("Banka Giriş"),
                                   QStringLiteral("Banka Çıkış"),  QStringLiteral("Çek Giriş"),   QStringLiteral("Çek Çıkış")};
    return texts.value(kind);
}

// Maintenance and fault forms share one table and one layout and differ only in the record kind, 1
// or 0. An unknown type gives an empty list and no error.
QList<Table> build(TDataModul &dm, int type)
{
    switch (type) {
    case MaintenanceForm:
        return serviceForm(dm, 1);
    case FaultForm:
        return serviceForm(dm, 0);
    case Receipt:
        return receipt(dm);
    case Ledger:
        return ledger(dm);
    case Invoice:
        return invoice(dm);
    default:
        return {};
    }
}

} // namespace MobileReportSamples
