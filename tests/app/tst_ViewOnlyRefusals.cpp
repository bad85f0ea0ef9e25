/*
 * Opens windows of the program as a user who may only view, works one named control in each and
 * compares the dialogs that come up with a single expected rights message. Both tests are driven
 * by tables whose rows name a window key, a control or grid and a screen number; the key is
 * resolved through a table of factories, the number through the screens installed in the test
 * database. The database and the view-only rights are prepared once and shared by the rows, so a
 * control that did write would also affect later rows. The rights in force are process-wide, so
 * they are set before each window is built and emptied at the end.
 */
#include <QAction>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

#include "admin/ui/TFrm_Tool_FirmaBilgisi.h"
#include "admin/ui/TFrm_Tool_Kullanici_Edit.h"
#include "admin/ui/TFrm_Tool_Kullanici_Ekran.h"
#include "admin/ui/TFrm_Tool_Kullanici_List.h"
#include "admin/ui/TFrm_Tool_Kullanici_Yetki_Ekran.h"
#include "admin/ui/TFrm_Tool_Kullanici_Yetki_Sirket.h"
#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Rights.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/ListWindow.h"
#include "admin/ui/TFrm_Tool_Ayarlar.h"
#include "finance/ui/TFrm_DovizKur_Giris.h"
#include "masterdata/ui/TFrm_Doviz_List.h"
#include "masterdata/ui/TFrm_Tanim_Bolge.h"
#include "masterdata/ui/TFrm_Tanim_BolgeKod_Wizard.h"
#include "masterdata/ui/TFrm_Tanim_Genel.h"
#include "messaging/ui/TFrm_EPosta_Ayarlar.h"
#include "reporting/FreeReports.h"
#include "reporting/ui/ReportLauncher.h"
#include "reporting/ui/TFrm_Rpt_RaporAyar.h"
#include "reporting/ui/TFrm_Rpt_RaporList.h"
#include "reporting/ui/TFrm_Tool_SerbestRapor_Edit.h"
#include "reporting/ui/TFrm_Tool_SerbestRapor_List.h"
#include "reporting/ui/TFrm_Tool_SerbestRapor_PHP.h"
#include "reporting/ui/TFrm_Tool_SerbestRapor_Yazdir.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

// Every button and menu item of the windows built so far that writes, deletes or prints, pressed
// by a user who may only view every screen: each one is refused with the rights message naming the
// screen and the missing right, and nothing else happens (no further question, no other window).
class TestViewOnlyRefusals : public QObject
{
    Q_OBJECT
private:
    using Factory = std::function<QWidget *()>;

    // Null until initTestCase has got past the database check, so the tests verify it before they
    // use it.
    std::unique_ptr<TestDb::Fixture> m_fx;
    // The screens as Rights::read returned them, with names and numbers untouched but the flags
    // reduced to viewing. It is kept so that each row can put the same rights in force again.
    QList<Rights::Screen> m_viewOnly;

