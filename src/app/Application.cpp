/*
 * Keeps exceptions from event handlers out of Qt's loop and tells whether a display can be
 * expected.
 */
#include "app/Application.h"

#include "frame/Dialogs.h"
#include "frame/ErrorHandler.h"

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        // AbortAction ends the event silently; other exceptions are reported.
        return QApplication::notify(receiver, event);
    } catch (const AbortAction &) {
    } catch (const std::exception &e) {
        ErrorHandler::instance().handle(e);
    } catch (...) {
        ErrorHandler::instance().handleMessage(QStringLiteral("Beklenmeyen hata"));
    }
    return false;
}

bool Application::displayAvailable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // A variable set to an empty string counts as missing.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}
