/*
 * Tests the base window through Sample, a small window whose object names and tags give the base
 * something to act on. They cover the remembered place, captions, keys, the delayed filter query,
 * clearing, the list buttons, money display and the question about unsaved changes. A window's
 * place is stored in a file named after its object name, so tests about places use names of their
 * own. Settings, rights and catalogue lists are shared by the whole process and are reset by the
 * tests that set them or by the final cleanup.
 */
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "frame/Catalogue.h"
#include "frame/IniFile.h"
#include "frame/Money.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/ListWindow.h"
#include "frame/ui/TFrm_Inherited.h"
#include "support/ScriptedDialogs.h"
#include "support/TestRegistry.h"

namespace {
// A small business window: a filter field, a memo, two inputs, the query and save buttons.
class Sample : public TFrm_Inherited
{
public:
    // The object name decides where the place is stored: Frm_Konum, for example, uses
    // scrFrm_Konum.ini in the settings folder. Names and tags are set here, before show(), because
    // the base window's behaviour in the tests depends on them.
    explicit Sample(const QString &name = QStringLiteral("Frm_Ornek"))
    {
        setObjectName(name);
        setWindowTitle(QStringLiteral("Örnek"));
        auto *root = new QVBoxLayout(this);
        filter = new QLineEdit(this);
        filter->setObjectName(QStringLiteral("txtFiltre"));
        // The tests treat this field as a filter: typing in it starts a delayed query, the clear
        // button empties it, and its text does not count as an unsaved change.
        filter->setProperty("tag", 77);
        first = new QLineEdit(this);
        first->setObjectName(QStringLiteral("txtBir"));
        // Qt's default tab order follows the order of creation, so the memo has to be created
        // right after the first field: keys() expects Enter to move from one to the other.
        memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("memNot"));
        second = new QLineEdit(this);
        second->setObjectName(QStringLiteral("txtIki"));
        kept = new QLineEdit(this);
        kept->setObjectName(QStringLiteral("txtKalir"));
        // Tag 999 keeps the text when clearInputs() or the clear button empties the other fields.
        kept->setProperty("tag", 999);
        money = new MoneyEdit(this);
        money->setObjectName(QStringLiteral("curTutar"));
        date = new DateEdit(this);
        date->setObjectName(QStringLiteral("dtTarih"));
        label = new QLabel(QStringLiteral("Eski"), this);
        label->setObjectName(QStringLiteral("lblCeviri"));
        query = new QPushButton(QStringLiteral("Sorgula"), this);
        query->setObjectName(QStringLiteral("btnSorgula"));
        save = new QPushButton(QStringLiteral("Kaydet"), this);
        save->setObjectName(QStringLiteral("btnKaydet"));
        for (QWidget *w : std::initializer_list<QWidget *>{filter, first, memo, second, kept, money, date, label, query, save})
            root->addWidget(w);
        // Besides counting, the handler notes the time since the clock was last started, from
        // which the filter test reads the delay.
        connect(query, &QPushButton::clicked, this, [this] { ++queries; queryTimes << clock.elapsed(); });
        // The handler may throw AbortAction, and an exception must not leave a plain Qt slot, so
        // this button is connected through Action::connect.
        Action::connect(save, &QPushButton::clicked, this, [this] {
            // Counted before the outcome is applied, so a save that fails still shows up as 1.
            ++saves;
            if (outcome == Closes)
                accept();
            else if (outcome == Fails)
                throw AbortAction{}; // a required field was empty, say
            else if (outcome == SavesInPlace)
                markClean();
        });
        clock.start();
    }
    // What pressing Kaydet does besides counting.
    enum Outcome { Counts, Closes, Fails, SavesInPlace };
    // With the default the press is counted and nothing else: the window stays open and its
    // changes stay unsaved.
    Outcome outcome = Counts;
    using TFrm_Inherited::markClean;
    using TFrm_Inherited::watchChanges;
    QLineEdit *filter, *first, *second, *kept;
    QPlainTextEdit *memo;
    MoneyEdit *money;
    DateEdit *date;
    QLabel *label;
    QPushButton *query, *save;
    int queries = 0, saves = 0;
    QList<qint64> queryTimes;
    QElapsedTimer clock;
};
} // namespace

