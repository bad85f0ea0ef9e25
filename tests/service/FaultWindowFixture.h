#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QStringList>

#include <functional>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/CompanyEnv.h"
#include "support/TestDb.h"

// A company for the fault window and its line windows: a maintenance customer (price level 2) with
// one site whose fault technician is Ali, a second technician, a stock card in lira and one in
// dollars, and two repair definitions (one that needs the place). The seeded result codes are 1
// (closes), 2 (follow-up) and 3 (out of service).
struct FaultWindowEnv : CompanyEnv
{
    int customer = 0, site = 0, ali = 0, veli = 0;
    int usd = 0, card = 0, dollarCard = 0;
    int repairWithPlace = 0, repairWithoutPlace = 0;

    FaultWindowEnv()
    {
        customer = exec(QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani, Yetkili, YCep, FiyatTipi) "
                                       "VALUES (1, 'C-100', 'Lale Sitesi Yönetimi', 'Ayşe Kaya', '0532 111 22 33', 1)"));
        ali = exec(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevAriza, GorevBakim) VALUES ('Ali Usta', 1, 1)"));
        veli = exec(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevAriza, GorevBakim) VALUES ('Veli Usta', 1, 1)"));
        site = exec(QStringLiteral("INSERT INTO tesis (CariId, TesisKodu, TesisAdi, Adres, ServisUcret, ArizaPerId, YetkiliAdi, YCep) "
                                   "VALUES (?, 'T1', 'Lale A Blok', 'Çiçek Sok. 5', 250, ?, 'Mehmet Bekçi', '0533 444 55 66')"),
                    {customer, ali});
        usd = exec(QStringLiteral("INSERT INTO doviz (DovizTipi, KisaAdi, DovizAdi) VALUES ('USD', 'USD', 'Amerikan Doları')"));
        card = exec(QStringLiteral("INSERT INTO dp_stok (StokKodu, StokAdi, DovizId, Kdv, Satis1, Satis2, Satis3) "
                                   "VALUES ('HAL-01', 'Halat 8 mm', 1, 20, 100, 120, 140)"));
        dollarCard = exec(QStringLiteral("INSERT INTO dp_stok (StokKodu, StokAdi, DovizId, Kdv, Satis1, Satis2, Satis3) "
                                         "VALUES ('KRT-09', 'Kumanda Kartı', ?, 20, 50, 60, 70)"),
                          {usd});
        repairWithPlace = exec(QStringLiteral("INSERT INTO sonuc (Tipi, Sonuc, YerBelirt) VALUES (1, 'Kapı ayarı yapıldı', 1)"));
        repairWithoutPlace = exec(QStringLiteral("INSERT INTO sonuc (Tipi, Sonuc, YerBelirt) VALUES (1, 'Genel kontrol', 0)"));
    }
    int faultCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM arzbkm")).toInt(); }
    // A fault of the site written straight into the table.
    int addFault(const QString &number, const QDate &date, int result = 0)
    {
        return exec(QStringLiteral("INSERT INTO arzbkm (KayitTipi, FisNo, Tarih, Saat, TesisId, SonucId, Sikayet) "
                                   "VALUES (0, ?, ?, '09:30:00', ?, ?, 'Kapı açılmıyor')"),
                    {number, date, site, result});
    }
    // A maintenance visit of the site written straight into the table (the server marks its month).
    int addMaintenance(int month, const QString &number, const QDate &date, int staff = 0, int result = 1)
    {
        return exec(QStringLiteral("INSERT INTO arzbkm (KayitTipi, FisNo, Tarih, TesisId, BakimAy, PerId, SonucId) "
                                   "VALUES (1, ?, ?, ?, ?, ?, ?)"),
                    {number, date, site, month, staff, result});
    }
    // One setting of the central row, as the program holds it after login.
    static void setSetting(const QString &column, const QVariant &value)
    {
        ProgramSettings s = Settings::current();
        s.row.insert(column, value);
        Settings::setCurrent(s);
    }
};