    // Maps a key to a function that builds the window, so nothing is constructed until a row asks
    // for it and each row gets a fresh widget, which the caller owns. The keys must match the
    // strings in the data tables: value() of an unknown key gives an empty std::function, and
    // calling that throws.
    static const QHash<QString, Factory> &windows()
    {
        static const QHash<QString, Factory> w{
            {QStringLiteral("FirmaBilgisi"), [] { return new TFrm_Tool_FirmaBilgisi; }},
            {QStringLiteral("Kullanici_List"), [] { return new TFrm_Tool_Kullanici_List; }},
            {QStringLiteral("Kullanici_Edit"), [] { return new TFrm_Tool_Kullanici_Edit(1); }},
            {QStringLiteral("Kullanici_Ekran"), [] { return new TFrm_Tool_Kullanici_Ekran; }},
            {QStringLiteral("Yetki_Ekran"), [] { return new TFrm_Tool_Kullanici_Yetki_Ekran(1); }},
            {QStringLiteral("Yetki_Sirket"), [] { return new TFrm_Tool_Kullanici_Yetki_Sirket(1); }},
            {QStringLiteral("Ayarlar"), [] { return new TFrm_Tool_Ayarlar; }},
            {QStringLiteral("Tanim_Genel"), [] { return new TFrm_Tanim_Genel(8); }},
            {QStringLiteral("Tanim_Bolge"), [] { return new TFrm_Tanim_Bolge; }},
            {QStringLiteral("BolgeKod_Wizard"), [] { return new TFrm_Tanim_BolgeKod_Wizard(0, 0); }},
            {QStringLiteral("Doviz_List"), [] { return new TFrm_Doviz_List; }},
            {QStringLiteral("DovizKur_Giris"), [] { return new TFrm_DovizKur_Giris; }},
            {QStringLiteral("EPosta_Ayarlar"), [] { return new TFrm_EPosta_Ayarlar; }},
            {QStringLiteral("RaporList"), [] {
                 // This window gets its report type by a call after construction, so the factory
                 // needs a body instead of a single expression.
                 auto *w = new TFrm_Rpt_RaporList;
                 w->setReportType(142);
                 return w;
             }},
            {QStringLiteral("RaporAyar"), [] { return new TFrm_Rpt_RaporAyar; }},
            {QStringLiteral("SerbestRapor_List"), [] { return new TFrm_Tool_SerbestRapor_List; }},
            {QStringLiteral("SerbestRapor_Edit"), [] { return new TFrm_Tool_SerbestRapor_Edit(0); }},
            {QStringLiteral("SerbestRapor_Yazdir"), [] {
                 // The window takes a report in its constructor. Name and query are filled in
                 // here, so no report has to be stored in the database first.
                 FreeReports::Report r;
                 r.name = QStringLiteral("Bölgeler");
                 r.sql = QStringLiteral("SELECT BolgeKodu FROM bolge");
                 return new TFrm_Tool_SerbestRapor_Yazdir(r);
             }},
            {QStringLiteral("SerbestRapor_PHP"), [] { return new TFrm_Tool_SerbestRapor_PHP; }},
        };
        return w;
    }

    // The rights message for the screen and kind, with the screen's name as installed.
    static QString refusal(TDataModul &dm, int screen, int kind)
    {
        // The name comes from the database rather than from a literal, so a renamed screen does
        // not break the rows. For 143 and Rights::Delete the result is the message built from the
        // name installed under 143 and the delete right.
        for (const Rights::Screen &s : Rights::read(dm, 1))
            if (s.number == screen)
                return Rights::missingRightText(s.name, kind);
        // No installed screen has this number. The text is returned as the expected message, so
        // the comparison in the test fails and shows which number was not found.
        return QStringLiteral("ekran %1 kurulu değil").arg(screen);
    }

private slots:
    void initTestCase()
    {
        // The folder is the variable's value plus a slash; with the variable unset, the path is
        // just the slash.
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
        ReportLauncher::install();
        VK_REQUIRE_DB();
        // One installation for every row: a refused action changes nothing in it.
        m_fx = std::make_unique<TestDb::Fixture>();
        // The rights are read from this database further down, so installing and logging in have
        // to come first.
        m_fx->install();
        m_fx->loginToCompany();
        m_viewOnly = Rights::read(m_fx->dm(), 1);
        // Viewing stays on, so a refusal has to come from one of the three cleared flags. These
        // match the three kinds used in the rows: Write, Delete and Report.
        for (Rights::Screen &s : m_viewOnly) {
            s.view = true;
            s.write = s.remove = s.report = false;
        }
    }

    void cleanupTestCase()
    {
        // The rights would outlive this object in the process, so they are emptied before the
        // database goes.
        Rights::set({});
        m_fx.reset();
    }

