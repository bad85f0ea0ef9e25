/*
 * Answers which named data sets belong to a report type number, from one fixed table held in
 * memory. dataSets looks the number up and mainDataSet takes the first name of that answer, so the
 * order inside an entry carries meaning. A number without an entry is no error; it gives an empty
 * list, or "Liste" as the main name.
 */
#include "reporting/ReportTypes.h"

#include <QHash>

namespace ReportTypes {

namespace {
// Returns a reference to the one table, which is filled on the first call and stays unchanged
// until the program ends, so callers need neither a copy nor a lock.
const QHash<int, QStringList> &table()
{
    // Put the main set first when adding an entry, since mainDataSet returns it. Types 11 and 40
    // hold the same five names in a different order, so do not merge them. A number may stand here
    // once: with two entries of the same key, QHash keeps the later one without a warning.
    static const QHash<int, QStringList> t{
        {1, {QStringLiteral("Cari"), QStringLiteral("Tesis")}},
        {3, {QStringLiteral("Tesisler")}},
        {6, {QStringLiteral("Ariza"), QStringLiteral("ArizaDetay")}},
        {11, {QStringLiteral("TesisBakim"), QStringLiteral("TesisBakimDetay"), QStringLiteral("TeknikUygunsuzluklar"),
              QStringLiteral("BakimGrup"), QStringLiteral("BakimKriter")}},
        {15, {QStringLiteral("FaturaSabit"), QStringLiteral("FaturaDetay")}},
        {16, {QStringLiteral("DepoSabit"), QStringLiteral("DepoDetay")}},
        {18, {QStringLiteral("Tedarikci")}},
        {19, {QStringLiteral("Montaj"), QStringLiteral("Tesis")}},
        {22, {QStringLiteral("Sozlesme"), QStringLiteral("SozlesmeTesis"), QStringLiteral("SozlesmeMadde")}},
        {23, {QStringLiteral("BankaHareket")}},
        {24, {QStringLiteral("CariHareket")}},
        {25, {QStringLiteral("CariBakiye")}},
        {26, {QStringLiteral("BankaList")}},
        {27, {QStringLiteral("AracHareket")}},
        {30, {QStringLiteral("StokHareketBarkod")}},
        {31, {QStringLiteral("Barkod")}},
        {32, {QStringLiteral("Stok")}},
        {33, {QStringLiteral("StokHareket")}},
        {34, {QStringLiteral("StokKalan")}},
        {40, {QStringLiteral("TesisBakim"), QStringLiteral("TesisBakimDetay"), QStringLiteral("BakimGrup"),
              QStringLiteral("BakimKriter"), QStringLiteral("TeknikUygunsuzluklar")}},
        {41, {QStringLiteral("CekList")}},
        {51, {QStringLiteral("Personel")}},
        {52, {QStringLiteral("Personel"), QStringLiteral("PerHareket")}},
        {53, {QStringLiteral("PerEvrakTakip")}},
        {55, {QStringLiteral("Ariza")}},
        {101, {QStringLiteral("Fatura"), QStringLiteral("FDetay")}},
        {104, {QStringLiteral("ParcaGelir")}},
        {111, {QStringLiteral("DHareket"), QStringLiteral("DhDetay")}},
        // Definition lists print their rows too.
        {141, {QStringLiteral("Kodlar")}},
        {142, {QStringLiteral("Bolge")}},
        {143, {QStringLiteral("Kullanici")}},
        {151, {QStringLiteral("IkazEmir")}},
        {152, {QStringLiteral("EmirList"), QStringLiteral("BakimTesis"), QStringLiteral("BakimGruplari"), QStringLiteral("BakimKriterleri")}},
        {201, {QStringLiteral("ArzBkm"), QStringLiteral("BakimGrup"), QStringLiteral("BakimKriter"), QStringLiteral("Sorunlar")}},
        {202, {QStringLiteral("ArzBkm"), QStringLiteral("BakimGrup"), QStringLiteral("BakimKriter"), QStringLiteral("Sorunlar")}},
        {203, {QStringLiteral("Tahsilat")}},
        {204, {QStringLiteral("CariHareket")}},
        {205, {QStringLiteral("FaturaSabit"), QStringLiteral("FaturaDetay")}},
        {301, {QStringLiteral("Tesis")}},
        {302, {QStringLiteral("Tesis")}},
        {303, {QStringLiteral("Tesis")}},
        {304, {QStringLiteral("Tesis")}},
        {305, {QStringLiteral("Ariza")}},
        {3051, {QStringLiteral("Ariza")}},
        {306, {QStringLiteral("GarantiDegisenler")}},
        {307, {QStringLiteral("Tesis")}},
        {308, {QStringLiteral("Tesis")}},
        {309, {QStringLiteral("Tesis")}},
        {310, {QStringLiteral("TeknikUygunsuzluklar")}},
        {311, {QStringLiteral("Ariza")}},
        {312, {QStringLiteral("Tesis")}},
        {401, {QStringLiteral("Ariza"), QStringLiteral("ArizaDetay")}},
        {402, {QStringLiteral("ArizaSure")}},
        {403, {QStringLiteral("Ariza"), QStringLiteral("ArizaDetay")}},
        {404, {QStringLiteral("ArizaSure")}},
        {405, {QStringLiteral("BakimSure")}},
        {406, {QStringLiteral("Ariza"), QStringLiteral("ArizaDetay")}},
        {501, {QStringLiteral("SMSRapor")}},
        {601, {QStringLiteral("Personel")}},
    };
    return t;
}
} // namespace

QStringList dataSets(int type)
{
    // value() gives an empty list for a missing number and adds nothing to the shared table.
    return table().value(type);
}

// Type 15 gives "FaturaSabit", the first of its two sets; type 2 has no entry and gives "Liste".
// Without the empty test, first() would be called on an empty list, which Qt does not allow.
QString mainDataSet(int type)
{
    const QStringList sets = dataSets(type);
    return sets.isEmpty() ? QStringLiteral("Liste") : sets.first();
}

} // namespace ReportTypes
