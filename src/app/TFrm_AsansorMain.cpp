/*
 * Runs the main window: it builds the tool-bar menus and status bar, logs the user in and then
 * prepares the session. The constructor only starts a short timer; when it fires, the login dialog
 * opens, or developer mode sets up a fixed session instead. An accepted login leads to
 * startOfWork, which loads settings and rights in numbered steps shown on a progress panel. Menu
 * clicks go by item name either to a catalogued window or to a special action. Closing asks the
 * user, then the open business windows, and disconnects the database last.
 */
#include "app/TFrm_AsansorMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/ConnectionSettings.h"
#include "admin/SchemaUpgrade.h"
#include "frame/WebGateway.h"
#include "app/ProgramWindows.h"
#include "masterdata/ui/TFrm_WebBrowser.h"
#include "app/MainMenu.h"
#include "app/TFrm_Tool_Splash.h"
#include "finance/ExchangeRates.h"
#include "frame/ui/WindowCatalog.h"
#include "frame/Catalogue.h"
#include "frame/CodeSignature.h"
#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/ErrorHandler.h"
#include "frame/ProgramAddresses.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "frame/SchemaHelpers.h"
#include "frame/Session.h"
#include "frame/platform/Network.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/Action.h"
#include "frame/ui/Desktop.h"
#include "frame/ui/StatusMessage.h"
#include "frame/ui/WindowHost.h"
#include "frame/ui/Windows.h"
#include "frame/ui/TFrm_Tool_Giris.h"

namespace {
// Set by the constructor and handed out by instance(); null before the first window and after the
// current one is destroyed.
TFrm_AsansorMain *g_main = nullptr;
// Used by developerStart alone. The caption holds non-ASCII letters and is therefore read as
// UTF-8, while the database name is plain Latin-1.
const char *kDevelopmentDatabase = "vinkoral_gelistirme";
const char *kDevelopmentCaption = "Geliştirme Şirketi";
} // namespace

// Leaves the window complete but without a login: the status panels stay empty until fillStatusBar
// runs after the login.
TFrm_AsansorMain::TFrm_AsansorMain(QWidget *parent)
    : QMainWindow(parent)
{
    g_main = this;
    ProgramWindows::install();
    setObjectName(QStringLiteral("Frm_AsansorMain"));
    // Closing thus destroys the window, and runStartupSequence quits the application on that
    // destroyed signal. The window must therefore be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Catalogue::instance().rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);

    if (TDataModul *dm = TDataModul::instance())
        SchemaHelpers::addSettingsColumns(*dm);
    ErrorHandler::instance().resetCounter();
    Dialogs::setCaption(QStringLiteral("Vin-Koral"));
    setWindowTitle(QStringLiteral("Vinkoral - ") + catFormat(QStringLiteral("VinkoralBaslik"), {Session::programVersion()}));

    AsansorMenu = new QToolBar(this);
    AsansorMenu->setObjectName(QStringLiteral("AsansorMenu"));
    AsansorMenu->setMovable(false);
    AsansorMenu->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addToolBar(Qt::TopToolBarArea, AsansorMenu);
    buildMenu();

    auto *work = new QWidget(this);
    work->setObjectName(QStringLiteral("pnlWork"));
    work->setAutoFillBackground(true);
    QPalette pal = work->palette();
    pal.setColor(QPalette::Window, QColor(0xE7, 0xEA, 0xEF));
    work->setPalette(pal);
    setCentralWidget(work);

    // Belongs to no layout, so it floats over the work area at the place centreProgress gives it.
    pnlProgress = new QWidget(work);
    pnlProgress->setObjectName(QStringLiteral("pnlProgress"));
    pnlProgress->setFixedSize(420, 90);
    pnlProgress->setAutoFillBackground(true);
    pnlProgress->setStyleSheet(QStringLiteral("#pnlProgress { background: white; border: 1px solid #8A99B8; }"));
    auto *pl = new QVBoxLayout(pnlProgress);
    lblProgress = new QLabel(pnlProgress);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setAlignment(Qt::AlignCenter);
    progressBar1 = new QProgressBar(pnlProgress);
    progressBar1->setObjectName(QStringLiteral("progressBar1"));
    // The upper end matches the highest step number that startOfWork passes to progress.
    progressBar1->setRange(0, 6);
    progressBar1->setTextVisible(false);
    pl->addWidget(lblProgress);
    pl->addWidget(progressBar1);
    pnlProgress->hide();

    // Minimum widths of the six panels. The last one also gets stretch 1 and takes the remaining
    // width; fillStatusBar and the message sink address the panels by these positions.
    const int widths[] = {150, 150, 150, 200, 200, 175};
    for (int i = 0; i < 6; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        panel->setMinimumWidth(widths[i]);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(panel, i == 5 ? 1 : 0);
        statusPanels << panel;
    }
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->setSizeGripEnabled(true);
    // Short confirmations of the windows ("Firma bilgileri kaydedildi.") stand in the last panel
    // for a few seconds.
    StatusMessage::setSink([panel = statusPanels[5]](const QString &text) {
        panel->setText(text);
        // The comparison keeps an older timer from wiping a newer message: with A at 0 s and B at
        // 4 s, the timer of A finds B at 6 s and leaves it, and B goes at 10 s. The same text sent
        // twice is cleared by the first timer. Passing the panel as context drops the timer if the
        // panel is destroyed.
        QTimer::singleShot(6000, panel, [panel, text] {
            if (panel->text() == text)
                panel->clear();
        });
    });

    resize(1200, 760);
    TimerGiris = new QTimer(this);
    TimerGiris->setObjectName(QStringLiteral("TimerGiris"));
    TimerGiris->setSingleShot(true);
    // The timer can fire only once events are processed, so the window is shown before the login
    // dialog opens over it.
    TimerGiris->setInterval(500);
    connect(TimerGiris, &QTimer::timeout, this, [this] { Action::run([this] { onTimerGiris(); }); });
    TimerGiris->start();
}

