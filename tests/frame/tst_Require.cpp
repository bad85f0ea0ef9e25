/*
 * Checks the required-field rules for text, amount, choice, memo and date fields with one
 * table-driven test. Each row builds a field of its kind in a small window, wraps the matching
 * Require call in a lambda and runs it through Action::run, as a button would. A missing value has
 * to stop the action, show a single warning and put the focus on the field; a given value has to
 * pass without any message.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "frame/Dialogs.h"
#include "frame/ui/Action.h"
#include "frame/ui/Require.h"
#include "support/ScriptedDialogs.h"
#include "support/TestRegistry.h"

class TestRequire : public QObject
{
    Q_OBJECT
private:
    // Runs the check the way a button does; true when the action went on after it.
    static bool passes(const std::function<void()> &check)
    {
        // The checks return nothing, so the only sign of a failed one is that the statement after
        // it is not reached. Action::run has to end the action there without letting the failure
        // out into the test.
        bool reached = false;
        Action::run([&] {
            check();
            reached = true;
        });
        return reached;
    }

private slots:
    void fields_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ok");
        QTest::newRow("text empty") << "text" << "" << false;
        // Blanks alone count as no text. The memo row further down asks the same for line breaks.
        QTest::newRow("text blanks") << "text" << "   " << false;
        QTest::newRow("text given") << "text" << "Ali" << true;
        QTest::newRow("amount 0") << "amount" << "0" << false;
        // The smallest amount two decimals can hold is enough; only 0 counts as missing.
        QTest::newRow("amount 0.01") << "amount" << "0.01" << true;
        QTest::newRow("choice none") << "choice" << "" << false;
        QTest::newRow("choice made") << "choice" << "İstanbul" << true;
        QTest::newRow("memo empty") << "memo" << "\n \n" << false;
        QTest::newRow("memo given") << "memo" << "not" << true;
        QTest::newRow("date none") << "date" << "" << false;
        QTest::newRow("date given") << "date" << "2026-12-15" << true;
    }
    void fields()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(bool, ok);
        ScriptedDialogs dialogs;
        QDialog window;
        QWidget *field = nullptr;
        std::function<void()> check;
        if (kind == QLatin1String("text")) {
            // The window is the parent and deletes the field. The lambda copies the pointer,
            // because this local variable is gone by the time the check runs.
            auto *e = new QLineEdit(value, &window);
            field = e;
            check = [&window, e] { Require::text(&window, e, QStringLiteral("Adı giriniz!")); };
        } else if (kind == QLatin1String("amount")) {
            auto *e = new QDoubleSpinBox(&window);
            // Set before the value, since a spin box rounds what it is given to its current number
            // of decimals.
            e->setDecimals(2);
            e->setValue(value.toDouble());
            field = e;
            check = [&window, e] { Require::amount(&window, e, QStringLiteral("Adı giriniz!")); };
        } else if (kind == QLatin1String("choice")) {
            auto *c = new QComboBox(&window);
            // The blank first entry stands for "nothing chosen"; an empty value leaves the box on
            // it.
            c->addItems({QString(), QStringLiteral("İstanbul")});
            c->setCurrentText(value);
            field = c;
            check = [&window, c] { Require::choice(&window, c, QStringLiteral("Adı giriniz!")); };
        } else if (kind == QLatin1String("memo")) {
            auto *m = new QPlainTextEdit(value, &window);
            field = m;
            check = [&window, m] { Require::memo(&window, m, QStringLiteral("Adı giriniz!")); };
        } else {
            auto *d = new QDateEdit(&window);
            // A date field cannot be empty, so its minimum date, displayed as a blank, stands for
            // "no date". The minimum has to be set before it is read back below for an empty
            // value.
            d->setMinimumDate(QDate(1899, 12, 30));
            d->setSpecialValueText(QStringLiteral(" "));
            d->setDate(value.isEmpty() ? d->minimumDate() : QDate::fromString(value, Qt::ISODate));
            field = d;
            check = [&window, d] { Require::date(&window, d, QStringLiteral("Adı giriniz!")); };
        }
        field->setObjectName(QStringLiteral("field"));
        window.show();
        // The focus check at the end needs a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(passes(check), ok);
        if (ok) {
            QVERIFY(dialogs.shown.isEmpty());
        } else {
            QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Adı giriniz!")});
            // Besides the text, the message has to be a warning and not some other kind of dialog.
            QCOMPARE(dialogs.shown.first().kind, int(Dialogs::Warning));
            QVERIFY(field->hasFocus());
        }
    }
};

VK_TEST(TestRequire)
#include "tst_Require.moc"