// A site of the elevator type "Elektrikli" (a second type "Hidrolik") with three stops, a checklist
// group "Makine Dairesi" and a floor-check group; criteria and maintenance records of 2026 are
// added per test.
struct ChecklistEnv : CompanyEnv
{
    int type = 0, otherType = 0, site = 0, machineRoom = 0, floors = 0;

    ChecklistEnv()
    {
        type = exec(QStringLiteral("INSERT INTO kodlar (KodTipi, KodAciklama) VALUES (9, 'Elektrikli')"));
        otherType = exec(QStringLiteral("INSERT INTO kodlar (KodTipi, KodAciklama) VALUES (9, 'Hidrolik')"));
        const int customer = exec(QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani) VALUES (1, 'C-100', 'Lale Sitesi')"));
        site = exec(QStringLiteral("INSERT INTO tesis (CariId, TesisKodu, TesisAdi, TipId, Durak, DurakList) "
                                   "VALUES (?, 'T1', 'Lale A Blok', ?, 3, 'Zemin|1. Kat')"),
                    {customer, type});
        machineRoom = exec(QStringLiteral("INSERT INTO bakimkriter_grup (Adi, Kat_Kontrol, SiraNo) VALUES ('Makine Dairesi', 0, 1)"));
        floors = exec(QStringLiteral("INSERT INTO bakimkriter_grup (Adi, Kat_Kontrol, SiraNo) VALUES ('Kat Kontrolleri', 1, 2)"));
    }

    // A criterion for an elevator type (0: the site's) and of a safety class.
    int criterion(int group, const QString &name, int period, int order, int forType = 0, int safetyClass = 0)
    {
        const int id = exec(QStringLiteral("INSERT INTO bakimkriter_kriter (Ust_Id, Adi, Ay, SiraNo, GuvenlikSinifi) VALUES (?, ?, ?, ?, ?)"),
                            {group, name, period, order, safetyClass});
        exec(QStringLiteral("INSERT INTO bakimkriter_kriter_tip (KriterId, AsansorTipi) VALUES (?, ?)"), {id, forType ? forType : type});
        return id;
    }
    // A maintenance record of the site in a month of 2026.
    int maintenance(int month)
    {
        return exec(QStringLiteral("INSERT INTO arzbkm (KayitTipi, FisNo, Tarih, TesisId, BakimAy) VALUES (1, ?, ?, ?, ?)"),
                    {QStringLiteral("B%1").arg(month), QDate(2026, month, 10), site, month});
    }
};

// Work orders: two maintenance customers, three sites under contract (Lale A and B with the
// technician Ali in the region "Merkez", Gül with Veli) and one without (Eski Blok), the staff member
// named as the logged-in user, and rows written straight into ikazemir.
struct WorkOrderEnv : CompanyEnv
{
    int customer = 0, otherCustomer = 0, region = 0;
    int ali = 0, veli = 0, preparer = 0;
    int siteA = 0, siteB = 0, siteGul = 0, siteOld = 0;