TFrm_AsansorMain::~TFrm_AsansorMain()
{
    // The sink holds a bare pointer to a status panel that dies with this window, so it is removed
    // here. If a newer window has taken over g_main, its pointer and sink are left in place.
    if (g_main == this) {
        g_main = nullptr;
        StatusMessage::setSink({});
    }
}

TFrm_AsansorMain *TFrm_AsansorMain::instance() { return g_main; }

namespace {
// A tool-bar picture: the menu's symbol, white on a rounded square of its colour.
QIcon menuIcon(QChar glyph, unsigned rgb)
{
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The OR fills the alpha byte, so 0x336699 becomes 0xFF336699, an opaque colour.
    p.setBrush(QColor(QRgb(0xFF000000 | rgb)));
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 12, 12);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(36);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The text box is centred at height 2 + 58 / 2 = 31, one pixel above the centre of the square
    // at 4 + 56 / 2 = 32.
    p.drawText(QRectF(4, 2, 56, 58), Qt::AlignCenter, QString(glyph));
    return QIcon(pm);
}
} // namespace

// Adds one menu as a button on the tool bar, so AsansorMenu must exist first. The window owns the
// menu; the button only refers to it and opens it on a single click.
QMenu *TFrm_AsansorMain::addTopMenu(const QString &caption, const QString &name, bool hidden, QChar glyph, unsigned color)
{
    auto *menu = new QMenu(caption, this);
    menu->setObjectName(name);
    auto *button = new QToolButton(AsansorMenu);
    button->setObjectName(name + QStringLiteral("Button"));
    // Drops outer blanks and the mnemonic marks for the button, so " &Cari " reads "Cari"; the
    // menu keeps the caption as given.
    button->setText(caption.trimmed().remove(u'&'));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(menuIcon(glyph, color));
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    // A tool bar governs the visibility of an embedded widget through the action returned here, so
    // hiding is done on the action and not on the button.
    QAction *holder = AsansorMenu->addWidget(button);
    holder->setVisible(!hidden);
    return menu;
}

