/*
 * Hands web addresses and local files to the desktop and tells the user in a message box when that
 * is refused or fails. The public functions check their argument first and then go through one
 * private open(), which uses the installed Opener or, if there is none, Qt's desktop services. The
 * Opener is a single static shared by all callers, so replacing it affects addresses and files
 * alike.
 */
#include "frame/ui/Desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

#include "frame/Dialogs.h"
#include "frame/Documents.h"

namespace Desktop {

namespace {
// Built on first use and returned by reference, so that setOpener() can replace it in place.
Opener &opener()
{
    static Opener o;
    return o;
}

bool open(const QUrl &url)
{
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
}
} // namespace

// Passing the returned value back in restores the earlier state, also when that was the empty
// function.
Opener setOpener(Opener o)
{
    Opener previous = std::move(opener());
    opener() = std::move(o);
    return previous;
}

void openAddress(const QString &url)
{
    if (url.trimmed().isEmpty()) {
        Dialogs::messageBox(QStringLiteral("Bu sayfanın adresi tanımlı değil. Ayarlar.ini dosyasının [Adresler] bölümünde "
                                           "tanımlanabilir."),
                            Dialogs::Information);
        return;
    }
    // StrictMode keeps Qt from repairing a malformed address; such text becomes an invalid QUrl.
    if (!open(QUrl(url, QUrl::StrictMode)))
        Dialogs::messageBox(QStringLiteral("Adres açılamadı: ") + url, Dialogs::Warning);
}

void openAddress(const QUrl &url)
{
    if (!url.isValid() || url.isEmpty()) {
        Dialogs::messageBox(QStringLiteral("Sayfanın adresi oluşturulamadı: ana makina adı ve sayfa bilgileri geçerli olmalıdır."),
                            Dialogs::Warning);
        return;
    }
    if (!open(url))
        Dialogs::messageBox(QStringLiteral("Adres açılamadı: ") + url.toDisplayString(), Dialogs::Warning);
}

void openFile(const QString &path)
{
    const QFileInfo info(path);
    // By its name, and by its content for a program that carries a harmless name.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchContent);
    // inherits() also follows parent types, so a more specific kind of script or program matches
    // too. One match is enough.
    const bool program = type.inherits(QStringLiteral("application/x-executable"))
                      || type.inherits(QStringLiteral("application/x-sharedlib"))
                      || type.inherits(QStringLiteral("application/x-shellscript"))
                      || type.inherits(QStringLiteral("application/x-msdownload"))
                      || type.inherits(QStringLiteral("application/x-ms-dos-executable"));
    // Stands before the test for existence, so a missing file with an executable name gets this
    // message.
    if (Documents::isExecutableKind(info.fileName()) || program) {
        Dialogs::messageBox(QStringLiteral("Çalıştırılabilir dosyalar açılmaz: ") + info.fileName(), Dialogs::Warning);
        return;
    }
    // Also false for a folder, which is therefore not opened.
    if (!info.isFile()) {
        Dialogs::messageBox(QStringLiteral("Dosya bulunamadı: ") + path, Dialogs::Warning);
        return;
    }
    if (!open(QUrl::fromLocalFile(info.absoluteFilePath())))
        Dialogs::messageBox(QStringLiteral("Dosya açılamadı: ") + path, Dialogs::Warning);
}

} // namespace Desktop
