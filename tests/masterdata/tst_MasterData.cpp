/*
 * Checks that master rows still in use cannot be deleted, and covers the lookup lists, duplicate
 * checks and route orders built on the same stores. The helpers create a row through its store,
 * plant referring rows with raw SQL, and turn a thrown Refusal into a text that the tests compare
 * with the expected Turkish sentence. After a delete, the tests look in the database as well,
 * because the absence of a refusal does not prove that the row is gone. One test compares the map
 * of References with the installed schema, so the map and the list of exempt columns have to
 * change together with the tables. The table tests on deletes share one installed company per test
 * function, and the other database tests install their own.
 */
#include <QSet>
#include <QTest>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/LookupCombo.h"
#include "masterdata/CodeStore.h"
#include "masterdata/CurrencyStore.h"
#include "masterdata/Lookups.h"
#include "masterdata/RegionStore.h"
#include "masterdata/References.h"
#include "masterdata/ui/DropDowns.h"
#include "stock/Depots.h"
#include "stock/StockStore.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {
// Reads the first value of a result as a number. Qt's toInt turns a value that is no number into
// 0, so the tests use this for counts, maxima and ids they expect to be there. The SQL is run as
// given, which is why callers put only numbers and fixed names into it.
int scalarInt(TDataModul &dm, const QString &sql)
{
    return dm.newCompanyQuery().exec(sql).scalar().toInt();
}

using References::Master;

// Must stay in step with masterKey, since masterExists combines the two. The switch has no default
// label, so a compiler that warns about unhandled enum values can point out a new kind; without an
// entry here it would be looked up in kodlar like a code.
QString masterTable(Master m)
{
    switch (m) {
    case Master::Region: return QStringLiteral("bolge");
    case Master::Currency: return QStringLiteral("doviz");
    case Master::StockItem: return QStringLiteral("dp_stok");
    case Master::Depot: return QStringLiteral("dp_depo");
    case Master::Code: break;
    }
    return QStringLiteral("kodlar");
}

// The id column that belongs to the table from masterTable: a region is found in bolge by BolgeId,
// a code in kodlar by KodId.
QString masterKey(Master m)
{
    switch (m) {
    case Master::Region: return QStringLiteral("BolgeId");
    case Master::Currency: return QStringLiteral("DovizId");
    case Master::StockItem: return QStringLiteral("StokId");
    case Master::Depot: return QStringLiteral("DepoId");
    case Master::Code: break;
    }
    return QStringLiteral("KodId");
}

// The refusal's subject for a master row of the kind.
QString subjectOf(Master m)
{
    // These words are compared letter by letter with the start of the text a store refuses with,
    // so a change of wording in the stores has to be repeated here.
    switch (m) {
    case Master::Region: return QStringLiteral("Bu bölge");
    case Master::Currency: return QStringLiteral("Bu döviz");
    case Master::StockItem: return QStringLiteral("Bu stok kartı");
    case Master::Depot: return QStringLiteral("Bu depo");
    case Master::Code: break;
    }
    return QStringLiteral("Bu kod");
}

// The table and key names go in with one arg call, then the id fills the remaining place: region 5
// gives SELECT COUNT(*) FROM bolge WHERE BolgeId = 5. The key identifies one row, so the count is
// 1 while the row exists and 0 after its delete.
bool masterExists(TDataModul &dm, Master m, int id)
{
    return scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(masterTable(m), masterKey(m)).arg(id)) == 1;
}

// A new region, currency or code (of the type) through its store.
int newMaster(TDataModul &dm, Master m, int codeType)
{
    // One counter serves all kinds and lives as long as the process, so names differ between the
    // rows of a table test that share a database. The numbers in the names therefore depend on
    // which tests ran before; compare with the returned id, not with a name.
    static int serial = 0;
    ++serial;
    switch (m) {
    case Master::Region: {
        RegionStore::Region r;
        r.BolgeKodu = QStringLiteral("B%1").arg(serial);
        r.BolgeAdi = QStringLiteral("Bölge %1").arg(serial);
        return RegionStore::save(dm, r);
    }
    case Master::Currency:
        // The remainder keeps the short name to three characters at most: serial 105 gives X5.
        // Short names can thus repeat after a hundred rows, while the long name carries the full
        // serial. The leading 0 asks for a new row instead of a change to an existing one.
        return CurrencyStore::save(dm, 0, QStringLiteral("¤"), QStringLiteral("X%1").arg(serial % 100), QStringLiteral("Döviz %1").arg(serial));
    case Master::StockItem: {
        StockStore::Card c;
        c.code = QStringLiteral("STK-%1").arg(serial);
        c.name = QStringLiteral("Parça %1").arg(serial);
        // This store's save returns a result object and not the bare id, so the id is picked out
        // of it to give callers the same kind of value as the other branches.
        return StockStore::save(dm, c).id;
    }
    case Master::Depot: {
        Depots::Depot d;
        d.name = QStringLiteral("Depo %1").arg(serial);
        return Depots::save(dm, d);
    }
    case Master::Code:
        break;
    }
    // Reached for codes only, the one kind for which codeType matters. The last 0 is the parent,
    // so the new code stands under no group and does not itself count as a use of another code.
    return CodeStore::save(dm, 0, codeType, QStringLiteral("Kod %1").arg(serial), 0);
}

// Deletes through the store of the master row; a refusal travels as Refusal.
void removeMaster(TDataModul &dm, Master m, int id)
{
    // Results of the remove calls are dropped here. CurrencyStore::remove, for one, can answer
    // false without throwing, as it does for the base currency, so a caller that needs to know
    // whether the row went must ask masterExists.
    switch (m) {
    case Master::Region: RegionStore::remove(dm, id); break;
    case Master::Currency: CurrencyStore::remove(dm, id); break;
    case Master::Code: CodeStore::remove(dm, id); break;
    case Master::StockItem: StockStore::remove(dm, id); break;
    case Master::Depot: Depots::remove(dm, id); break;
    }
}

// The refusal text of a delete, or empty when it went through.
QString refusalOf(TDataModul &dm, Master m, int id)
{
    // Only a Refusal becomes text. Other exceptions, such as a DbError, pass through to the test,
    // so a database failure cannot be mistaken for a delete that went through.
    try {
        removeMaster(dm, m, id);
    } catch (const Refusal &r) {
        return r.text();
    }
    return QString();
}

// Runs the statements with "%1" standing for the id.
void runWithId(TDataModul &dm, const QStringList &statements, int id)
{
    // Qt's arg replaces every "%1" in the string, so one statement can insert several rows for the
    // same id: with id 7, "VALUES (%1), (%1)" becomes "VALUES (7), (7)". The statements run in
    // list order, and a later one may build on the rows of an earlier one.
    for (const QString &sql : statements)
        dm.newCompanyQuery().exec(sql.arg(id));
}