// Builds the menus from the MainMenu tables in two passes: first the top menus, then the items,
// which look up their menu by name. Items with a window class go to openMenuWindow, the others to
// specialAction.
void TFrm_AsansorMain::buildMenu()
{
    QHash<QString, QMenu *> menus;
    for (const MainMenu::TopMenu &top : MainMenu::topMenus())
        menus.insert(top.name, addTopMenu(top.caption, top.name, top.hidden, top.glyph, top.color));
    QHash<QString, QMenu *> submenus;
    // The names that specialAction handles. An item without a window class that is absent here
    // stays greyed, so a new special action needs an entry in both places.
    static const QStringList specials{QStringLiteral("mmSirketDegistirme"), QStringLiteral("mmUzaktanDestek"),
                                      QStringLiteral("mmHakkinda"), QStringLiteral("mmVersiyonBilgilsi"),
                                      QStringLiteral("mmCikis"), QStringLiteral("SatYnetimi2"),
                                      QStringLiteral("mmPersonelDemirbas")};
    for (const MainMenu::Item &item : MainMenu::items()) {
        // Each item must name an existing top menu: value() gives null for an unknown name, and
        // the pointer is used without a check.
        QMenu *menu = menus.value(item.menu);
        if (!item.submenu.isEmpty()) {
            // The key joins menu and submenu, so equal submenu captions under two top menus stay
            // separate. The submenu is created by its first item, which also fixes its position.
            const QString key = item.menu + u'/' + item.submenu;
            if (!submenus.contains(key))
                submenus.insert(key, menu->addMenu(item.submenu));
            menu = submenus.value(key);
        }
        QAction *a = menu->addAction(item.caption);
        a->setObjectName(item.name);
        a->setVisible(!item.hidden);
        m_items.insert(item.name, a);
        // The handlers keep a copy of the name instead of a reference to the item; openMenuWindow
        // finds the item again on each click.
        const QString name = item.name;
        if (!item.window.isEmpty()) {
            // Shown but greyed until its window exists.
            a->setEnabled(WindowCatalog::find(item.window) != nullptr);
            connect(a, &QAction::triggered, this, [this, name] { Action::run([this, name] { openMenuWindow(name); }); });
        } else {
            a->setEnabled(specials.contains(name));
            connect(a, &QAction::triggered, this, [this, name] { Action::run([this, name] { specialAction(name); }); });
        }
    }
    if (QAction *exit = m_items.value(QStringLiteral("mmCikis"))) {
        exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
        exit->setShortcutContext(Qt::ApplicationShortcut);
        addAction(exit);
    }
    auto *help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(help);
    connect(help, &QAction::triggered, this, [] { Action::run([] { Desktop::openAddress(ProgramAddresses::helpSite()); }); });
    // Takes the same path as a menu click, so the rights check of openMenuWindow applies to the
    // shortcut too.
    auto *mainMachine = new QAction(this);
    mainMachine->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12));
    addAction(mainMachine);
    connect(mainMachine, &QAction::triggered, this, [this] { Action::run([this] { openMenuWindow(QStringLiteral("mmAnaMakinaAyarlari")); }); });
}

// Opens the window of the first menu item with this name. An unknown name or a class without a
// catalogue entry ends without a message.
void TFrm_AsansorMain::openMenuWindow(const QString &name)
{
    for (const MainMenu::Item &item : MainMenu::items()) {
        if (item.name != name)
            continue;
        // A screen value of zero means that no right is asked for.
        if (item.screen && !Rights::check(item.screen, item.kind))
            return;
        const WindowCatalog::Factory *factory = WindowCatalog::find(item.window);
        if (!factory)
            return;
        const QVariant argument = item.argument;
        // Factory pointer and argument are captured by value, so the function does not depend on
        // the loop's item.
        WindowHost::open(item.window, [factory, argument](QWidget *parent) { return (*factory)(parent, argument); },
                         item.modal, this);
        if (item.window == QLatin1String("TFrm_Connections")) {
            // Saved settings end the login (ConnectionSettings::save): the user logs in again.
            if (!ConnectionSettings::loggedIn() && !runLogin(false))
                return;
            // The host panel is refreshed even when the login still stands, as the settings may
            // have changed.
            fillStatusBar();
        }
        return;
    }
}

