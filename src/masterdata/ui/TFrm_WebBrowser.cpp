/*
 * Opens gateway pages either in a modal window with an embedded browser or in the desktop's
 * default browser, as decided at build time. For picking staff, handleNavigation() sees addresses
 * from two sides: GatewayPage asks it before a navigation, and urlChanged reports to it
 * afterwards. A hand-back address is queued and checked by takeHandBack(); an accepted id closes
 * the window and reaches the caller through staffId() and pickStaff().
 */
#include "masterdata/ui/TFrm_WebBrowser.h"

#include "masterdata/StaffHandBack.h"
#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/ui/Desktop.h"

#ifdef VINKORAL_WITH_WEBENGINE
#include <QCoreApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "frame/platform/ProgramFolder.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#endif

namespace WebPages {

bool embedded()
{
#ifdef VINKORAL_WITH_WEBENGINE
    return true;
#else
    return false;
#endif
}

std::optional<int> takeHandBack(const QString &address)
{
    // A refusal is reported to the user here, so the caller only has to leave things as they are
    // when no id comes back.
    const std::optional<int> id = StaffHandBack::accept(*TDataModul::instance(), address);
    if (!id)
        Dialogs::messageBox(QStringLiteral("Haritada seçilen personel bulunamadı ya da aktif değil; seçim alınmadı."),
                            Dialogs::Warning);
    return id;
}

void show(const QUrl &url, const QString &caption, QWidget *parent)
{
#ifdef VINKORAL_WITH_WEBENGINE
    if (!url.isValid() || url.isEmpty()) {
        Desktop::openAddress(url); // tells the user why nothing opens
        return;
    }
    TFrm_WebBrowser w(url, caption, false, parent);
    w.exec();
#else
    Q_UNUSED(caption);
    Q_UNUSED(parent);
    Desktop::openAddress(url);
#endif
}

int pickStaff(const QUrl &url, const QString &caption, QWidget *parent)
{
#ifdef VINKORAL_WITH_WEBENGINE
    // Tested before the window is built, so an unusable address does not open an empty browser; 0
    // tells the caller that nothing was chosen.
    if (!url.isValid() || url.isEmpty()) {
        Desktop::openAddress(url);
        return 0;
    }
    TFrm_WebBrowser w(url, caption, true, parent);
    w.exec();
    // Still 0 when the user closed the window without a choice.
    return w.staffId();
#else
    Q_UNUSED(caption);
    Q_UNUSED(parent);
    Desktop::openAddress(url);
    return 0;
#endif
}

} // namespace WebPages

#ifdef VINKORAL_WITH_WEBENGINE

namespace {

// One profile for all pages of the program, kept in P/CustomCache.
QWebEngineProfile *gatewayProfile()
{
    // Built at the first call and then shared, so cookies and cache carry over from one window to
    // the next. The application object owns it. Giving the profile a name makes it a persistent
    // one; a profile without a name keeps its data in memory.
    static QWebEngineProfile *profile = [] {
        auto *p = new QWebEngineProfile(QStringLiteral("CustomCache"), QCoreApplication::instance());
        const QString folder = ProgramFolder::path() + QStringLiteral("CustomCache");
        p->setPersistentStoragePath(folder);
        p->setCachePath(folder);
        return p;
    }();
    return profile;
}

// A page that asks its window before it follows a link, and opens links meant for a new window
// in itself.
class GatewayPage : public QWebEnginePage
{
public:
    GatewayPage(TFrm_WebBrowser *window, QObject *parent)
        : QWebEnginePage(gatewayProfile(), parent)
        , m_window(window)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        // Asked for frames inside the page as well, since isMainFrame is not looked at first.
        // Refusing here stops the hand-back address from loading.
        if (m_window->handleNavigation(url))
            return false;
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

    // The base class returns null here, with which a link meant for a new window would open
    // nothing.
    QWebEnginePage *createWindow(WebWindowType) override { return this; }

private:
    // Not owned: the window owns the view, and the view owns this page.
    TFrm_WebBrowser *m_window;
};

} // namespace

TFrm_WebBrowser::TFrm_WebBrowser(const QUrl &url, const QString &caption, bool pickStaff, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_pickStaff(pickStaff)
{
    setObjectName(QStringLiteral("Frm_WebBrowser"));
    setWindowTitle(caption);

    wbSayfa = new QWebEngineView(this);
    wbSayfa->setObjectName(QStringLiteral("wbSayfa"));
    // Must be in place before setUrl(), since the view's default page would not ask
    // handleNavigation().
    wbSayfa->setPage(new GatewayPage(this, wbSayfa));

    btnGeri = Form::button(QStringLiteral("Geri"), QStringLiteral("btnGeri"));
    btnIleri = Form::button(QStringLiteral("İleri"), QStringLiteral("btnIleri"));
    btnYenile = Form::button(QStringLiteral("Yenile"), QStringLiteral("btnYenile"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addLayout(Form::buttonRow({btnGeri, btnIleri, btnYenile}, {btnKapat}));
    root->addWidget(wbSayfa, 1);
    resize(1100, 760);

    connect(btnGeri, &QPushButton::clicked, wbSayfa, &QWebEngineView::back);
    connect(btnIleri, &QPushButton::clicked, wbSayfa, &QWebEngineView::forward);
    connect(btnYenile, &QPushButton::clicked, wbSayfa, &QWebEngineView::reload);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // Pages may also change their address without a navigation (history.pushState).
    connect(wbSayfa, &QWebEngineView::urlChanged, this, [this](const QUrl &changed) { handleNavigation(changed); });

    wbSayfa->setUrl(url);
}

// Returns true as soon as the address has the form of a hand-back, before the staff member is
// checked. A refused choice is therefore not followed either, and the window stays open for
// another one. Outside picking mode, or once an id is held, navigation goes its normal way.
bool TFrm_WebBrowser::handleNavigation(const QUrl &url)
{
    if (!m_pickStaff || m_staffId != 0)
        return false;
    const QString address = url.toString(QUrl::FullyEncoded);
    if (!StaffHandBack::isHandBack(address))
        return false;
    // After the page's own event: the check may show a message box.
    QMetaObject::invokeMethod(this, [this, address] {
        // Queued on the window, so the call lapses if the window is destroyed first. The address
        // is captured by value because the url reference does not outlive this method.
        Action::run([this, address] {
            // Several hand-backs can be queued before the first one runs; once an id is taken, the
            // later ones must not check or close again.
            if (m_staffId != 0)
                return;
            if (const std::optional<int> id = WebPages::takeHandBack(address)) {
                m_staffId = *id;
                accept();
            }
        });
    }, Qt::QueuedConnection);
    return true;
}

#endif
