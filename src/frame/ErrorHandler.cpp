/*
 * Sorts a failure into one of three outcomes: a Refusal is only shown as a warning, an ordinary
 * error is logged and shown, and a lost connection is re-opened before its message is built, so
 * that the text can say whether this worked. Both handle() and reconnectQuietly() rely on
 * reconnect(), where an empty text means success. Only the quiet path uses up the counter;
 * handle() leaves it alone.
 */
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

// A missing data module gives a reason like a failed attempt does, so callers need one test: empty
// or not.
QString ErrorHandler::reconnect()
{
    TDataModul *dm = TDataModul::instance();
    if (!dm)
        return QStringLiteral("veri modülü yok");
    try {
        dm->reconnectCompany();
        return QString();
    } catch (const DbError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

bool ErrorHandler::reconnectQuietly()
{
    if (m_connectionErrors >= QuietReconnects)
        return false;
    // Counted before the attempt, so a failed one uses up a turn too; the fifth call returns false
    // without touching the connection.
    ++m_connectionErrors;
    return reconnect().isEmpty();
}

QString ErrorHandler::notSavedText(const QString &reason, bool reconnected)
{
    return QStringLiteral("Kaydedilmedi: sunucu ile bağlantı koptu (%1).\n").arg(reason)
        + (reconnected ? QStringLiteral("Bağlantı yeniden kuruldu; girdiğiniz bilgiler duruyor, işlemi tekrar deneyiniz.")
                       : QStringLiteral("Sunucuya yeniden bağlanılamadı; girdiğiniz bilgiler duruyor."));
}

void ErrorHandler::handle(const std::exception &e, Effect effect)
{
    if (const auto *refusal = dynamic_cast<const Refusal *>(&e)) {
        Dialogs::messageBox(refusal->text(), Dialogs::Warning);
        return;
    }
    const auto *db = dynamic_cast<const DbError *>(&e);
    if (!db) {
        handleMessage(QString::fromUtf8(e.what()));
        return;
    }
    if (!db->connectionLost()) {
        handleMessage(QStringLiteral("Hata : ") + db->message());
        return;
    }
    const QString failed = reconnect();
    // The effect matters only here, after a lost connection.
    if (effect == Effect::Writes) {
        handleMessage(notSavedText(db->message(), failed.isEmpty()));
        return;
    }
    handleMessage(QStringLiteral("Sunucu ile bağlantı koptu: ") + db->message()
                  + (failed.isEmpty() ? QString() : QStringLiteral("\nSunucuya yeniden bağlanılamadı: ") + failed));
}

void ErrorHandler::handleMessage(const QString &message)
{
    TextHelpers::appendLogLine(logFile(), message);
    Dialogs::messageBox(message, Dialogs::Error);
}
