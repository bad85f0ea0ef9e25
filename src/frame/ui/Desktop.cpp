#include "frame/ui/Desktop.h"

#include <QDesktopServices>
#include <QUrl>

#include "frame/Dialogs.h"

namespace Desktop {

void openAddress(const QString &url)
{
    if (url.trimmed().isEmpty()) {
        Dialogs::messageBox(QStringLiteral("Bu sayfanın adresi tanımlı değil. Ayarlar.ini dosyasının [Adresler] bölümünde "
                                           "tanımlanabilir."),
                            Dialogs::Information);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode)))
        Dialogs::messageBox(QStringLiteral("Adres açılamadı: ") + url, Dialogs::Warning);
}

} // namespace Desktop