// Handles the menu items that have no window class. A name that matches no branch does nothing.
void TFrm_AsansorMain::specialAction(const QString &name)
{
    if (name == QLatin1String("mmSirketDegistirme")) {
        runLogin(true);
    } else if (name == QLatin1String("mmUzaktanDestek")) {
        remoteSupport();
    } else if (name == QLatin1String("mmHakkinda")) {
        auto *splash = new TFrm_Tool_Splash(this, true);
        splash->exec();
    } else if (name == QLatin1String("mmVersiyonBilgilsi")) {
        const QString site = ProgramAddresses::productSite();
        if (site.isEmpty()) {
            Dialogs::messageBox(QStringLiteral("Ürün sitesinin adresi ayarlanmamış: Ayarlar.ini dosyasının [Adresler] "
                                               "bölümüne UrunSitesi= satırı ile girilir."),
                                Dialogs::Warning);
            return;
        }
        Desktop::openAddress(site + QStringLiteral("/tamamlananlar"));
    } else if (name == QLatin1String("mmCikis")) {
        close();
    } else if (name == QLatin1String("SatYnetimi2") || name == QLatin1String("mmPersonelDemirbas")) {
        const WebGateway gateway;
        // A filled result carries the reason and stops both web entries; an empty one lets them go
        // on. Their addresses are built from the current login, so they follow a change of
        // company.
        if (const std::optional<QString> why = gateway.unreachable()) {
            Dialogs::messageBox(*why, Dialogs::Warning);
            return;
        }
        if (name == QLatin1String("SatYnetimi2"))
            Desktop::openAddress(gateway.salesManagement(Session::login().companyDb, Session::login().userId));
        else
            WebPages::show(gateway.fixedAssets(Session::login().companyDb), QStringLiteral("Personel Demirbaş Takibi"), this);
    }
}

// Prefers a support tool in the program folder and offers the web address only if no such file
// exists. A tool that fails its signature check ends the call with the reason, without falling
// back to the address.
void TFrm_AsansorMain::remoteSupport()
{
    if (!Network::internetAvailable()) {
        Dialogs::messageBox(catText(QStringLiteral("UyariBaglantiYok")), Dialogs::Warning);
        return;
    }
#ifdef Q_OS_WIN
    const QString tool = ProgramFolder::path() + QStringLiteral("destek.exe");
#else
    const QString tool = ProgramFolder::path() + QStringLiteral("destek");
#endif
    if (QFileInfo::exists(tool)) {
        // Only a tool whose signature checks out against the installation's key is run.
        if (const std::optional<QString> why = CodeSignature::verifyProgram(tool)) {
            Dialogs::messageBox(QStringLiteral("Uzaktan destek programı çalıştırılmadı: ") + *why, Dialogs::Error);
            return;
        }
        // Once the file is removed, the next call reaches the question below instead.
        if (!QProcess::startDetached(tool, {}, ProgramFolder::path()))
            QFile::remove(tool); // a tool that does not start is fetched again next time
        return;
    }
    if (Dialogs::messageBox(catText(QStringLiteral("OnayAmmy")), Dialogs::Question) == Dialogs::Yes)
        Desktop::openAddress(ProgramAddresses::remoteSupport());
}

// Shows the state of a numbered step; a negative number hides the panel. Step 4 shows the text
// "BilgiProgramVeriGuncelle" and fills four sixths of the bar. Numbers outside 1 to 6 give an
// empty text, and the bar is held within its range, so 7 shows as 6.
void TFrm_AsansorMain::progress(int step)
{
    if (step < 0) {
        pnlProgress->hide();
        return;
    }
    if (!pnlProgress->isVisible()) {
        progressBar1->setValue(0);
        centreProgress();
        pnlProgress->show();
        pnlProgress->raise();
    }
    // The empty first entry lets the step number serve directly as the index.
    static const char *keys[] = {"", "BilgiProgramAyarYukle", "BilgiProgramVeriYedek", "BilgiProgramInternetKontrol",
                                 "BilgiProgramVeriGuncelle", "BilgiProgramKullaniciYetki", "BilgiProgramDoviz"};
    lblProgress->setText(step >= 1 && step <= 6 ? catText(QLatin1String(keys[step])) : QString());
    progressBar1->setValue(qBound(0, step, 6));
    // The steps run on the user interface thread, so the panel must be painted before the work
    // blocks it. Leaving out user input keeps a click from starting another action halfway through
    // the loading.
    pnlProgress->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Works on the central widget, without tool bar and status bar: in an area of 1200 by 600 the
// panel of 420 by 90 goes to 390, 255.
void TFrm_AsansorMain::centreProgress()
{
    if (QWidget *work = centralWidget())
        pnlProgress->move((work->width() - pnlProgress->width()) / 2, (work->height() - pnlProgress->height()) / 2);
}

void TFrm_AsansorMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A hidden panel needs no move, because progress centres it whenever it shows it again.
    if (pnlProgress && pnlProgress->isVisible())
        centreProgress();
}