// Integer columns named like ids or kinds that hold no id of a code, region or currency.
QSet<QString> notMasterDataUses()
{
    // Entries are written as table.column and compared with regard to letter case, so they must be
    // spelled as the schema reports them. everyIdColumnIsMappedOrNamed fails for an entry that is
    // no integer column of the schema, and for one that also appears in the map of uses. When a
    // column is dropped, or starts to hold a master id, its entry has to leave this list.
    return {
        // Ids of other records: customers, sites, staff, service records, documents, stock cards,
        // depots, site features, checklist items, address entries and the like.
        QStringLiteral("akrediteper.FirmaId"), QStringLiteral("arzbkm.IlgiliFisId"), QStringLiteral("arzbkm.KayitAlanId"),
        QStringLiteral("arzbkm.PerId"), QStringLiteral("arzbkm.SMSBaslaId"), QStringLiteral("arzbkm.SMSBitisId"),
        QStringLiteral("arzbkm.SMSKayitId"), QStringLiteral("arzbkm.SonucId"), QStringLiteral("arzbkm.TesisId"),
        QStringLiteral("arzbkm_detay.ArzBkmId"), QStringLiteral("arzbkm_detay.FaturaDetayId"),
        QStringLiteral("arzbkm_detay.FaturaId"), QStringLiteral("arzbkm_detay.TesisId"),
        QStringLiteral("arzbkm_form_teslim.ArzBkmId"), QStringLiteral("arzbkm_form_teslim.TesisId"),
        QStringLiteral("arzbkm_islemsure.AktPerId"), QStringLiteral("arzbkm_islemsure.ArzBkmId"),
        QStringLiteral("arzbkm_islemsure.BaslatBarkodId"), QStringLiteral("arzbkm_islemsure.EmirId"),
        QStringLiteral("arzbkm_islemsure.KapatBarkodId"), QStringLiteral("arzbkm_islemsure.PerId"),
        QStringLiteral("arzbkm_islemsure.TesisId"), QStringLiteral("arzbkm_personel.KayitId"),
        QStringLiteral("arzbkm_personel.PerId"), QStringLiteral("arzbkmsure_ist.ArzBkmId"),
        QStringLiteral("bakimkriter_kontrol.ArzBkmId"), QStringLiteral("bakimkriter_kontrol.IlkArzBkmId"),
        QStringLiteral("bakimkriter_kontrol.KontrolId"), QStringLiteral("bakimkriter_kontrol.TesisId"),
        QStringLiteral("bakimkriter_kriter.Ust_Id"), QStringLiteral("bakimkriter_kriter_tip.KriterId"),
        QStringLiteral("bakimkriter_sebep.Ust_Id"), QStringLiteral("bakimkriter_standart.Kriter_Id"),
        QStringLiteral("bolge.ArizaPerId"), QStringLiteral("bolge.BakimPerId"), QStringLiteral("cari.SorumluPerId"),
        QStringLiteral("cari_dosya.CariId"), QStringLiteral("cari_dosya.PerId"), QStringLiteral("cari_dosya.TesisId"),
        QStringLiteral("cari_sms_diger.CariId"), QStringLiteral("cari_sozlesme_bakim.CariId"),
        QStringLiteral("cari_sozlesme_bakim.HazirlayanId"), QStringLiteral("cari_sozlesme_bakim_madde.SozlesmeId"),
        QStringLiteral("cari_sozlesme_bakim_tesis_list.CariId"), QStringLiteral("cari_sozlesme_bakim_tesis_list.SozlesmeId"),
        QStringLiteral("cari_sozlesme_bakim_tesis_list.TesisId"), QStringLiteral("cari_tesis_sayisi.CariId"),
        QStringLiteral("cariteldiger.CARIID"), QStringLiteral("ch_arachareket.AracId"),
        QStringLiteral("ch_bankahareket.BankaId"), QStringLiteral("ch_bankahareket.KayitId"),
        QStringLiteral("ch_carihareket.CariId"), QStringLiteral("ch_carihareket.KayitId"),
        QStringLiteral("ch_carihareket.PerId"), QStringLiteral("ch_carihareket.SMSMesajId"),
        QStringLiteral("ch_carihareket_netsis.CariId"), QStringLiteral("ch_cekhareket.CekId"),
        QStringLiteral("ch_cekhareket.KayitId"), QStringLiteral("ch_fatura.CariId"), QStringLiteral("ch_fatura.PerId"),
        QStringLiteral("ch_fatura.SMSMesajId"), QStringLiteral("ch_fatura.eFaturaRefId"),
        QStringLiteral("ch_faturadetay.FaturaId"),
        QStringLiteral("ch_faturadetay.TesisId"),
        QStringLiteral("ch_kasahareket.KasaId"), QStringLiteral("ch_kasahareket.KayitId"), QStringLiteral("demirbas.PerId"),
        QStringLiteral("demirbas_log.DemirbasId"), QStringLiteral("demirbas_log.PerId"), QStringLiteral("dp_depo.PerId"),
        QStringLiteral("dp_dhareket.CariId"), QStringLiteral("dp_dhareket.TesisId"), QStringLiteral("dp_dhdetay.DHareketId"),
        QStringLiteral("dp_dhdetay.FDetayId"), QStringLiteral("dp_dhdetay.FaturaId"),
        QStringLiteral("dp_shareket.CariId"),
        QStringLiteral("dp_shareket.DetayId"), QStringLiteral("dp_shareket.KayitId"),
        QStringLiteral("dp_shareket.TesisId"),
        QStringLiteral("dp_shareket_barkod.SHareketId"), QStringLiteral("dp_shareket_barkod.StokId"),
        // The remaining quantities per depot and item: sums of the movements, kept by the server.
        QStringLiteral("dp_stokkalan.StokId"), QStringLiteral("dp_stokkalan.DepoId"), QStringLiteral("dp_stokkalan.Satir"),
        QStringLiteral("dp_stok.UrunGrupId"), QStringLiteral("dp_stok.UrunMarkaId"), QStringLiteral("dp_stok.UrunModelId"),
        QStringLiteral("dp_stokkod_tanim.UstId"), QStringLiteral("ikazemir.ArzBkmId"), QStringLiteral("ikazemir.HazirlayanId"),
        QStringLiteral("ikazemir.PerId"), QStringLiteral("ikazemir.TesisId"), QStringLiteral("ikazemir_fistakip.TesisId"),
        QStringLiteral("ikazemir_takvim.PerId"), QStringLiteral("mobil_kontrol.KayitId"),
        QStringLiteral("mobil_kontrol.PerId"), QStringLiteral("per_evraktakip.CariId"),
        QStringLiteral("per_evraktakip.KayitId"), QStringLiteral("per_evraktakip.KayitPerId"),
        QStringLiteral("per_evraktakip.PerId"), QStringLiteral("per_evraktakip.TesisId"), QStringLiteral("personel_gps.PerId"),
        QStringLiteral("personel_hareket.KayitId"), QStringLiteral("personel_hareket.PerId"),
        QStringLiteral("prm_sozlesme_sablon.GrupId"), QStringLiteral("prm_ulke.UstId"), QStringLiteral("tesis.ArizaPerId"),
        QStringLiteral("tesis.BakimPerId"), QStringLiteral("tesis.CariId"), QStringLiteral("tesis_bakimay.TesisId"),
        QStringLiteral("tesis_bakimucret.TesisId"), QStringLiteral("tesis_barkod.TesisId"),
        QStringLiteral("tesis_kontrol.AkrediteId"), QStringLiteral("tesis_kontrol.AkreditePerId"),
        QStringLiteral("tesis_kontrol.BakimPerId"), QStringLiteral("tesis_kontrol.TesisId"),
        QStringLiteral("tesis_ozellik_detay.KriterId"), QStringLiteral("tesis_ozellik_detay.MarkaId"),
        QStringLiteral("tesis_ozellik_detay.ModelId"), QStringLiteral("tesis_ozellik_detay.TesisId"),
        QStringLiteral("tesis_ozellik_kriter.GrupId"), QStringLiteral("tesis_ozellik_kritertip.KriterId"),
        QStringLiteral("tesis_ozellik_marka.GrupId"), QStringLiteral("tesis_ozellik_model.MarkaId"),
        QStringLiteral("tesis_sira.PerId"), QStringLiteral("tesis_sira.TesisId"),
        // Kinds, directions, price levels and states held as the program's own fixed numbers.
        QStringLiteral("akreditefirma.Tipi"), QStringLiteral("arzbkm.KayitTipi"), QStringLiteral("arzbkm_detay.FiyatTipi"),
        QStringLiteral("arzbkm_detay.KayitTipi"), QStringLiteral("arzbkm_islemsure.BarkodTip"),
        QStringLiteral("arzbkm_islemsure.EmirTip"), QStringLiteral("arzbkm_islemsure.IslemTip"),
        QStringLiteral("arzbkm_personel.KayitTipi"), QStringLiteral("cari.CariTip"), QStringLiteral("cari.FiyatTipi"),
        QStringLiteral("cari_dosya.DosyaTipi"), QStringLiteral("cari_sozlesme_bakim.KayitTipi"),
        QStringLiteral("ch_banka.HesapTipi"), QStringLiteral("ch_bankahareket.KayitTipi"),
        QStringLiteral("ch_carihareket.KayitTipi"), QStringLiteral("ch_cekhareket.Durum"),
        QStringLiteral("ch_cekhareket.KayitTipi"), QStringLiteral("ch_cekkart.Durum"), QStringLiteral("ch_fatura.IslemTipi"),
        QStringLiteral("ch_fatura.KayitTipi"), QStringLiteral("ch_faturadetay.FiyatTipi"),
        QStringLiteral("ch_kasahareket.KayitTipi"), QStringLiteral("dp_dhareket.IslemTipi"),
        QStringLiteral("dp_dhareket.KayitTipi"), QStringLiteral("dp_dhdetay.FiyatTipi"),
        QStringLiteral("dp_shareket.IslemTipi"), QStringLiteral("dp_shareket.KayitTipi"),
        QStringLiteral("dp_stokkod_tanim.Tipi"), QStringLiteral("kodlar.KodTipi"), QStringLiteral("mobil_kontrol.KayitTipi"),
        QStringLiteral("per_evraktakip.Durum"), QStringLiteral("per_evraktakip.EvrakTipi"),
        QStringLiteral("personel.BelgeTipi"), QStringLiteral("personel_hareket.KayitTipi"), QStringLiteral("prm_ulke.Tipi"),
        QStringLiteral("sonuc.Durum"), QStringLiteral("sonuc.Tipi"), QStringLiteral("tesis_barkod.BarkodTipi"),
        // Work tables of one connection, copies of rows listed elsewhere.
        QStringLiteral("bakimkriter_tesis_sorunlist_tmp.TesisId"), QStringLiteral("ikazemir_tesisikazlisttmp.PerId"),
        QStringLiteral("ikazemir_tesisikazlisttmp.TesisId"), QStringLiteral("ikazemir_tesissorunlisttmp_ex.TesisId"),
        QStringLiteral("tmp_bankahareket.BaglantiId"), QStringLiteral("tmp_bankahareket.BankaHareketId"),
        QStringLiteral("tmp_bankahareket.BankaId"), QStringLiteral("tmp_bankahareket.DovizId"),
        QStringLiteral("tmp_bankahareket.IslemTipi"), QStringLiteral("tmp_bankahareket.KayitId"),
        QStringLiteral("tmp_bankahareket.KayitTipi"), QStringLiteral("tmp_cariHareket.BaglantiId"),
        QStringLiteral("tmp_cariHareket.CariHareketId"), QStringLiteral("tmp_cariHareket.CariId"),
        QStringLiteral("tmp_cariHareket.KayitId"), QStringLiteral("tmp_cariHareket.KayitTipi"),
        QStringLiteral("tmp_KasaHareket.BaglantiId"), QStringLiteral("tmp_KasaHareket.KasaHareketId"),
        QStringLiteral("tmp_KasaHareket.KasaId"), QStringLiteral("tmp_KasaHareket.KayitId"),
        QStringLiteral("tmp_KasaHareket.KayitTipi"),
        // The daily rates of a currency: its own rows, deleted with it.
        QStringLiteral("dovizkur.DovizId"),
    };
}

