/*
 * Brings the program from the command line to a running event loop and returns the exit code. It
 * checks for a display, creates the application object, settles the program folder and language,
 * and then tests the central database behind a splash window. A failed test leads to the
 * connection dialog, where cancelling ends the program. The main window comes last, since its
 * constructor already uses the data module and the loaded text catalogue.
 */
#include "app/StartupSequence.h"

#include <QFile>
#include <QPointer>
#include <QTimer>

#include <cstdio>

#include "admin/ui/TFrm_Connections.h"
#include "app/Application.h"
#include "app/TFrm_AsansorMain.h"
#include "reporting/ui/ReportLauncher.h"
#include "app/TFrm_Tool_Splash.h"
#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/ErrorHandler.h"
#include "frame/Session.h"
#include "frame/Startup.h"
#include "frame/platform/FileSystem.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/Action.h"
#include "frame/ui/QtDialogs.h"

int runStartupSequence(int argc, char **argv)
{
    // Must precede the Application object, because Qt aborts the process when it cannot open a
    // display. The result 2 sets this case apart from the 0 of a cancelled connection dialog.
    if (!Application::displayAvailable()) {
        std::fprintf(stderr,
                     "Vinkoral bir masaüstü programıdır ve bir ekran (X11 veya Wayland) bulamadı.\n"
                     "Vinkoral is a desktop program and found no display (X11 or Wayland): set DISPLAY, or run it\n"
                     "under a virtual display, e.g.  xvfb-run -a %s\n",
                     argc > 0 ? argv[0] : "vinkoral");
        return 2;
    }

    Application app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString folder = ProgramFolder::resolve(args);
    ProgramFolder::set(folder);
    FileSystem::ensureFolder(folder);
    Session::setArguments(args);

    // Language: the user's locale, unless language.ini chooses another.
    const LanguageChoice language = LanguageChoice::read(folder);

    app.setApplicationName(QStringLiteral("vinkoral"));
    app.setApplicationDisplayName(QStringLiteral("Vinkoral Asansör Arıza ve Bakım Takip Programı"));
    // The splash and the connection dialog can close before the main window exists, so the end of
    // the program is tied to the main window's destroyed signal below.
    app.setQuitOnLastWindowClosed(false);
    QtDialogs::install();

    QPointer<TFrm_Tool_Splash> splash;
    if (!Session::developerMode()) {
        splash = new TFrm_Tool_Splash;
        splash->show();
        splash->repaint();
        // The event loop does not run yet, so pending events are handled by hand to get the splash
        // drawn.
        app.processEvents();
    }

    auto dm = std::make_unique<TDataModul>(folder);
    Catalogue::instance().load(folder, language.language);
    app.setLayoutDirection(Catalogue::instance().rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);

    QString probeError;
    if (!Startup::probeCentral(*dm, &probeError)) {
        // The server's own reason (refused, wrong password, unknown database) follows the text.
        Dialogs::messageBox(catText(QStringLiteral("hataDb")) + QStringLiteral("\n\n") + probeError, Dialogs::Error,
                            QStringLiteral("Vinkoral - ") + catText(QStringLiteral("asansorprogrami")));
        if (splash)
            splash->makeOrdinary();
        TFrm_Connections connections;
        // Accepting the dialog continues the start without a second probe.
        if (connections.exec() != QDialog::Accepted) {
            if (splash)
                delete splash;
            return 0;
        }
    }
    if (splash)
        delete splash;

    Action::run([&] { Startup::prepareMobilSira(*dm); });

    // "Raporlar" buttons of the list windows open the report list.
    ReportLauncher::install();
    auto *main = new TFrm_AsansorMain;
    QObject::connect(main, &QObject::destroyed, &app, &QCoreApplication::quit);
    main->show();

    QFile::remove(folder + QStringLiteral("clear.vbs"));

    const int code = app.exec();
    // Releases the data module while the application object still exists.
    dm.reset();
    return code;
}
