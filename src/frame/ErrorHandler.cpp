#include "frame/ErrorHandler.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/TextHelpers.h"
#include "frame/platform/ProgramFolder.h"

ErrorHandler &ErrorHandler::instance()
{
    static ErrorHandler h;
    return h;
}

QString ErrorHandler::logFile()
{
    return ProgramFolder::path() + ProgramFolder::executableBaseName() + QStringLiteral(".error.log");
}

void ErrorHandler::handle(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const DbError *>(&e))
        handleMessage(db->message(), db->connectionLost());
    else
        handleMessage(QString::fromUtf8(e.what()), false);
}

void ErrorHandler::handleMessage(const QString &message, bool connectionLost)
{
    if (connectionLost && m_connectionErrors < SilentReconnects) {
        ++m_connectionErrors;
        if (TDataModul *dm = TDataModul::instance()) {
            try {
                dm->reconnectCompany();
            } catch (...) {
                // The next statement fails again and is counted; nothing to show now.
            }
        }
        return;
    }
    TextHelpers::appendLogLine(logFile(), message);
    Dialogs::messageBox(message, Dialogs::Error);
}
