#pragma once

#include <QApplication>

// The application object. Its notify() is the last net under every event handler: an exception
// that escaped a window's own action wrapper reaches the application-wide error handler instead of
// unwinding through Qt's event loop.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // True when a window system is reachable (or Qt was told which platform to use).
    static bool displayAvailable();
};