class TestBaseWindow : public QObject
{
    Q_OBJECT
private:
    // Serves as the program folder, so the stored places land here and disappear together with the
    // test object.
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        // Has to come before the first window is shown, because showing one already reads and
        // writes the file with its place.
        ProgramFolder::set(m_home.path());
        // The first key is the object name of Sample's label, whose text it replaces. The second
        // is the pattern of the bracketed suffix in the window title.
        Catalogue::instance().setLists({{QStringLiteral("lblCeviri"), QStringLiteral("Çevrilmiş")}},
                                       {{QStringLiteral("BilgiBaslik"), QStringLiteral("[%s]")}});
    }
    void cleanupTestCase() { Catalogue::instance().setLists({}, {}); }

    void positionIsRememberedPerWindow()
    {
        const QString file = ProgramFolder::settingsFolder() + QStringLiteral("scrFrm_Konum.ini");
        // Without a stored file the window counts as opened for the first time and is centred.
        QFile::remove(file);
        {
            // The inner block destroys this window before the file is read and before the second
            // window of the same name is built.
            Sample w(QStringLiteral("Frm_Konum"));
            w.resize(400, 300);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // First opening: centred on the screen and written.
            QVERIFY(QFile::exists(file));
            const QRect area = w.screen()->availableGeometry();
            // Centres are whole pixels, so halving odd and even sizes may leave a small
            // difference; two pixels are allowed.
            QVERIFY(qAbs(w.geometry().center().x() - area.center().x()) <= 2);
            // setGeometry() and geometry() leave out the frame, unlike frameGeometry(), so these
            // four numbers can be compared directly with the file and with the reopened window.
            w.setGeometry(31, 47, 520, 433);
            // Closing replaces the centred place, written at the first opening, with the one just
            // set.
            w.reject();
        }
        // The file holds the inside of the window, as it was.
        IniFile ini;
        ini.load(file);
        QCOMPARE(ini.intValue(QStringLiteral("Screen"), QStringLiteral("Left")), 31);
        QCOMPARE(ini.intValue(QStringLiteral("Screen"), QStringLiteral("Top")), 47);
        QCOMPARE(ini.intValue(QStringLiteral("Screen"), QStringLiteral("Width")), 520);
        Sample again(QStringLiteral("Frm_Konum"));
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.geometry(), QRect(31, 47, 520, 433));
    }

    // Opened and closed again and again, a window stays where it is (it used to creep up by its
    // title bar's height each time under a window manager).
    void reopeningKeepsThePlace()
    {
        const QString file = ProgramFolder::settingsFolder() + QStringLiteral("scrFrm_Tekrar.ini");
        QFile::remove(file);
        QRect first;
        // Round 0 finds no file and supplies the reference place; rounds 1 to 3 open from what the
        // round before has stored. The comparison is exact, so a drift of a single pixel per
        // opening fails.
        for (int round = 0; round < 4; ++round) {
            Sample w(QStringLiteral("Frm_Tekrar"));
            w.resize(360, 240);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QTest::qWait(50); // the window manager may place the frame a moment later
            if (round == 0)
                first = w.geometry();
            QCOMPARE(w.geometry(), first);
            QVERIFY(w.screen()->availableGeometry().contains(w.frameGeometry()));
            w.reject();
        }
    }

    // A stored place that lies off the screen's free area (another, larger screen that is gone)
    // opens the window inside it, frame included.
    void storedPlaceOffTheScreenIsBroughtBack_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::newRow("right of the screen") << QRect(5000, 100, 600, 500);
        // On a screen that starts at 0, this window would reach from y = -400 to y = 99: the title
        // bar would be out of reach and just the lowest 100 pixel rows visible.
        QTest::newRow("above the screen") << QRect(50, -400, 600, 500);
        QTest::newRow("larger than the screen") << QRect(-20, -20, 9000, 7000);
    }
    void storedPlaceOffTheScreenIsBroughtBack()
    {
        QFETCH(QRect, stored);
        const QString file = ProgramFolder::settingsFolder() + QStringLiteral("scrFrm_Disarida.ini");
        IniFile ini;
        // The file is written by hand with the section and keys the window itself uses, so it is
        // taken for a place remembered from an earlier session.
        ini.setInt(QStringLiteral("Screen"), QStringLiteral("Left"), stored.x());
        ini.setInt(QStringLiteral("Screen"), QStringLiteral("Top"), stored.y());
        ini.setInt(QStringLiteral("Screen"), QStringLiteral("Width"), stored.width());
        ini.setInt(QStringLiteral("Screen"), QStringLiteral("Height"), stored.height());
        QVERIFY(ini.save(file));
        Sample w(QStringLiteral("Frm_Disarida"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The frame is checked and not the inside, because a window whose contents fit may still
        // have its title bar off the screen. On failure the frame is printed as x,y and width x
        // height.
        QVERIFY2(w.screen()->availableGeometry().contains(w.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w.frameGeometry().x()).arg(w.frameGeometry().y())
                                .arg(w.frameGeometry().width()).arg(w.frameGeometry().height())));
        // The limit separates the two rows 600 wide, which fit and must keep their size, from the
        // one 9000 wide, which has to shrink.
        if (stored.width() < 1000)
            QCOMPARE(w.size(), stored.size()); // only moved, not resized
    }

    void oversizedWindowIsMadeSmaller()
    {
        QFile::remove(ProgramFolder::settingsFolder() + QStringLiteral("scrFrm_Buyuk.ini"));
        Sample w(QStringLiteral("Frm_Buyuk"));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        w.resize(area.width() + 500, area.height() + 500);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A window too large for the free area gets that area less 100 pixels in both directions.
        // With 1920 x 1040 free, it asks for 2420 x 1540 and opens at 1820 x 940.
        QCOMPARE(w.size(), QSize(area.width() - 100, area.height() - 100));
    }

    void captionsAndSuffix()
    {
        Sample w;
        w.show();
        // Sample creates the label with another text, so this value can come from the catalogue
        // alone, found by the label's object name.
        QCOMPARE(w.label->text(), QStringLiteral("Çevrilmiş"));
        // Just the start is compared, because the text put in place of %s is not fixed by this
        // test. The run of spaces before the bracket is part of the check.
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Örnek         [")));
    }

    void keys()
    {
        Sample w;
        w.show();
        // Being exposed is not enough here: hasFocus() is false for the fields of a window that is
        // not active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.first->setFocus();
        QTest::keyClick(w.first, Qt::Key_Return);
        QVERIFY(w.memo->hasFocus()); // Enter moves on
        QTest::keyClick(w.memo, Qt::Key_Return);
        QVERIFY(w.memo->hasFocus()); // but stays in a memo and breaks the line there
        QCOMPARE(w.memo->toPlainText(), QStringLiteral("\n"));
        // keyClick() delivers to the widget it is given, although the focus is still in the memo.
        // Ctrl+Enter must press the save button and F7 the query button, and with the default
        // outcome the window stays open for the next key.
        QTest::keyClick(w.second, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(w.saves, 1);
        QTest::keyClick(w.second, Qt::Key_F7);
        QCOMPARE(w.queries, 1);
        // watchChanges() was not called for this window, so Esc closes it without a question.
        QTest::keyClick(w.second, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // The delay runs from the first key and later keys do not restart it, so a long word does not
    // hold back the query. Letters typed during the wait are covered by the same query.
    void typingInAFilterFieldQueriesOnce()
    {
        Sample w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.filter->setFocus();
        // The constructor has already started the clock, and opening the window took time, so it
        // is started again right before the typing.
        w.clock.restart();
        QTest::keyClicks(w.filter, QStringLiteral("abc"), Qt::NoModifier, 100); // 3 keys within 300 ms
        QCOMPARE(w.queries, 0);
        QTRY_COMPARE_WITH_TIMEOUT(w.queries, 1, 2000);
        // Waiting 900 ms outlasts the 750 ms delay, so a second query started by one of the later
        // keys would have run by now.
        QTest::qWait(900);
        QCOMPARE(w.queries, 1);
        // 750 ms after the first key, not after the last one.
        QVERIFY2(w.queryTimes[0] >= 740 && w.queryTimes[0] < 1000, qPrintable(QString::number(w.queryTimes[0])));
    }

    void clearInputsKeepsTag999()
    {
        Sample w;
        w.first->setText(QStringLiteral("a"));
        w.kept->setText(QStringLiteral("kalır"));
        w.memo->setPlainText(QStringLiteral("not"));
        w.money->setValue(12.5);
        w.date->setValue(QDate(2026, 1, 2));
        // What counts as empty depends on the input: no text for line edits and memos, 0 for money
        // and no date at all for a date field.
        w.clearInputs();
        QVERIFY(w.first->text().isEmpty());
        QVERIFY(w.memo->toPlainText().isEmpty());
        QCOMPARE(w.kept->text(), QStringLiteral("kalır"));
        QCOMPARE(w.money->value(), 0.0);
        QVERIFY(w.date->isEmpty());
    }

    void listButtons()
    {
        Sample w;
        auto *grid = new DataGrid(&w);
        grid->setColumns({{QStringLiteral("Ad"), QStringLiteral("Ad"), QStringLiteral("colAd")}});
        grid->setRows({QStringLiteral("Ad")}, {{QStringLiteral("a")}, {QStringLiteral("b")}});
        auto *clear = new QPushButton(QStringLiteral("Sorguyu\nTemizle"), &w);
        auto *reports = new QPushButton(QStringLiteral("Raporlar"), &w);
        ListWindow::connectClearButton(&w, grid, clear);
        ListWindow::connectReportButton(&w, grid, reports, 11, 1);
        QVERIFY(!reports->isEnabled()); // no report catalogue yet
        w.filter->setText(QStringLiteral("x"));
        w.kept->setText(QStringLiteral("kalır"));
        // The filter leaves row a, so 1 of 2 rows is shown. The clear button must bring both back
        // as well as empty the filter field.
        grid->setFilters({{QStringLiteral("Ad"), GridFilter::Equals, QStringLiteral("a")}});
        QCOMPARE(grid->shownRowCount(), 1);
        // Taken after the preparations, so the check below concerns the click alone: clearing
        // field and grid together must lead to one query at once, not to one for each.
        const int before = w.queries;
        clear->click();
        QVERIFY(w.filter->text().isEmpty());
        QCOMPARE(w.kept->text(), QStringLiteral("kalır"));
        QVERIFY(grid->filters().isEmpty());
        QCOMPARE(grid->shownRowCount(), 2);
        QCOMPARE(w.queries, before + 1);

        // With a report catalogue: the report right is checked before anything opens.
        int opened = 0;
        ListWindow::setReportLauncher([&opened](QWidget *, DataGrid *, int, const ExtraCondition &, const QList<ListWindow::ReportDetail> &) { ++opened; });
        auto *reports2 = new QPushButton(QStringLiteral("Raporlar"), &w);
        // The first button was connected without a launcher, so a second one is connected after it
        // was set to show the enabled state.
        ListWindow::connectReportButton(&w, grid, reports2, 11, 1);
        QVERIFY(reports2->isEnabled());
        ScriptedDialogs dialogs;
        // This set of rights and the next differ in the last flag alone, the report right. When it
        // is false, the click shows the missing right's text and the launcher is not called.
        Rights::set({{11, QStringLiteral("Cariler"), true, true, true, false}});
        reports2->click();
        QCOMPARE(opened, 0);
        QCOMPARE(dialogs.texts(), QStringList{Rights::missingRightText(QStringLiteral("Cariler"), Rights::Report)});
        Rights::set({{11, QStringLiteral("Cariler"), true, true, true, true}});
        reports2->click();
        QCOMPARE(opened, 1);
        // The launcher holds a reference to the local counter, so it has to be removed before this
        // method returns.
        ListWindow::setReportLauncher({});
        Rights::set({});
    }

    void moneyWithThreeDecimals()
    {
        ProgramSettings s;
        s.row.insert(QStringLiteral("KurusHane"), 3);
        s.row.insert(QStringLiteral("KurusFormat"), Settings::moneyFormat(3));
        // The settings must be in place before the window is built, so that its money input takes
        // up the three decimals.
        Settings::setCurrent(s);
        Sample w;
        w.show();
        w.money->setValue(1234.5678);
        // 1234.5678 is rounded to 1234.568 and written with a dot for thousands and a comma for
        // decimals.
        QCOMPARE(w.money->text(), QStringLiteral("1.234,568"));
        QCOMPARE(w.money->decimals(), 3);
        // With a comma in the text, the dot separates thousands and 1.234,5 is read as 1234.5. In
        // 99.9 there is no comma, and the dot is taken as the decimal point.
        QCOMPARE(w.money->valueFromText(QStringLiteral("1.234,5")), 1234.5);
        QCOMPARE(w.money->valueFromText(QStringLiteral("99.9")), 99.9);

        DataGrid grid;
        grid.setColumns({{QStringLiteral("Tutar"), QStringLiteral("Tutar"), QStringLiteral("colTutar"), true, -1, true},
                         {QStringLiteral("Tarih"), QStringLiteral("Tarih"), QStringLiteral("colTarih")}});
        grid.gridModel()->setRows({QStringLiteral("Tutar"), QStringLiteral("Tarih")},
                                  {{1234.5678, QDate(2026, 2, 3)}, {0.5, QDate()}});
        QCOMPARE(grid.gridModel()->displayText(0, 0), QStringLiteral("1.234,568"));
        QCOMPARE(grid.gridModel()->displayText(0, 1), QStringLiteral("03.02.2026"));
        QCOMPARE(grid.gridModel()->displayText(1, 1), QString()); // the zero date is not shown
        // The footer shows the column's sum: 1234.5678 + 0.5 = 1235.0678, rounded to three
        // decimals for display.
        QCOMPARE(grid.footerText(0), QStringLiteral("1.235,068"));
        // Optional decimals are dropped when they are zero.
        QCOMPARE(Money::format(12.5, Settings::moneyFormat(4)), QStringLiteral("12,50"));
        // The format made for four decimals has two fixed and two optional ones: 12.5 is filled up
        // to 12,50, while 12.125 keeps its third digit and gets no fourth.
        QCOMPARE(Money::format(12.125, Settings::moneyFormat(4)), QStringLiteral("12,125"));
        Settings::setCurrent({});
    }

    // Money inputs keep KurusHane decimals and show them in KurusFormat, even where the two differ
    // (the format is typed freely in the settings).
    void moneyInputDecimalsComeFromKurusHane_data()
    {
        QTest::addColumn<int>("hane");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("kept");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2 decimals, 2 shown") << 2 << QStringLiteral("#,##0.00") << 2 << 1234.57 << QStringLiteral("1.234,57");
        // The format works on the kept value: 1234.5678 is first rounded to 1234.57 and then shown
        // as 1.234,570. Formatting the original number would give 1.234,568.
        QTest::newRow("2 decimals, 3 shown") << 2 << QStringLiteral("#,##0.000") << 2 << 1234.57 << QStringLiteral("1.234,570");
        // Here rounding is a matter of display: the input keeps 1234.5678 and shows 1.234,57. In
        // the next row the value itself becomes 1235 and the two zeros come from the format.
        QTest::newRow("4 decimals, 2 shown") << 4 << QStringLiteral("#,##0.00") << 4 << 1234.5678 << QStringLiteral("1.234,57");
        QTest::newRow("0 decimals, 2 shown") << 0 << QStringLiteral("#,##0.00") << 0 << 1235.0 << QStringLiteral("1.235,00");
    }
    void moneyInputDecimalsComeFromKurusHane()
    {
        QFETCH(int, hane);
        QFETCH(QString, format);
        QFETCH(int, decimals);
        QFETCH(double, kept);
        QFETCH(QString, shown);
        ProgramSettings s;
        s.row.insert(QStringLiteral("KurusHane"), hane);
        s.row.insert(QStringLiteral("KurusFormat"), format);
        Settings::setCurrent(s);
        // A failing QCOMPARE returns from the method at once, so the settings are put back by a
        // guard and not by a last line.
        const auto restore = qScopeGuard([] { Settings::setCurrent({}); });
        Sample w;
        w.show();
        QCOMPARE(w.money->decimals(), decimals);
        w.money->setValue(1234.5678);
        QCOMPARE(w.money->value(), kept);
        QCOMPARE(w.money->text(), shown);
    }

    // Closing an edit window with unsaved changes asks Evet / Hayır / İptal, whichever way it is
    // closed (Kapat, Esc, the title bar).
    void unsavedChangesAskBeforeClosing_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("how"); // 0 Kapat (reject), 1 Esc, 2 the title bar's close button
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("saves");
        // The answer 0 plays no part in this row, because no question is asked.
        QTest::newRow("unchanged closes without a question") << false << 0 << int(Sample::Closes) << 0 << false << false << 0;
        QTest::newRow("Hayır closes without saving") << true << int(Dialogs::No) << int(Sample::Closes) << 0 << true << false << 0;
        QTest::newRow("İptal stays with the input") << true << int(Dialogs::Cancel) << int(Sample::Closes) << 0 << true << true << 0;
        QTest::newRow("Evet saves and closes") << true << int(Dialogs::Yes) << int(Sample::Closes) << 0 << true << false << 1;
        // A failed save must not lose the input: the button was pressed once, yet the window stays
        // open.
        QTest::newRow("Evet with a failed save stays") << true << int(Dialogs::Yes) << int(Sample::Fails) << 0 << true << true << 1;
        // This save handler marks the window clean but does not close it, so the closing that was
        // asked for has to go on by itself after the save.
        QTest::newRow("Evet saving in place closes") << true << int(Dialogs::Yes) << int(Sample::SavesInPlace) << 0 << true << false << 1;
        // Esc and the title bar are tried with İptal, because a window that is still open proves
        // that the question came before the closing.
        QTest::newRow("Esc asks") << true << int(Dialogs::Cancel) << int(Sample::Closes) << 1 << true << true << 0;
        QTest::newRow("title bar asks") << true << int(Dialogs::Cancel) << int(Sample::Closes) << 2 << true << true << 0;
    }
    void unsavedChangesAskBeforeClosing()
    {
        QFETCH(bool, change);
        QFETCH(int, answer);
        QFETCH(int, outcome);
        QFETCH(int, how);
        QFETCH(bool, asked);
        QFETCH(bool, open);
        QFETCH(int, saves);
        ScriptedDialogs dialogs;
        Sample w;
        // Values set before watchChanges() are the loaded record and count as the starting point.
        // Called earlier, it would take the loading itself for a change.
        w.first->setText(QStringLiteral("yüklenen kayıt"));
        w.money->setValue(10);
        w.watchChanges(&w, w.save);
        w.outcome = Sample::Outcome(outcome);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (change) {
            w.first->setFocus();
            // setText() leaves the cursor at the end, so the typed text is appended to the loaded
            // one, as the last check expects.
            QTest::keyClicks(w.first, QStringLiteral(" yeni"));
        }
        dialogs.answer(answer);
        if (how == 0)
            w.reject();
        else if (how == 1)
            QTest::keyClick(w.first, Qt::Key_Escape);
        else
            w.close();
        QCOMPARE(dialogs.texts(), asked ? QStringList{QStringLiteral("Kaydedilmemiş değişiklikler var. Kaydetmek istiyor musunuz?")}
                                          : QStringList());
        QCOMPARE(w.isVisible(), open);
        QCOMPARE(w.saves, saves);
        if (open)
            QCOMPARE(w.first->text(), QStringLiteral("yüklenen kayıt yeni"));
    }

    void changedBackIsNoChange()
    {
        ScriptedDialogs dialogs;
        Sample w;
        w.memo->setPlainText(QStringLiteral("not"));
        // The current values are compared with those found here, not a flag set on editing: the
        // memo back at its old text and the date empty again mean that nothing is unsaved.
        w.watchChanges(&w, w.save);
        w.show();
        w.memo->setPlainText(QStringLiteral("başka not"));
        w.date->setValue(QDate(2026, 3, 1));
        QVERIFY(w.hasUnsavedChanges());
        w.memo->setPlainText(QStringLiteral("not"));
        w.date->clearDate();
        QVERIFY(!w.hasUnsavedChanges());
        // Filter fields are no part of a record.
        w.filter->setText(QStringLiteral("ara"));
        QVERIFY(!w.hasUnsavedChanges());
        w.reject();
        QVERIFY(dialogs.texts().isEmpty());
        QVERIFY(!w.isVisible());
    }

    // An edit panel counts only while it is shown; Evet presses the panel's own save button.
    void editPanelCountsWhileShown()
    {
        ScriptedDialogs dialogs;
        Sample w;
        auto *panel = new QWidget(&w);
        auto *name = new QLineEdit(panel);
        name->setObjectName(QStringLiteral("txtPanelAdi"));
        auto *panelSave = new QPushButton(QStringLiteral("Kaydet"), panel);
        int panelSaves = 0;
        QObject::connect(panelSave, &QPushButton::clicked, &w, [&] {
            ++panelSaves;
            panel->hide(); // saved: the panel closes
        });
        w.layout()->addWidget(panel);
        w.watchChanges(panel, panelSave);
        w.show();
        name->setText(QStringLiteral("yazıldı"));
        // The typed text is still in the field, but a hidden panel has nothing to save.
        panel->hide();
        QVERIFY(!w.hasUnsavedChanges());
        panel->show();
        // Takes the present text as the new starting point. Without it the earlier typing would
        // already count as a change, and the next check would say nothing about the later one.
        w.markClean();
        name->setText(QStringLiteral("yazıldı yine"));
        QVERIFY(w.hasUnsavedChanges());
        dialogs.answer(Dialogs::Yes);
        // The panel's save handler hides the panel and does not call markClean(), so it is the
        // hiding that leaves nothing unsaved and lets the window close.
        w.reject();
        QCOMPARE(panelSaves, 1);
        QCOMPARE(w.saves, 0);
        QVERIFY(!w.isVisible());
    }
};

VK_TEST(TestBaseWindow)
#include "tst_BaseWindow.moc"