void TFrm_AsansorMain::fillStatusBar()
{
    const Session::Login &l = Session::login();
    // Takes the host from the live connection, and from the stored session settings when there is
    // no data module.
    const QString host = TDataModul::instance() ? TDataModul::instance()->connAsansor().hostName() : Session::connection().host;
    statusPanels[0]->setText(catFormat(QStringLiteral("BilgiSBarVersiyon"), {Session::programVersion()}));
    statusPanels[1]->setText(catFormat(QStringLiteral("BilgiSBarAnaMakina"), {host}));
    statusPanels[2]->setText(catFormat(QStringLiteral("BilgiSBarYil"), {l.year}));
    statusPanels[3]->setText(catFormat(QStringLiteral("BilgiSBarSirket"), {l.companyCaption}));
    statusPanels[4]->setText(catFormat(QStringLiteral("BilgiSBarKullanici"), {l.userName}));
    statusPanels[5]->clear();
}

void TFrm_AsansorMain::onTimerGiris()
{
    TimerGiris->stop();
    // Developer mode skips startOfWork as well as the dialog, so it has no version check, no
    // exchange rates and no progress panel.
    if (Session::developerMode()) {
        developerStart();
        return;
    }
    runLogin(false);
}

// Returns true once the login was accepted and startOfWork has run. With switchMode set,
// cancelling keeps the present session as long as a login still stands; in the other cases
// cancelling ends the program.
bool TFrm_AsansorMain::runLogin(bool switchMode)
{
    TFrm_Tool_Giris login(this);
    if (login.exec() != QDialog::Accepted) {
        if (!switchMode || !ConnectionSettings::loggedIn()) {
            // Cancelled at start, or after saved connection settings ended the login: the program
            // ends without a further question.
            m_confirmExit = false;
            close();
            // The window's deletion is deferred to the event loop; this ends the loop with code 0
            // without waiting for the destroyed signal.
            QCoreApplication::exit(0);
        }
        return false;
    }
    startOfWork(switchMode);
    return true;
}

// Prepares the session after a login, in an order that matters: the settings come first because
// the exchange rate step reads a flag from them. The numbers select the texts of progress; 2 and 3
// are not used, so the bar jumps from 1 to 4.
void TFrm_AsansorMain::startOfWork(bool switchMode)
{
    Q_UNUSED(switchMode);
    TDataModul &dm = *TDataModul::instance();
    // Each step says itself when it failed; the steps after it still run.
    const auto step = [this](int number, const QString &failure, const std::function<void()> &fn) {
        // An AbortAction ends its step silently. A database or standard exception is reported with
        // the step's failure text in front, and control then returns to the next step.
        progress(number);
        try {
            fn();
        } catch (const AbortAction &) {
        } catch (const DbError &e) {
            ErrorHandler::instance().handleMessage(failure + e.message());
        } catch (const std::exception &e) {
            ErrorHandler::instance().handleMessage(failure + QString::fromUtf8(e.what()));
        }
    };
    step(1, QStringLiteral("Program ayarları yüklenemedi: "), [&] {
        QString why;
        // Loading can fail in two ways: a false result with a reason is shown here, while an
        // exception goes to the handlers of step.
        if (!Settings::load(dm, &why))
            Dialogs::messageBox(QStringLiteral("Program ayarları yüklenemedi: ") + why, Dialogs::Warning);
    });
    if (!Session::developerMode())
        step(4, QString(), [&] { checkDatabaseVersion(dm); });
    // The login data is already known, so company and user appear even if loading the rights fails
    // afterwards.
    fillStatusBar();
    step(5, QStringLiteral("Kullanıcı yetkileri yüklenemedi; hiçbir ekran için yetkiniz yok: "),
         [&] { Rights::load(dm, Session::login().userId); });
    // The day's exchange rates, silently: a failure leaves the rates as they are and is not shown.
    step(6, QString(), [&] {
        if (!Settings::current().flag(QStringLiteral("DovizKurDurum")))
            return;
        // The inner handler catches database errors before those of step can report them. Other
        // standard exceptions still reach step.
        try {
            if (!ExchangeRates::todayNeedsRates(dm))
                return;
            ExchangeRates::Options options;
            options.timeoutMs = 10000;
            ExchangeRates::downloadToday(dm, options);
        } catch (const DbError &) {
        }
    });
    dm.runStatement(QStringLiteral("CALL `cari_tesis_sayi_guncelle`(0)"), false);
    if (!Session::developerMode())
        showMaximized();
    progress(-1);
}