    // A row is named after its window and control, such as "Kullanici_List btnSil". No pair occurs
    // twice, so a single row can be picked by name.
    void everyWritingDeletingOrPrintingActionIsRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("kind");
        const int W = Rights::Write, D = Rights::Delete, R = Rights::Report;
        // The screen number belongs to the control, not to the window. In Ayarlar, btnKaydet
        // expects 141 but btnYedekEkle 145; in Tanim_Bolge two buttons expect 131 while the others
        // expect 142. A new row needs the number of the screen whose right the control asks for.
        const struct
        {
            const char *window, *control;
            int screen, kind;
        } rows[] = {
            {"FirmaBilgisi", "btnKaydet", 144, W},
            {"Kullanici_List", "btnEkle", 143, W},
            {"Kullanici_List", "btnDegistir", 143, W},
            {"Kullanici_List", "btnSil", 143, D},
            {"Kullanici_List", "btnEkranYetki", 143, W},
            {"Kullanici_List", "btnSirketYetki", 143, W},
            {"Kullanici_List", "btnRaporlar", 143, R},
            {"Kullanici_Edit", "btnKaydet", 143, W},
            {"Kullanici_Ekran", "btnKaydet", 143, W},
            {"Yetki_Ekran", "btnKaydet", 143, W},
            {"Yetki_Sirket", "btnKaydet", 143, W},
            {"Ayarlar", "btnKaydet", 141, W},
            {"Ayarlar", "btnYedekEkle", 145, W},
            {"Tanim_Genel", "btnEkle", 141, W},
            {"Tanim_Genel", "btnKaydet", 141, W},
            {"Tanim_Genel", "btnSil", 141, D},
            {"Tanim_Genel", "btnRaporlar", 141, R},
            {"Tanim_Bolge", "btnEkle", 142, W},
            {"Tanim_Bolge", "btnDegistir", 142, W},
            {"Tanim_Bolge", "btnKaydet", 142, W},
            {"Tanim_Bolge", "btnSil", 142, D},
            {"Tanim_Bolge", "btnYenidenSirala", 142, W},
            {"Tanim_Bolge", "btnBakimPerEkle", 131, W},
            {"Tanim_Bolge", "btnArizaPerEkle", 131, W},
            {"Tanim_Bolge", "btnRaporlar", 142, R},
            {"BolgeKod_Wizard", "btnEkle", 142, W},
            {"BolgeKod_Wizard", "btnSil", 142, D},
            {"BolgeKod_Wizard", "btnGirisKaydet", 142, W},
            {"BolgeKod_Wizard", "btnBolgeKaydet", 142, W},
            {"Doviz_List", "btnKaydet", 141, W},
            {"Doviz_List", "btnSil", 141, D},
            {"DovizKur_Giris", "btnKaydet", 141, W},
            {"DovizKur_Giris", "btnSil", 141, D},
            {"DovizKur_Giris", "btnTCMB", 141, W},
            {"EPosta_Ayarlar", "btnKaydet", 145, W},
            {"EPosta_Ayarlar", "btnSil", 145, D},
            {"RaporList", "btnEkle", 146, W},
            {"RaporList", "btnDegistir", 146, W},
            {"RaporList", "btnKaydet", 146, W},
            {"RaporList", "btnSil", 146, D},
            {"RaporList", "mnuRaporAdiDegistir", 146, W},
            {"RaporList", "mnuRaporKopyala", 146, W},
            {"RaporAyar", "btnKaydet", 146, W},
            {"RaporAyar", "btnDizayn", 121, W},
            {"SerbestRapor_List", "btnEkle", 121, W},
            {"SerbestRapor_List", "btnDegistir", 121, W},
            {"SerbestRapor_List", "btnSil", 121, D},
            {"SerbestRapor_List", "btnCalistir", 121, R},
            {"SerbestRapor_Edit", "btnKaydet", 121, W},
            {"SerbestRapor_Yazdir", "btnExcelAktar", 121, R},
            {"SerbestRapor_PHP", "btnCalistir", 121, R},
            {"SerbestRapor_PHP", "btnEkle", 121, W},
            {"SerbestRapor_PHP", "btnDegistir", 121, W},
            {"SerbestRapor_PHP", "btnKaydet", 121, W},
            {"SerbestRapor_PHP", "btnSil", 121, D},
            // The grids' "Excel'e Aktar" takes the rows out of the program like a print.
            {"Kullanici_List", "mnExcelAktar", 143, R},
            {"Tanim_Genel", "mnExcelAktar", 141, R},
            {"Tanim_Bolge", "mnExcelAktar", 142, R},
            {"Doviz_List", "mnExcelAktar", 141, R},
            {"DovizKur_Giris", "mnExcelAktar", 141, R},
            {"SerbestRapor_List", "mnExcelAktar", 121, R},
            {"SerbestRapor_PHP", "mnExcelAktar", 121, R},
        };
        // The literals are plain ASCII, so reading them as Latin-1 gives exactly the keys used in
        // windows().
        for (const auto &r : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(r.window), QLatin1String(r.control))))
                << QString::fromLatin1(r.window) << QString::fromLatin1(r.control) << r.screen << r.kind;
    }

    // Compares the whole list of dialog texts with a list of one. A missing message, a different
    // one or a second question after the refusal all fail the row.
    void everyWritingDeletingOrPrintingActionIsRefused()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(int, screen);
        QFETCH(int, kind);
        QVERIFY(m_fx);
        // Set before the window is built, so that whatever its constructor decides by rights is
        // decided for the view-only user.
        Rights::set(m_viewOnly);

        // Created ahead of the window, so it is already in place for dialogs raised during
        // construction, and destroyed after the window.
        ScriptedDialogs dialogs;
        // The second pair of parentheses calls the factory. The pointer owns the window, so it is
        // deleted even when a check ends the test early.
        std::unique_ptr<QWidget> w(windows().value(window)());
        // Forgets whatever came up while the window was being built; from here on, the texts
        // belong to the control.
        dialogs.clear();
        if (auto *button = w->findChild<QPushButton *>(control)) {
            // Buttons of hidden panels are pressed as the panel would press them.
            button->setEnabled(true);
            // A disabled button ignores click(), which would leave the list of texts empty and
            // fail the row without having tried the refusal.
            button->click();
        } else if (auto *action = w->findChild<QAction *>(control)) {
            // Fires the menu entry directly, so the menu does not have to be opened.
            action->trigger();
        } else {
            // A renamed or removed control is reported by name here instead of as an empty list of
            // dialogs.
            QFAIL(qPrintable(QStringLiteral("no control %1 in %2").arg(control, window)));
        }
        QCOMPARE(dialogs.texts(), QStringList{refusal(m_fx->dm(), screen, kind)});
    }

    // There is no column for the kind of right, because the test expects Rights::Write for each of
    // these grids.
    void doubleClickThatEditsIsRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("screen");
        QTest::newRow("users") << QStringLiteral("Kullanici_List") << QStringLiteral("grdList") << 143;
        QTest::newRow("codes") << QStringLiteral("Tanim_Genel") << QStringLiteral("grdList") << 141;
        QTest::newRow("regions") << QStringLiteral("Tanim_Bolge") << QStringLiteral("grdList") << 142;
        QTest::newRow("region code wizard") << QStringLiteral("BolgeKod_Wizard") << QStringLiteral("grdSecim") << 142;
    }

    void doubleClickThatEditsIsRefused()
    {
        QFETCH(QString, window);
        QFETCH(QString, grid);
        QFETCH(int, screen);
        QVERIFY(m_fx);
        Rights::set(m_viewOnly);
        ScriptedDialogs dialogs;
        std::unique_ptr<QWidget> w(windows().value(window)());
        dialogs.clear();
        auto *list = w->findChild<DataGrid *>(grid);
        QVERIFY(list);
        // Emits the grid's own signal for row 0 in place of a mouse double-click, so the window
        // need not be shown.
        emit list->rowActivated(0);
        QCOMPARE(dialogs.texts(), QStringList{refusal(m_fx->dm(), screen, Rights::Write)});
    }
};

VK_TEST(TestViewOnlyRefusals)
#include "tst_ViewOnlyRefusals.moc"