    WorkOrderEnv()
    {
        customer = exec(QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani, Yetkili) VALUES (1, 'C-100', 'Lale Sitesi Yönetimi', 'Ayşe Kaya')"));
        otherCustomer = exec(QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani, Yetkili) VALUES (1, 'C-200', 'Gül Apartmanı', 'Kemal Er')"));
        region = exec(QStringLiteral("INSERT INTO bolge (BolgeKodu, BolgeAdi) VALUES ('M', 'Merkez')"));
        ali = exec(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevAriza, GorevBakim) VALUES ('Ali Usta', 1, 1)"));
        veli = exec(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevAriza, GorevBakim) VALUES ('Veli Usta', 1, 1)"));
        preparer = exec(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevIdari) VALUES (?, 1)"), {QStringLiteral("Yönetici")});
        siteA = addSite(customer, QStringLiteral("T1"), QStringLiteral("Lale A Blok"), ali, 1, QStringLiteral("Mehmet Bekçi"));
        siteB = addSite(customer, QStringLiteral("T2"), QStringLiteral("Lale B Blok"), ali, 1, QStringLiteral("Ayşe Kaya"));
        siteGul = addSite(otherCustomer, QStringLiteral("G1"), QStringLiteral("Gül Apt."), veli, 1, QString());
        siteOld = addSite(otherCustomer, QStringLiteral("G2"), QStringLiteral("Eski Blok"), veli, 0, QString());
        exec(QStringLiteral("UPDATE tesis SET BolgeId = ? WHERE TesisId IN (?, ?)"), {region, siteA, siteB});
    }
    int addSite(int cari, const QString &code, const QString &name, int technician, int contract, const QString &contact)
    {
        return exec(QStringLiteral("INSERT INTO tesis (CariId, TesisKodu, TesisAdi, BakimPerId, DurumBakim, YetkiliAdi) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {cari, code, name, technician, contract, contact});
    }
    // A row written straight into the table; done invalid: open.
    int addOrder(int site, int staff, int month, int kind, const QDate &plan, const QDate &done = QDate(),
                 int warnMaintenance = 0, int warnFault = 0, const QString &text = QStringLiteral("Kontrol"))
    {
        return exec(QStringLiteral("INSERT INTO ikazemir (TesisId, Tarih, PerId, BakimAyi, IsEmri, Bakim, Ariza, Aciklama, "
                                   "PlanTarih, EmrTarih, TmmTarih, HazirlayanId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {site, plan, staff, month, kind, warnMaintenance, warnFault, text, plan, plan,
                     done.isValid() ? QVariant(done) : QVariant(QStringLiteral("0000-00-00")), preparer});
    }
    int orderCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM ikazemir")).toInt(); }
};

// A maintenance customer with two maintenance technicians for the planning: Ali (2 a day) and Veli
// (1 a day); sites, calendars and plans are added per test.
struct PlanningEnv : CompanyEnv
{
    int customer = 0, ali = 0, veli = 0;

    PlanningEnv()
    {
        customer = exec(QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani) VALUES (1, 'C-200', 'Gül Apartmanı Yönetimi')"));
        ali = exec(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevBakim, GunlukBakim) VALUES ('Ali Usta', 1, 2)"));
        veli = exec(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevBakim, GunlukBakim) VALUES ('Veli Usta', 1, 1)"));
    }

    // "01=1|...|12=1" with the month unmarked (0: every month marked).
    static QString monthsWithout(int month)
    {
        QStringList parts;
        for (int m = 1; m <= 12; ++m)
            parts << QStringLiteral("%1=%2").arg(m, 2, 10, QLatin1Char('0')).arg(m == month ? 0 : 1);
        return parts.join(u'|');
    }
    // A site of the customer (or another) under contract (DurumBakim), with its technician.
    int site(const QString &name, int staff, const QString &months = QString(), int outOfService = 0, int contract = 1,
             int customerId = 0)
    {
        return exec(QStringLiteral("INSERT INTO tesis (CariId, TesisAdi, BakimPerId, BakimAyList, DurumServisDisi, DurumBakim) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {customerId ? customerId : customer, name, staff, months, outOfService, contract});
    }
    // A calendar of the month: state(day) is Tatil (-1, 0, 1).
    void calendar(int staff, int year, int month, const std::function<int(int)> &state)
    {
        const int days = QDate(year, month, 1).daysInMonth();
        for (int d = 1; d <= days; ++d)
            exec(QStringLiteral("INSERT INTO ikazemir_takvim (PerId, Yil, Ay, Gun, Tatil) VALUES (?, ?, ?, ?, ?)"),
                 {staff, year, month, d, state(d)});
    }
    // A periodic-maintenance row written straight into the table.
    int plan(int site, int staff, int month, const QDate &planDate, const QDate &done = QDate(), int record = 0)
    {
        return exec(QStringLiteral("INSERT INTO ikazemir (TesisId, Tarih, PerId, BakimAyi, Aciklama, PlanTarih, EmrTarih, TmmTarih, "
                                   "ArzBkmId) VALUES (?, CURDATE(), ?, ?, 'Plan', ?, CURDATE(), ?, ?)"),
                    {site, staff, month, planDate, done.isValid() ? QVariant(done) : QVariant(QStringLiteral("0000-00-00")), record});
    }
    int count(const QString &sql, const QVariantList &binds = {}) { return scalar(sql, binds).toInt(); }
};