// The screen can be viewed in both cases and only the write right changes, so the difference
// between the two calls in a test comes from that right alone. The rights are set through a static
// call and not through a data module, so they have to be set before the action that checks them.
void grantCodes(bool write)
{
    Rights::Screen s;
    s.number = 141;
    s.name = QStringLiteral("Tanımlamalar");
    s.view = true;
    s.write = write;
    Rights::set({s});
}
} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot whose name ends in
// _data supplies the rows for the slot of the same name without that ending. The slots init,
// initTestCase and cleanupTestCase are called by the framework around the tests.
class TestMasterData : public QObject
{
    Q_OBJECT
private:
    // One installed company for the rows of a table test; a new test function gets a fresh one.
    std::unique_ptr<TestDb::Fixture> m_shared;
    // Name of the test function that built m_shared; init compares it with the running function to
    // decide whether the company can be kept. It has a meaning only while m_shared is set.
    QString m_sharedFor;

    // Installs the company on first use and hands the same one to the later rows of the test
    // function, which saves an installation per row. The login follows the installation because it
    // needs the installed company. Rows see what earlier rows left behind, so each must work with
    // its own new master row. The reference is good until init or cleanupTestCase resets the
    // pointer.
    TestDb::Fixture &shared()
    {
        if (!m_shared) {
            m_shared = std::make_unique<TestDb::Fixture>();
            m_shared->install();
            m_shared->loginToCompany();
            m_sharedFor = QString::fromLatin1(QTest::currentTestFunction());
        }
        return *m_shared;
    }

private slots:
    // The refusal texts expected below are Turkish, so the Turkish catalogue is loaded once,
    // before the first test. VINKORAL_SOURCE_DIR has to be set in the environment: without it the
    // path passed on is just "/".
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }
    // Qt Test calls this before each data row, not only before each function. Comparing the
    // function name keeps the company between the rows of one test and drops it at the first call
    // for another, also when that other test makes its own fixture.
    void init()
    {
        if (m_shared && m_sharedFor != QLatin1String(QTest::currentTestFunction()))
            m_shared.reset();
    }
    // No init call follows the last test, so a company that is still held is released here.
    void cleanupTestCase() { m_shared.reset(); }

    // The entries of wheres and counts belong together by position, so both lists need the same
    // length. The sentence keeps the order of the list, with commas between the parts and "ve"
    // before the last: counts 1, 30 and 4 give "1 ..., 30 ... ve 4 ...".
    void inUseText_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QStringList>("wheres");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QString>("text");
        QTest::newRow("one kind") << "Bu bölge" << QStringList{"tesiste"} << QList<int>{12}
                                  << "Bu bölge 12 tesiste kullanılıyor; silinemez.";
        QTest::newRow("two kinds") << "Bu döviz" << QStringList{"cari kartında", "stok kartında"} << QList<int>{2, 1}
                                   << "Bu döviz 2 cari kartında ve 1 stok kartında kullanılıyor; silinemez.";
        QTest::newRow("three kinds") << "Bu kod" << QStringList{"cari kartında", "tesiste", "personel kartında"} << QList<int>{1, 30, 4}
                                     << "Bu kod 1 cari kartında, 30 tesiste ve 4 personel kartında kullanılıyor; silinemez.";
        // With no uses the text is empty, the same value refusalOf returns when nothing was
        // refused.
        QTest::newRow("not used") << "Bu kod" << QStringList{} << QList<int>{} << "";
    }
    void inUseText()
    {
        QFETCH(QString, subject);
        QFETCH(QStringList, wheres);
        QFETCH(QList<int>, counts);
        QFETCH(QString, text);
        QList<QPair<QString, int>> uses;
        // Joins the two columns of the data row into the pairs inUseText takes, the place first
        // and the count second.
        for (int i = 0; i < wheres.size(); ++i)
            uses.append({wheres[i], counts[i]});
        QCOMPARE(References::inUseText(subject, uses), text);
    }

    // Every column of the map, through the store of its master row: a row using the id refuses
    // the delete, and once that row is gone the delete goes through.
    void everyUseRefusesTheDelete_data()
    {
        // A row carries just the index into References::all(), and the test reads the entry again
        // from there, so the list must have the same order at both calls. The code type is part of
        // the row name to keep rows apart when one column is listed for more than one type.
        QTest::addColumn<int>("entry");
        const QList<References::Column> &all = References::all();
        for (int i = 0; i < all.size(); ++i)
            QTest::addRow("%s.%s (%d)", qPrintable(all[i].table), qPrintable(all[i].column), all[i].codeType) << i;
    }
    void everyUseRefusesTheDelete()
    {
        // Stands before shared(), because building the fixture already needs the database.
        VK_REQUIRE_DB();
        QFETCH(int, entry);
        const References::Column c = References::all().at(entry);
        TDataModul &dm = shared().dm();
        // The code type of the map entry matters when the master is a code: its uses are counted
        // by type, so a code of another type would not be refused for this column.
        const int id = newMaster(dm, c.master, c.codeType);

        // The referring row: only the column set, but for the columns a row cannot do without.
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(c.table, c.column).arg(id);
        // A child code needs a type and a text beside its parent. The single arg call fills all
        // three places: id 7 gives (7, 16, 'Alt 7'). A stock card needs a StokKodu, made from the
        // id to be unique: for DovizId and id 7 the row is ('K7', 7). A new map entry whose table
        // has further required columns needs its own branch here.
        if (c.table == QLatin1String("kodlar"))
            sql = QStringLiteral("INSERT INTO kodlar (UstId, KodTipi, KodAciklama) VALUES (%1, 16, 'Alt %1')").arg(id);
        else if (c.table == QLatin1String("dp_stok"))
            sql = QStringLiteral("INSERT INTO dp_stok (StokKodu, %1) VALUES ('K%2', %2)").arg(c.column).arg(id);
        // Written with plain SQL and not through a store, so the test depends on the column alone
        // and not on what a store would fill in or check.
        dm.newCompanyQuery().exec(sql);

        // Expects exactly one use under the label of this column. A second label or a higher count
        // would mean that the same row was also found through another entry of the map. The
        // wording of the sentence has its own test in inUseText.
        QCOMPARE(refusalOf(dm, c.master, id), References::inUseText(subjectOf(c.master), {{c.where, 1}}));
        // A refusal text alone is not enough: the master row must also still be there after the
        // failed delete.
        QVERIFY(masterExists(dm, c.master, id));

        // Removes the referring row by the value of the column. The id was newly made for this
        // data row, so the rows of earlier entries stay out of it.
        dm.newCompanyQuery().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(c.table, c.column).arg(id));
        // The same delete that was refused a moment ago now has to pass, which shows that the
        // planted row was the only obstacle.
        QCOMPARE(refusalOf(dm, c.master, id), QString());
        QVERIFY(!masterExists(dm, c.master, id));
    }

    void refusalSaysWhereAndHowMany_data()
    {
        // The kind travels as an int in the test data and is cast back to Master in the test
        // function.
        QTest::addColumn<int>("master");
        QTest::addColumn<int>("codeType");
        QTest::addColumn<QStringList>("uses"); // statements, "%1" standing for the id
        QTest::addColumn<QString>("text");
        // The twelve sites come from two steps: the first statement inserts six rows, the second
        // copies the six it finds, and 6 + 6 = 12. The order of the statements matters, as the
        // copy alone would find nothing to insert.
        QTest::newRow("region with twelve sites")
            << int(Master::Region) << 0
            << QStringList{QStringLiteral("INSERT INTO tesis (BolgeId) VALUES (%1), (%1), (%1), (%1), (%1), (%1)"),
                           QStringLiteral("INSERT INTO tesis (BolgeId) SELECT BolgeId FROM tesis WHERE BolgeId = %1")}
            << "Bu bölge 12 tesiste kullanılıyor; silinemez.";
        // Three tables refer to the currency but the text names two. The row in dovizkur is a
        // daily rate, which belongs to the currency itself and does not stand in the way of a
        // delete.
        QTest::newRow("currency of customers and a stock card")
            << int(Master::Currency) << 0
            << QStringList{QStringLiteral("INSERT INTO cari (DovizId) VALUES (%1), (%1)"),
                           QStringLiteral("INSERT INTO dp_stok (StokKodu, DovizId) VALUES ('STK-%1', %1)"),
                           QStringLiteral("INSERT INTO dovizkur (DovizId, Tarih, Kur) VALUES (%1, '2026-01-02', 35.1)")}
            << "Bu döviz 2 cari kartında ve 1 stok kartında kullanılıyor; silinemez.";
        // Four kinds of use in one sentence, with two sites among single uses, so a count that
        // ended up beside the wrong label would show. The KesideId of ch_cekkart counts as a use
        // of a province, although its name does not say so.
        QTest::newRow("province everywhere")
            << int(Master::Code) << 1
            << QStringList{QStringLiteral("INSERT INTO cari (IlId) VALUES (%1)"), QStringLiteral("INSERT INTO tesis (IlId) VALUES (%1), (%1)"),
                           QStringLiteral("INSERT INTO personel (IlId) VALUES (%1)"), QStringLiteral("INSERT INTO ch_cekkart (KesideId) VALUES (%1)")}
            << "Bu kod 1 cari kartında, 2 tesiste, 1 personel kartında ve 1 çek/senet kaydında kullanılıyor; silinemez.";
        // The group is used in two ways: as parent of two codes in kodlar, its own table, and by
        // one row in sonuc. Each has its own label, so they are reported as 2 and 1 and not added
        // up to 3.
        QTest::newRow("fault group with its children")
            << int(Master::Code) << int(CodeStore::FaultGroup)
            << QStringList{QStringLiteral("INSERT INTO kodlar (UstId, KodTipi, KodAciklama) VALUES (%1, 16, 'Kilit %1'), (%1, 16, 'Switch %1')"),
                           QStringLiteral("INSERT INTO sonuc (Tipi, GrupId, Sonuc) VALUES (1, %1, 'Kapı ayarı')")}
            << "Bu kod 2 arıza tanımında ve 1 parçasız arıza tanımında kullanılıyor; silinemez.";
        // One code type can be held by columns with different names: TipId in tesis and
        // AsansorTipi in bakimkriter_kriter_tip. Both must be counted for type 9.
        QTest::newRow("elevator type of a site and of a checklist item")
            << int(Master::Code) << 9
            << QStringList{QStringLiteral("INSERT INTO tesis (TipId) VALUES (%1)"),
                           QStringLiteral("INSERT INTO bakimkriter_kriter_tip (KriterId, AsansorTipi) VALUES (5, %1)")}
            << "Bu kod 1 tesiste ve 1 bakım kontrol kriterinde kullanılıyor; silinemez.";
    }
    void refusalSaysWhereAndHowMany()
    {
        VK_REQUIRE_DB();
        QFETCH(int, master);
        QFETCH(int, codeType);
        QFETCH(QStringList, uses);
        QFETCH(QString, text);
        TDataModul &dm = shared().dm();
        const Master m = Master(master);
        const int id = newMaster(dm, m, codeType);
        runWithId(dm, uses, id);
        // Counted after the uses were written, so the rates this data row inserted are included.
        // If the delete removed the rates before it was refused, and did not take that back, the
        // second count would be lower.
        const int rates = scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM dovizkur"));
        QCOMPARE(refusalOf(dm, m, id), text);
        QVERIFY(masterExists(dm, m, id));
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM dovizkur")), rates); // a refused currency keeps its rates
    }

    void unusedMasterRowsAreDeleted()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();

        // A region without sites goes, while the region next to it keeps its site.
        const int used = newMaster(dm, Master::Region, 0);
        // Two regions side by side, one with a site and one without, show that the count looks at
        // the id: a check for sites of just some region would refuse both.
        const int unused = newMaster(dm, Master::Region, 0);
        runWithId(dm, {QStringLiteral("INSERT INTO tesis (BolgeId) VALUES (%1)")}, used);
        QCOMPARE(refusalOf(dm, Master::Region, unused), QString());
        QVERIFY(!masterExists(dm, Master::Region, unused));
        QVERIFY(!refusalOf(dm, Master::Region, used).isEmpty());

        // A currency with nothing but its daily rates goes with them; another currency's rates stay.
        const int usd = newMaster(dm, Master::Currency, 0);
        const int eur = newMaster(dm, Master::Currency, 0);
        // Each currency gets two rates. After the delete of the first, its rates must be down to 0
        // and those of the second still 2, so a delete of rates that ignored the currency would
        // fail here.
        for (int id : {usd, eur})
            runWithId(dm, {QStringLiteral("INSERT INTO dovizkur (DovizId, Tarih, Kur) VALUES (%1, '2026-01-02', 35), (%1, '2026-01-03', 36)")}, id);
        QCOMPARE(refusalOf(dm, Master::Currency, usd), QString());
        QVERIFY(!masterExists(dm, Master::Currency, usd));
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM dovizkur WHERE DovizId = %1").arg(usd)), 0);
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM dovizkur WHERE DovizId = %1").arg(eur)), 2);

        // Only the columns of the code's own type count: a brand's id found in the elevator type
        // column is not a use of the brand.
        const int brand = newMaster(dm, Master::Code, 8);
        runWithId(dm, {QStringLiteral("INSERT INTO tesis (TipId) VALUES (%1)")}, brand);
        QCOMPARE(refusalOf(dm, Master::Code, brand), QString());
        QVERIFY(!masterExists(dm, Master::Code, brand));

        // A row another workstation deleted first: nothing to do, and no error.
        QCOMPARE(refusalOf(dm, Master::Code, brand), QString());
        QCOMPARE(refusalOf(dm, Master::Region, unused), QString());
        // For a currency that is already gone the answer is true. False is what the base currency
        // gets, as baseCurrencyIsNeverDeleted shows, so false means the delete is not allowed and
        // not that there was nothing to delete.
        QVERIFY(CurrencyStore::remove(dm, usd));
    }

    // Plays two workstations with the two connections of one data module: the delete runs on the
    // company connection, the competing save on the script connection. A plain read would not see
    // the uncommitted site and the delete would go ahead, so the count has to be a read that takes
    // locks. Both orders are tried: the save first, then the count first.
    void deleteWaitsForAUseNotYetCommitted()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int region = newMaster(dm, Master::Region, 0);
        // Shortens the wait for a lock to one second, so a blocked statement fails soon. A session
        // setting holds only for the connection it is made on, which is why the script connection
        // gets its own further down.
        dm.newCompanyQuery().exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));

        // Another workstation is saving a site of the region and has not committed yet: the delete
        // cannot pass it by (it waits, here until its short lock wait ends), and the region stays.
        {
            Query other = dm.newScriptQuery(QString());
            // Nothing commits this transaction, so its end at the closing brace takes the inserted
            // site back. Until then the new row stays locked for the other connection.
            Sql::Transaction open(dm.connScript());
            other.prepare(QStringLiteral("INSERT INTO tesis (TesisAdi, BolgeId) VALUES ('Yeni Tesis', ?)"));
            other.addBind(region).exec();
            try {
                RegionStore::remove(dm, region);
                // Reached only if remove returned without an exception, which would mean that the
                // uncommitted site was overlooked.
                QFAIL("the region was deleted under a site being saved");
            } catch (const DbError &e) {
                // The number is checked because another database error would also land in this
                // handler without proving that the delete had waited.
                QCOMPARE(e.nativeCode(), 1205); // lock wait timeout
            }
            QVERIFY(masterExists(dm, Master::Region, region));
        } // the other save is rolled back

        // While a delete holds the count, another workstation cannot add a use.
        Query other = dm.newScriptQuery(QString());
        other.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        {
            // Now the delete comes first: the transaction stays open after the count, as it would
            // between counting the uses and deleting the row. Although uses() finds no site, it
            // has to leave a lock that keeps a new one out; otherwise the insert below would
            // succeed and the site would point to a region about to vanish.
            Sql::Transaction deleting(dm.connAsansor());
            QVERIFY(References::uses(dm, Master::Region, 0, region).isEmpty());
            other.prepare(QStringLiteral("INSERT INTO tesis (TesisAdi, BolgeId) VALUES ('Yeni Tesis', ?)"));
            other.addBind(region);
            try {
                other.exec();
                QFAIL("a site took the region while its delete was being decided");
            } catch (const DbError &e) {
                // The insert runs into its own one-second limit, which shows that it was held back
                // by the open transaction.
                QCOMPARE(e.nativeCode(), 1205);
            }
        }
        // With both transactions ended and no site committed, the delete goes through. This also
        // shows that the two timeouts left no lock behind.
        QCOMPARE(refusalOf(dm, Master::Region, region), QString());
        QVERIFY(!masterExists(dm, Master::Region, region));
    }

    // Every integer column of the installed company schema whose name says it may hold the id of
    // another record is either in the map of master-data uses or listed here as not one, so a
    // column added later cannot be forgotten without a test failing.
    void everyIdColumnIsMappedOrNamed()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        Query q = fx.dm().newCompanyQuery();
        // Views are left out, as they only repeat columns of tables. Auto-increment columns are a
        // table's own key and cannot refer to another record. What remains is each other integer
        // column of the company database.
        q.prepare(QStringLiteral(
            "SELECT c.TABLE_NAME, c.COLUMN_NAME FROM information_schema.COLUMNS c "
            "JOIN information_schema.TABLES t ON t.TABLE_SCHEMA = c.TABLE_SCHEMA AND t.TABLE_NAME = c.TABLE_NAME "
            "WHERE c.TABLE_SCHEMA = ? AND t.TABLE_TYPE = 'BASE TABLE' "
            "AND c.DATA_TYPE IN ('tinyint', 'smallint', 'mediumint', 'int', 'bigint') AND c.EXTRA NOT LIKE '%auto_increment%'"));
        q.addBind(fx.companyDb()).exec();
        // Two sets with different jobs: integers holds all columns found and serves to check the
        // entries of the map and the list, while candidates holds those whose name calls for a
        // decision.
        QSet<QString> integers, candidates;
        while (q.next()) {
            const QString table = q.value(0).toString(), column = q.value(1).toString();
            integers << table + u'.' + column;
            // Only the column name is tested, not the table name. Ignoring case lets CARIID match
            // the ending "id", and "Tip" may stand anywhere, as in AsansorTipi. A column outside
            // these patterns can still be listed: dp_stokkalan.Satir matches none of them but
            // passes because it is an integer column.
            if (column.endsWith(QLatin1String("id"), Qt::CaseInsensitive) || column.contains(QLatin1String("Tip"), Qt::CaseInsensitive)
                || column.startsWith(QLatin1String("OzelKod")) || column == QLatin1String("Sinif") || column == QLatin1String("Durum"))
                candidates << table + u'.' + column;
        }
        // A set, so a column that the map holds for several code types counts once.
        QSet<QString> mapped;
        for (const References::Column &c : References::all()) {
            const QString name = c.table + u'.' + c.column;
            // Catches a misspelled entry and one whose column was renamed or dropped. Such an
            // entry would otherwise cover nothing, while the real column went uncounted.
            QVERIFY2(integers.contains(name), qPrintable(name + QStringLiteral(" is in the map but is no integer column of the schema")));
            mapped << name;
        }
        const QSet<QString> notUses = notMasterDataUses();
        for (const QString &name : notUses)
            QVERIFY2(integers.contains(name), qPrintable(name + QStringLiteral(" is listed as no use but is no integer column of the schema")));
        // Collects all missing columns before failing, so one run names them all. A QSet has no
        // fixed order, hence the sort, which keeps the message the same from run to run.
        QStringList unclassified;
        for (const QString &name : candidates)
            if (!mapped.contains(name) && !notUses.contains(name))
                unclassified << name;
        unclassified.sort();
        QVERIFY2(unclassified.isEmpty(), qPrintable(QStringLiteral("neither a master-data use nor listed as none: ") + unclassified.join(u' ')));
        // A column in both places would contradict itself: the stores would refuse deletes because
        // of it while the list says it holds no master id.
        for (const QString &name : mapped)
            QVERIFY2(!notUses.contains(name), qPrintable(name + QStringLiteral(" is both a use and listed as none")));
    }

    void faultNameUnderADeletedGroupIsRefused()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int group = CodeStore::save(dm, 0, CodeStore::FaultGroup, QStringLiteral("Kapı"), 0);
        const int fault = CodeStore::save(dm, 0, CodeStore::Fault, QStringLiteral("Kilit"), group);
        // Confirms that the group really was stored as parent, without which the rest of the test
        // would prove nothing.
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT UstId FROM kodlar WHERE KodId = %1").arg(fault)), group);
        // Saving the fault name with parent 0 takes it out of the group. The group would otherwise
        // still be in use and its delete refused.
        CodeStore::save(dm, fault, CodeStore::Fault, QStringLiteral("Kilit"), 0);
        CodeStore::remove(dm, group); // no child left

        // A list loaded before the group went still offers it: neither a new fault name nor a
        // changed one is written under it.
        const int before = scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM kodlar"));
        // Id 0 takes the path of a new fault name, the existing id the path of a change. Both have
        // to check that the group still exists.
        for (int id : {0, fault}) {
            try {
                CodeStore::save(dm, id, CodeStore::Fault, QStringLiteral("Kilit arızası"), group);
                QFAIL("saved under a deleted group");
            } catch (const Refusal &r) {
                QCOMPARE(r.text(), QStringLiteral("Seçtiğiniz grup silinmiş; kaydedilemedi."));
            }
        }
        // The two counts cover the two paths: an unchanged total means that no new row was
        // written, and no row with the deleted group as parent means that the existing fault name
        // was not moved under it.
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM kodlar")), before);
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM kodlar WHERE UstId = %1").arg(group)), 0);
    }

    void dropDownListsStartWithTheEmptyItem()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        // Two fault names, one inside the group and one without a group, so the full list and the
        // list of the group have different lengths.
        const int group = Lookups::addCode(dm, CodeStore::FaultGroup, QStringLiteral("Kapı"));
        Lookups::addCode(dm, CodeStore::Fault, QStringLiteral("Kapı kilidi"), group);
        Lookups::addCode(dm, CodeStore::Fault, QStringLiteral("Motor ısınması"));
        dm.newCompanyQuery().exec(QStringLiteral("INSERT INTO bolge (BolgeKodu, BolgeAdi) VALUES ('K1', 'Kadıköy'), ('B1', 'Beşiktaş')"));
        // Currency 2 may already be there from the installation. The update clause makes the
        // statement work in both cases.
        dm.newCompanyQuery().exec(QStringLiteral("INSERT INTO doviz (DovizId, DovizTipi, KisaAdi, DovizAdi) VALUES (2, '$', 'USD', 'Dolar') "
                                                 "ON DUPLICATE KEY UPDATE DovizTipi = '$'"));

        const QPair<QString, int> empty{QString(), 0};
        // The checks below address these lists by position: 0 all fault names, 1 those of the
        // group, 2 a type without entries, 3 staff, 4 regions, 5 currencies with the base currency
        // and 6 without it. Insert a new list at the end or adjust the positions.
        const QList<Lookups::Items> lists{
            Lookups::codes(dm, CodeStore::Fault), Lookups::codes(dm, CodeStore::Fault, group), Lookups::codes(dm, 99),
            Lookups::staff(dm, Lookups::AnyDuty, false), Lookups::regions(dm), Lookups::currencies(dm, true),
            Lookups::currencies(dm, false)};
        for (const Lookups::Items &items : lists)
            QCOMPARE(items.value(0), empty);
        // The empty item counts as well: 1 + 2 fault names makes 3, the group's list has 1 + 1,
        // and a type without codes has the empty item alone.
        QCOMPARE(lists[0].size(), 3);
        QCOMPARE(lists[1].size(), 2); // only the group's children
        QCOMPARE(lists[1][1].first, QStringLiteral("Kapı kilidi"));
        QCOMPARE(lists[2].size(), 1);
        QCOMPARE(lists[4][1].first, QStringLiteral("Beşiktaş")); // by name
        // Asked to include it, the list has the base currency, id 1, right after the empty item.
        // Without it, id 1 must not appear at any position.
        QCOMPARE(lists[5][1].second, 1);
        for (const auto &item : lists[6])
            QVERIFY(item.second != 1);

        // The widget: the selected id of the empty item and of an unknown id is 0; currencies
        // select the first real entry.
        LookupCombo combo;
        DropDowns::fillCurrencies(&combo, false);
        // The base currency was left out, so the first real entry is currency 2.
        QCOMPARE(combo.selectedId(), 2);
        // An id that is not in the list moves the selection to the empty item instead of leaving
        // currency 2 selected, which would show a value the record does not have.
        combo.selectId(12345);
        QCOMPARE(combo.selectedId(), 0);
        QCOMPARE(combo.currentIndex(), 0);
        DropDowns::fillCodes(&combo, CodeStore::Fault, group);
        // Filling again replaces the earlier items: the currencies are gone, and the count is the
        // empty item plus the group's one child. Codes start on the empty item, unlike currencies.
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.selectedId(), 0);
    }

    void typedMissingCodeIsOfferedForAdding()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const QString quoted = QStringLiteral("O'Brien \"Lift\" \\ Ltd");
        const QString countCodes = QStringLiteral("SELECT COUNT(*) FROM kodlar WHERE KodTipi = 8");
        const int before = scalarInt(dm, countCodes);

        LookupCombo combo;
        DropDowns::fillCodes(&combo, 8);
        DropDowns::enableAddMissingCode(&combo, 8);
        // Answers are queued before Enter is sent, because question and answer both happen inside
        // the emit. The texts shown are kept, and clear() starts the next step with an empty
        // record.
        ScriptedDialogs dialogs;

        // No: nothing written, the text stays as typed.
        grantCodes(true);
        dialogs.answer(Dialogs::No);
        combo.setEditText(quoted);
        // Sends the line edit's own signal in place of a key press, so the combo needs no window
        // and no focus.
        emit combo.lineEdit()->returnPressed();
        QCOMPARE(dialogs.texts(), QStringList{quoted + QStringLiteral(" Eklensin mi?")});
        QCOMPARE(scalarInt(dm, countCodes), before);
        QCOMPARE(combo.currentText(), quoted);

        // Yes without the write right: refused, nothing written.
        grantCodes(false);
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        emit combo.lineEdit()->returnPressed();
        // Two dialogs: the question and then the refusal. The right is thus checked after the
        // answer. The typed text is still in the combo from the step before, so it is not set
        // again.
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(scalarInt(dm, countCodes), before);

        // Yes with the right: the text goes in as typed (a bound value), and is selected.
        grantCodes(true);
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        emit combo.lineEdit()->returnPressed();
        QCOMPARE(scalarInt(dm, countCodes), before + 1);
        Query q = dm.newCompanyQuery();
        // The text is looked up with a bound value, so a row is found only if it was stored
        // unchanged, with its quotes and backslash.
        q.prepare(QStringLiteral("SELECT KodId, MblUpdate FROM kodlar WHERE KodTipi = 8 AND KodAciklama = ?"));
        q.addBind(quoted).exec();
        QVERIFY(q.next());
        // The combo must select the id of the row just written. Showing the right text alone would
        // not be enough, since a record would be saved with selectedId.
        QCOMPARE(combo.selectedId(), q.value(0).toInt());
        QCOMPARE(q.value(1).toInt(), 0);
        QCOMPARE(combo.currentText(), quoted);

        // A text that is an item (in any case) only selects it.
        dialogs.clear();
        // Same text in different case. No answer is queued because no question may come, and the
        // combo must switch to the stored spelling instead of keeping the typed one.
        combo.setEditText(QStringLiteral("o'brien \"LIFT\" \\ LTD"));
        emit combo.lineEdit()->returnPressed();
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(combo.currentText(), quoted);
    }

    void duplicateCodesAreFound()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int otis = CodeStore::save(dm, 0, 8, QStringLiteral("Otis"), 0);
        // The last argument of exists is the id of the row to leave out, 0 for none. With it, a
        // record being edited does not count as its own duplicate.
        struct Case { int type; QString text; int exceptId; bool found; };
        const QList<Case> cases{
            {8, QStringLiteral("Otis"), 0, true},        // same type and text, another row
            {8, QStringLiteral("  OTİS "), 0, true},     // as the server compares: trimmed, Turkish case
            {8, QStringLiteral("Otis"), otis, false},    // its own row: an unchanged re-save
            {9, QStringLiteral("Otis"), 0, false},       // same text, another type
            {8, QStringLiteral("Otis Lift"), 0, false},
        };
        for (const Case &c : cases)
            QVERIFY2(CodeStore::exists(dm, c.type, c.text, c.exceptId) == c.found, qPrintable(c.text));
        // An unchanged save returns the row's own id. MySQL by default reports no affected rows
        // when an update changes nothing, so that count alone would not tell an unchanged row from
        // a missing one.
        QCOMPARE(CodeStore::save(dm, otis, 8, QStringLiteral("Otis"), 0), otis);
        CodeStore::save(dm, 0, 9, QStringLiteral("Otis"), 0);

        // A fault name without a group: parent 0 and an empty group name in the list.
        const int fault = CodeStore::save(dm, 0, CodeStore::Fault, QStringLiteral("Halat koptu"), 0);
        Query q = dm.newCompanyQuery();
        QVariantList binds;
        ListQuery l = CodeStore::listSource(CodeStore::Fault);
        // The condition can be appended because the list's SQL ends inside its WHERE part, and it
        // relies on the alias k for kodlar. An ORDER BY at the end of that SQL would break this
        // test.
        q.prepare(l.sql + QStringLiteral(" AND k.KodId = ?"));
        // Binds are matched by position: the list's own values first, then the id, whose place was
        // added last.
        for (const QVariant &b : l.binds)
            q.addBind(b);
        q.addBind(fault).exec();
        // The row must be in the list although it has no group. If the group name were fetched
        // with an inner join, this fault name would be missing.
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("UstId")).toInt(), 0);
        QVERIFY(q.value(QStringLiteral("GrupAdi")).toString().isEmpty());
    }

    void activeStaffByEndOfEmployment()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        // The five people cover the cases for the end date: none, zero date, yesterday, today and
        // tomorrow. The first letters A to E make a result readable as a short string. In the duty
        // columns 1 stands for yes and -1 for no, so a test for "not 0" would wrongly take both.
        dm.newCompanyQuery().exec(QStringLiteral(
            "INSERT INTO personel (AdiSoyadi, IstenCikis, GorevBakim, GorevAriza, GorevIdari) VALUES "
            "('A Açık', NULL, 1, -1, -1), ('B Sıfır', '0000-00-00', 1, 1, -1), ('C Dün', CURDATE() - INTERVAL 1 DAY, 1, -1, 1), "
            "('D Bugün', CURDATE(), 1, -1, -1), ('E Yarın', CURDATE() + INTERVAL 1 DAY, -1, 1, 1)"));
        // Skips the empty item at the start and joins the first letters, so one string shows both
        // who is in the list and in which order.
        auto names = [](const Lookups::Items &items) {
            QStringList out;
            for (const auto &i : items.mid(1))
                out << i.first.left(1);
            return out.join(QString());
        };
        struct Case { int duty; bool active; QString expected; };
        // Active means no end date, a zero date or a date after today, so D, who leaves today, is
        // already out: A, B and E remain. The duty narrows this further: A, B, C and D have the
        // maintenance duty, of whom A and B are active.
        const QList<Case> cases{
            {Lookups::AnyDuty, false, QStringLiteral("ABCDE")},
            {Lookups::AnyDuty, true, QStringLiteral("ABE")},
            {Lookups::Maintenance, true, QStringLiteral("AB")},
            {Lookups::Maintenance, false, QStringLiteral("ABCD")},
            {Lookups::Fault, true, QStringLiteral("BE")},
            {Lookups::Administration, true, QStringLiteral("E")},
        };
        for (const Case &c : cases)
            QCOMPARE(names(Lookups::staff(dm, c.duty, c.active)), c.expected);
    }

    void routeOrderAfterADrop_data()
    {
        // The list expected holds the new order number of each original row, in the original row
        // sequence. It is not the new route read from top to bottom.
        QTest::addColumn<QList<int>>("orders");   // the route in display order
        QTest::addColumn<QList<int>>("selected"); // row indexes
        QTest::addColumn<int>("target");          // row index
        QTest::addColumn<QList<int>>("expected"); // orders afterwards, same rows
        const QList<int> seven{1, 2, 3, 4, 5, 6, 7};
        // Moving up, the block takes the place of the target and pushes it down: the last three
        // rows get 2, 3 and 4, and the rows with 2, 3 and 4 move by three to 5, 6 and 7.
        QTest::newRow("5,6,7 onto 2") << seven << QList<int>{4, 5, 6} << 1 << QList<int>{1, 5, 6, 7, 2, 3, 4};
        // Moving down, the block ends on the target's place: the rows with 2 and 3 get 5 and 6,
        // and the rows with 4, 5 and 6 move up by two to 2, 3 and 4. The new route reads 1, 4, 5,
        // 6, 2, 3, 7.
        QTest::newRow("2,3 onto 6") << seven << QList<int>{1, 2} << 5 << QList<int>{1, 5, 6, 2, 3, 4, 7};
        QTest::newRow("one row to the end") << QList<int>{1, 2, 3, 4} << QList<int>{0} << 3 << QList<int>{4, 1, 2, 3};
        QTest::newRow("one row to the top") << QList<int>{1, 2, 3, 4} << QList<int>{3} << 0 << QList<int>{2, 3, 4, 1};
        // Gaps are kept and not closed: the block takes 10 and 11 from the target's place onward,
        // and the rows it passed move by the block size of two, 10 to 12 and 20 to 22.
        QTest::newRow("orders with gaps") << QList<int>{10, 20, 30, 40} << QList<int>{2, 3} << 0 << QList<int>{12, 22, 10, 11};
        // Onto a row of the block itself: nothing moves (the block would collide with its neighbours).
        QTest::newRow("onto the block") << seven << QList<int>{4, 5, 6} << 5 << seven;
        // Repeated orders would leave two regions on one place: the route is numbered anew instead.
        QTest::newRow("repeated orders") << QList<int>{1, 2, 2, 3} << QList<int>{3} << 1 << QList<int>{1, 3, 4, 2};
        // The selected rows are joined into one block and keep their sequence. The others close up
        // first as 1 to 5, then rows 1 and 3 get 6 and 7.
        QTest::newRow("rows not adjacent") << seven << QList<int>{1, 3} << 6 << QList<int>{1, 6, 2, 7, 3, 4, 5};
    }

    void routeOrderAfterADrop()
    {
        QFETCH(QList<int>, orders);
        QFETCH(QList<int>, selected);
        QFETCH(int, target);
        QFETCH(QList<int>, expected);
        QList<RegionStore::RouteRow> rows;
        // Ids start at 100 so they differ from the row indexes; a result that mixed up the two
        // would fail.
        for (int i = 0; i < orders.size(); ++i)
            rows.append({100 + i, QString(), QString(), orders[i]});
        const QMap<int, int> changes = RegionStore::dropOrders(rows, selected, target);
        QList<int> after;
        // The map holds an entry only for a row that gets another order, so a row missing from it
        // keeps its old one.
        for (const auto &r : rows)
            after << changes.value(r.id, r.Oncelik);
        QCOMPARE(after, expected);
        // An entry equal to the old order would cause a needless write. Subtracting 100 leads from
        // the id back to the row index.
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) // only real changes are written
            QVERIFY(orders[it.key() - 100] != it.value());
    }

    void regionsAndTheirRoute()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        // Without regions the route starts at 1. Since the next order is asked for before each
        // save, the four regions get 1 to 4.
        QCOMPARE(RegionStore::nextOrder(dm), 1);
        QList<int> ids;
        for (int i = 1; i <= 4; ++i) {
            RegionStore::Region r;
            r.BolgeKodu = QStringLiteral("R%1").arg(i);
            r.BolgeAdi = QStringLiteral("Bölge %1").arg(i);
            r.Oncelik = RegionStore::nextOrder(dm);
            // The route below is asked for person 7, so all four regions need this id to appear in
            // it.
            r.BakimPerId = 7;
            ids << RegionStore::save(dm, r);
            QCOMPARE(ids.last(), scalarInt(dm, QStringLiteral("SELECT MAX(BolgeId) FROM bolge")));
        }
        // The third region got the third order, and the value must come back from the database
        // unchanged.
        QCOMPARE(RegionStore::load(dm, ids[2])->Oncelik, 3);
        // Code and name count together: the same pair is a duplicate, unless the row found is the
        // one being edited, and the same code with another name is not.
        QVERIFY(RegionStore::duplicate(dm, QStringLiteral("R2"), QStringLiteral("Bölge 2"), 0));
        QVERIFY(!RegionStore::duplicate(dm, QStringLiteral("R2"), QStringLiteral("Bölge 2"), ids[1]));
        QVERIFY(!RegionStore::duplicate(dm, QStringLiteral("R2"), QStringLiteral("Bölge 3"), 0));

        // The last region moved to the top, written in one go.
        auto route = RegionStore::route(dm, 7);
        RegionStore::applyOrders(dm, RegionStore::dropOrders(route, {3}, 0));
        // Read again from the database, because the list in memory still has the old orders.
        // Dropping row 3 onto row 0 gives the last region order 1 and moves the others to 2, 3 and
        // 4, so the last row ends at 4.
        route = RegionStore::route(dm, 7);
        QList<int> order;
        for (const auto &r : route)
            order << r.id;
        QCOMPARE(order, (QList<int>{ids[3], ids[0], ids[1], ids[2]}));
        QCOMPARE(route.last().Oncelik, 4);
        // The position in the list of ids decides the order, which puts the first region back on
        // top.
        RegionStore::renumber(dm, {ids[0], ids[1], ids[2], ids[3]});
        QCOMPARE(RegionStore::route(dm, 7).first().id, ids[0]);
        RegionStore::remove(dm, ids[0]);
        QVERIFY(!RegionStore::load(dm, ids[0]));
    }

    void baseCurrencyIsNeverDeleted()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        // The base currency is turned down with a false and not with a Refusal, unlike a currency
        // that is in use. The count afterwards confirms that its row was kept.
        QVERIFY(!CurrencyStore::remove(dm, CurrencyStore::BaseCurrency));
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM doviz WHERE DovizId = 1")), 1);
        const int gbp = CurrencyStore::save(dm, 0, QStringLiteral("£"), QStringLiteral("GBP"), QStringLiteral("İngiliz Sterlini"));
        QVERIFY(gbp > 1);
        // Saving with an existing id changes that row and returns the same id; it does not add a
        // second currency.
        QCOMPARE(CurrencyStore::save(dm, gbp, QStringLiteral("£"), QStringLiteral("GBP"), QStringLiteral("Sterlin")), gbp);
        QVERIFY(CurrencyStore::remove(dm, gbp));
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM doviz WHERE DovizId = %1").arg(gbp)), 0);
    }

    void addressEntriesWithChildrenStay()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        // The first three values are the id, 0 for a new entry, then the parent's id and the
        // level. The country has no parent and level 1; the province below it names the country as
        // parent and has level 2.
        const int tr = RegionStore::savePlace(dm, {0, 0, 1, QStringLiteral("TR"), QStringLiteral("TR"), QStringLiteral("Türkiye")});
        const int ist = RegionStore::savePlace(dm, {0, tr, 2, QStringLiteral("34"), QStringLiteral("İST"), QStringLiteral("İstanbul")});
        // A code has to be unique only among the entries of one level under one parent. The last
        // argument leaves out the entry being edited.
        QVERIFY(RegionStore::placeCodeInUse(dm, 2, tr, QStringLiteral("34"), 0));
        QVERIFY(!RegionStore::placeCodeInUse(dm, 2, tr, QStringLiteral("34"), ist)); // its own code
        QVERIFY(!RegionStore::placeCodeInUse(dm, 2, 999, QStringLiteral("34"), 0));  // under another parent
        // An entry with children is kept and the answer is false, so a tree has to be removed from
        // the bottom up: the province first, then the country.
        QVERIFY(!RegionStore::removePlace(dm, tr));
        QCOMPARE(RegionStore::places(dm, 1, 0).size(), 1);
        QVERIFY(RegionStore::removePlace(dm, ist));
        QVERIFY(RegionStore::removePlace(dm, tr));
        QVERIFY(RegionStore::places(dm, 1, 0).isEmpty());
    }
};

// The class is declared in a source file, so the meta-object code that moc generates for it must
// be included here, after the class. Without it Qt Test could not find the slots and the program
// would not link.
VK_TEST(TestMasterData)
#include "tst_MasterData.moc"
