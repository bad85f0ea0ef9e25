#pragma once

#include <QString>

#include <exception>

// The application-wide handler for errors that no window handled: every error is appended to the
// program's ".error.log" file and shown. A lost connection to the server is re-opened first. Only a
// reading action may be repeated quietly after that (the first four times in a run); an action that
// writes always says that nothing was saved, because it cannot know whether the server still got it.
class ErrorHandler
{
public:
    static ErrorHandler &instance();

    static constexpr int QuietReconnects = 4;

    // What the failed action was doing.
    enum class Effect { Reads, Writes };

    void handle(const std::exception &e, Effect effect = Effect::Writes);
    // Logs and shows a message.
    void handleMessage(const QString &message);

    // After a reading action lost its connection: re-opens the company connection without a word,
    // while fewer than QuietReconnects happened in this run. True when the action may run again.
    bool reconnectQuietly();

    // The main window resets the counter when it is created.
    void resetCounter() { m_connectionErrors = 0; }
    int connectionErrors() const { return m_connectionErrors; }

    // The text shown when a writing action lost its connection ("<reason>": the server's message;
    // reconnected: whether the connection is back).
    static QString notSavedText(const QString &reason, bool reconnected);

    // P + executable name + ".error.log"
    static QString logFile();

private:
    // Re-opens the company connection; the reason when that failed too.
    static QString reconnect();

    int m_connectionErrors = 0;
};
