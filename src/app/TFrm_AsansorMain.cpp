#include "app/TFrm_AsansorMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/SchemaUpgrade.h"
#include "admin/ui/TFrm_Connections.h"
#include "admin/ui/TFrm_Tool_FirmaBilgisi.h"
#include "app/TFrm_Tool_Splash.h"
#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/ErrorHandler.h"
#include "frame/SchemaHelpers.h"
#include "frame/Session.h"
#include "frame/ui/Action.h"
#include "frame/ui/TFrm_Tool_Giris.h"

namespace {
TFrm_AsansorMain *g_main = nullptr;
const char *kDevelopmentDatabase = "vinkoral_gelistirme";
const char *kDevelopmentCaption = "Geliştirme Şirketi";
} // namespace

TFrm_AsansorMain::TFrm_AsansorMain(QWidget *parent)
    : QMainWindow(parent)
{
    g_main = this;
    setObjectName(QStringLiteral("Frm_AsansorMain"));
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
    progressBar1->setRange(0, 6);
    progressBar1->setTextVisible(false);
    pl->addWidget(lblProgress);
    pl->addWidget(progressBar1);
    pnlProgress->hide();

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

    resize(1200, 760);
    TimerGiris = new QTimer(this);
    TimerGiris->setObjectName(QStringLiteral("TimerGiris"));
    TimerGiris->setSingleShot(true);
    TimerGiris->setInterval(500);
    connect(TimerGiris, &QTimer::timeout, this, [this] { Action::run([this] { onTimerGiris(); }); });
    TimerGiris->start();
}

TFrm_AsansorMain::~TFrm_AsansorMain()
{
    if (g_main == this)
        g_main = nullptr;
}

TFrm_AsansorMain *TFrm_AsansorMain::instance() { return g_main; }

QMenu *TFrm_AsansorMain::addTopMenu(const QString &caption, const QString &name)
{
    auto *menu = new QMenu(caption, this);
    menu->setObjectName(name);
    auto *button = new QToolButton(AsansorMenu);
    button->setObjectName(name + QStringLiteral("Button"));
    button->setText(caption.trimmed().remove(u'&'));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    AsansorMenu->addWidget(button);
    return menu;
}

QAction *TFrm_AsansorMain::addItem(QMenu *menu, const QString &caption, const QString &name)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

void TFrm_AsansorMain::buildMenu()
{
    QMenu *settings = addTopMenu(QStringLiteral("  Ayarlar  "), QStringLiteral("mnAyarlar"));
    QAction *connections = addItem(settings, QStringLiteral("Ana Makina Ayarları"), QStringLiteral("mmAnaMakinaAyarlari"));
    connect(connections, &QAction::triggered, this, [this] {
        Action::run([this] {
            TFrm_Connections w(this);
            if (w.exec() == QDialog::Accepted)
                fillStatusBar();
        });
    });

    QAction *firm = addItem(settings, QStringLiteral("Firma Bilgileri"), QStringLiteral("mmFirmaBilgisi"));
    connect(firm, &QAction::triggered, this, [this] {
        Action::run([this] {
            TFrm_Tool_FirmaBilgisi w(this);
            w.exec();
        });
    });

    QMenu *tools = addTopMenu(QStringLiteral("  Araçlar  "), QStringLiteral("mnAraclar"));
    QAction *switchCompany = addItem(tools, QStringLiteral("Şirket Değiştirme"), QStringLiteral("mmSirketDegistirme"));
    connect(switchCompany, &QAction::triggered, this, [this] { Action::run([this] { runLogin(true); }); });

    QMenu *about = addTopMenu(QStringLiteral(" &Hakkında "), QStringLiteral("mnHakkinda"));
    QAction *aboutItem = addItem(about, QStringLiteral("Hakkında"), QStringLiteral("mmHakkinda"));
    connect(aboutItem, &QAction::triggered, this, [this] {
        auto *splash = new TFrm_Tool_Splash(this, true);
        splash->exec();
    });

    QMenu *exitMenu = addTopMenu(QStringLiteral(" Çı&kış "), QStringLiteral("mnCikis"));
    QAction *exitItem = addItem(exitMenu, QStringLiteral("Çıkış"), QStringLiteral("mmCikis"));
    auto *exitShortcut = new QAction(this);
    exitShortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    exitShortcut->setShortcutContext(Qt::WindowShortcut);
    addAction(exitShortcut);
    connect(exitItem, &QAction::triggered, this, &QWidget::close);
    connect(exitShortcut, &QAction::triggered, this, &QWidget::close);
}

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
    static const char *keys[] = {"", "BilgiProgramAyarYukle", "BilgiProgramVeriYedek", "BilgiProgramInternetKontrol",
                                 "BilgiProgramVeriGuncelle", "BilgiProgramKullaniciYetki", "BilgiProgramDoviz"};
    lblProgress->setText(step >= 1 && step <= 6 ? catText(QLatin1String(keys[step])) : QString());
    progressBar1->setValue(qBound(0, step, 6));
    pnlProgress->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrm_AsansorMain::centreProgress()
{
    if (QWidget *work = centralWidget())
        pnlProgress->move((work->width() - pnlProgress->width()) / 2, (work->height() - pnlProgress->height()) / 2);
}

void TFrm_AsansorMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (pnlProgress && pnlProgress->isVisible())
        centreProgress();
}

void TFrm_AsansorMain::fillStatusBar()
{
    const Session::Login &l = Session::login();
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
    if (Session::developerMode()) {
        developerStart();
        return;
    }
    runLogin(false);
}

bool TFrm_AsansorMain::runLogin(bool switchMode)
{
    TFrm_Tool_Giris login(this);
    if (login.exec() != QDialog::Accepted) {
        if (!switchMode) {
            // Cancelled at start: the program ends without a further question.
            m_confirmExit = false;
            close();
            QCoreApplication::exit(0);
        }
        return false;
    }
    startOfWork(switchMode);
    return true;
}

void TFrm_AsansorMain::startOfWork(bool switchMode)
{
    Q_UNUSED(switchMode);
    TDataModul &dm = *TDataModul::instance();
    if (!Session::developerMode()) {
        progress(4);
        switch (SchemaUpgrade::checkAndUpgrade(dm, Session::programVersion())) {
        case SchemaUpgrade::Check::TooOld:
            Dialogs::messageBox(catText(QStringLiteral("UyariMySQLEski")), Dialogs::Warning);
            break;
        case SchemaUpgrade::Check::Current:
        case SchemaUpgrade::Check::Stored:
        case SchemaUpgrade::Check::NeedsUpgrade:
            break;
        }
    }
    fillStatusBar();
    dm.runStatement(QStringLiteral("CALL `cari_tesis_sayi_guncelle`(0)"), false);
    if (!Session::developerMode())
        showMaximized();
    progress(-1);
}

void TFrm_AsansorMain::developerStart()
{
    TDataModul *dm = TDataModul::instance();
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
    fillStatusBar();
}

void TFrm_AsansorMain::closeEvent(QCloseEvent *event)
{
    if (m_confirmExit && Dialogs::messageBox(catText(QStringLiteral("OnayCikis")), Dialogs::Question) != Dialogs::Yes) {
        event->ignore();
        return;
    }
    if (TDataModul *dm = TDataModul::instance())
        dm->disconnectAll();
    event->accept();
}
