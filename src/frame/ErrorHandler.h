#pragma once

#include <QString>

#include <exception>

// The application-wide handler for errors that no window handled. The first four lost-connection
// errors of a run re-open the company connection silently; every other error is appended to the
// program's ".error.log" file and shown.
class ErrorHandler
{
public:
    static ErrorHandler &instance();

    static constexpr int SilentReconnects = 4;

    void handle(const std::exception &e);
    void handleMessage(const QString &message, bool connectionLost);

    // The main window resets the counter when it is created.
    void resetCounter() { m_connectionErrors = 0; }
    int connectionErrors() const { return m_connectionErrors; }

    // P + executable name + ".error.log"
    static QString logFile();

private:
    int m_connectionErrors = 0;
};