// Compares the company database with the program version and warns where they do not fit. No
// outcome blocks the login: after the message the start of work goes on. Database errors are
// caught here, so they appear as a warning with their own text and not through the handler of
// step.
void TFrm_AsansorMain::checkDatabaseVersion(TDataModul &dm)
{
    try {
        switch (SchemaUpgrade::checkAndUpgrade(dm, Session::programVersion())) {
        case SchemaUpgrade::Check::TooOld:
            Dialogs::messageBox(catText(QStringLiteral("UyariMySQLEski")), Dialogs::Warning);
            break;
        case SchemaUpgrade::Check::NeedsUpgrade:
            // Left as it is: storing the new version would skip the upgrade for good.
            Dialogs::messageBox(catFormat(QStringLiteral("HataMySQLGuncelle"),
                                          {QStringLiteral("Şirket veritabanının sürümü (%1) bu programın yapamadığı "
                                                          "güncelleme adımları gerektiriyor; veritabanı güncellenmedi.")
                                               .arg(SchemaUpgrade::recordedVersion(dm))}),
                                Dialogs::Warning);
            break;
        case SchemaUpgrade::Check::Current:
        case SchemaUpgrade::Check::Stored:
            break;
        }
    } catch (const DbError &e) {
        Dialogs::messageBox(catFormat(QStringLiteral("HataMySQLGuncelle"), {e.message()}), Dialogs::Warning);
    }
}

// Sets up a fixed session on the local machine in place of the login dialog. The connection is
// configured before switchCompany uses it, and the login is stored before fillStatusBar reads it.
void TFrm_AsansorMain::developerStart()
{
    TDataModul *dm = TDataModul::instance();
    // Works on a copy, so the fields not changed below keep their values when configure takes the
    // settings back.
    DbSettings s = dm->settings();
    s.host = QStringLiteral("localhost");
    s.password.clear();
    dm->configure(s);
    Session::Login l;
    l.companyDb = QString::fromLatin1(kDevelopmentDatabase);
    l.companyCaption = QString::fromUtf8(kDevelopmentCaption);
    l.year = 2020;
    l.userId = 1;
    l.userName = QStringLiteral("admin");
    Session::setLogin(l);
    dm->switchCompany(l.companyDb);
    // The number must match the userId of the login set above.
    Rights::load(*dm, 1);
    fillStatusBar();
    Settings::load(*dm);
}

// Asks in two stages, and a refusal in either ignores the event, which keeps the window alive
// despite its delete-on-close attribute. runLogin clears m_confirmExit to leave out the first
// question.
void TFrm_AsansorMain::closeEvent(QCloseEvent *event)
{
    if (m_confirmExit && Dialogs::messageBox(catText(QStringLiteral("OnayCikis")), Dialogs::Question) != Dialogs::Yes) {
        event->ignore();
        return;
    }
    // An edit window with unsaved changes asks first; kept open there, the program goes on.
    if (!Windows::closeAll(Windows::openBusinessWindows())) {
        event->ignore();
        return;
    }
    // Comes after the business windows have closed, since saving their changes may still need the
    // connection.
    if (TDataModul *dm = TDataModul::instance())
        dm->disconnectAll();
    event->accept();
}
