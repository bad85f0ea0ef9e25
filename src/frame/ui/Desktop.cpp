#include "frame/ui/Desktop.h"

#include <QDesktopServices>
#include <QUrl>

#include "frame/Dialogs.h"

namespace Desktop {

namespace {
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

} // namespace Desktop
