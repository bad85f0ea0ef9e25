#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include "frame/platform/ProgramFolder.h"
#include "support/TestRegistry.h"

namespace TestRegistry {

std::vector<Entry> &entries()
{
    static std::vector<Entry> list;
    return list;
}

bool add(const char *name, Factory f)
{
    entries().push_back({name, std::move(f)});
    return true;
}

} // namespace TestRegistry

// Runs every registered test class. Arguments: class names to run only those; anything after "--"
// is handed to Qt Test (for example -- -v2 or -- functionName).
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and keys of the tests go to a test folder, never to the user's own configuration.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("VinkoralTest"));
    // Window places and grid layouts of tests without a fixture of their own go to a folder of the
    // run, never into the folder the tests were started from.
    QTemporaryDir programFolder;
    ProgramFolder::set(programFolder.path());
    QStringList wanted;
    QStringList qtArgs{QString::fromLocal8Bit(argv[0])};
    bool passThrough = false;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (passThrough)
            qtArgs << a;
        else if (a == QLatin1String("--"))
            passThrough = true;
        else
            wanted << a;
    }
    // A modal window that a test opened by mistake would wait for input for ever: after 20 s it is
    // closed with a warning, so the test fails instead of hanging.
    QTimer watchdog;
    QPointer<QWidget> lastModal;
    int modalSeconds = 0;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal != lastModal) {
            lastModal = modal;
            modalSeconds = 0;
            return;
        }
        if (modal && ++modalSeconds >= 20) {
            qWarning("Closing the modal window %s, open for 20 s without an answer", qPrintable(modal->objectName()));
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
            modalSeconds = 0;
        }
    });
    watchdog.start(1000);

    int failedClasses = 0;
    for (const auto &entry : TestRegistry::entries()) {
        if (!wanted.isEmpty() && !wanted.contains(QLatin1String(entry.name)))
            continue;
        std::unique_ptr<QObject> test = entry.factory();
        try {
            if (QTest::qExec(test.get(), qtArgs) != 0)
                ++failedClasses;
        } catch (const std::exception &e) {
            // Qt Test reports an exception that escaped a test function and throws it on.
            std::printf("FAIL!  : %s stopped by an exception: %s\n", entry.name, e.what());
            ++failedClasses;
        }
    }
    std::printf("%d test class(es) failed\n", failedClasses);
    return failedClasses == 0 ? 0 : 1;
}
