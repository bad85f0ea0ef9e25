#pragma once

#include <QString>
#include <QUrl>

#include <optional>

#ifdef VINKORAL_WITH_WEBENGINE
#include "frame/ui/TFrm_Inherited.h"

class QPushButton;
class QWebEngineView;
#endif

class QWidget;

// Pages of the web gateway (maps, web reports, the fixed-asset page) shown to the user: in the
// program's browser window when the program is built with the embedded browser
// (VINKORAL_WITH_WEBENGINE), otherwise in the desktop's default browser.
namespace WebPages {

// Whether this build has the embedded browser.
bool embedded();

// Shows the page in the browser window titled with the caption (modal); without the embedded
// browser the page opens in the default browser.
void show(const QUrl &url, const QString &caption, QWidget *parent = nullptr);

// Shows the nearest-staff map page and returns the staff member chosen on it, 0 when none was
// chosen. Without the embedded browser the page opens in the default browser, where it cannot
// hand anything back (0).
int pickStaff(const QUrl &url, const QString &caption, QWidget *parent = nullptr);

// What the browser window does with an address that hands back a staff member: the id when it
// names an active staff member of the company; otherwise the user is told that the choice was
// refused and no id comes back.
std::optional<int> takeHandBack(const QString &address);

} // namespace WebPages

#ifdef VINKORAL_WITH_WEBENGINE
// The program's browser window: one page of the web gateway, with back, forward and reload. Its
// data (cookies, cache) lives in the folder "CustomCache" of the program folder. In staff-picking
// mode a navigation to a hand-back address ("secilenPersonel=") is not followed: the staff id is
// checked, handed back, and the window closes.
class TFrm_WebBrowser : public TFrm_Inherited
{
    Q_OBJECT
public:
    TFrm_WebBrowser(const QUrl &url, const QString &caption, bool pickStaff, QWidget *parent = nullptr);

    QWebEngineView *wbSayfa = nullptr;
    QPushButton *btnGeri = nullptr;
    QPushButton *btnIleri = nullptr;
    QPushButton *btnYenile = nullptr;
    QPushButton *btnKapat = nullptr;

    // The staff member handed back (0: none).
    int staffId() const { return m_staffId; }

    // Handles an address the page navigates to; true when it was a hand-back (not to be followed).
    bool handleNavigation(const QUrl &url);

private:
    bool m_pickStaff;
    int m_staffId = 0;
};
#endif
