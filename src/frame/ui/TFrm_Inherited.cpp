#include "frame/ui/TFrm_Inherited.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include "frame/Catalogue.h"
#include "frame/Dialogs.h"
#include "frame/IniFile.h"
#include "frame/ProgramAddresses.h"
#include "frame/Session.h"
#include "frame/Settings.h"
#include "frame/WindowPlacement.h"
#include "frame/platform/FileSystem.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/Action.h"
#include "frame/ui/Desktop.h"
#include "frame/ui/Editors.h"

namespace {

const char kStyle[] = R"(
QLineEdit, QAbstractSpinBox, QPlainTextEdit, QTextEdit { background: white; }
QLineEdit:focus, QAbstractSpinBox:focus, QPlainTextEdit:focus, QTextEdit:focus { background: #9DE7FF; }
QLineEdit:disabled, QAbstractSpinBox:disabled, QPlainTextEdit:disabled, QTextEdit:disabled {
    background: #F8F8F8; color: #7D7D7D; }
QPushButton { border: 1px solid #000080; border-radius: 3px; padding: 4px 12px; min-height: 18px; color: #000080;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #C0C0C0); }
QPushButton:hover { color: #0000FF; border-color: #0000FF; }
QPushButton:pressed { background: #C0C0C0; }
QPushButton:focus { border: 2px solid #000080; }
QPushButton:disabled { color: #7D7D7D; border-color: #C0C0C0; }
)";

int tagOf(const QObject *o)
{
    const QVariant v = o->property("tag");
    return v.isValid() ? v.toInt() : 0;
}

// Keys reach a window before its controls: one filter for the whole application hands them to the
// business window that holds the focused control.
class KeyFilter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (auto *window = qobject_cast<TFrm_Inherited *>(w->window()))
            return window->handleKey(w, static_cast<QKeyEvent *>(event));
        return false;
    }
};

// What the window manager adds around a window's inside (title bar, borders); zero until the window
// is on the screen. The last margins seen stand in for a window not shown yet.
QMargins frameMarginsOf(const QWidget *w)
{
    const QRect outer = w->frameGeometry();
    const QRect inner = w->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

QMargins &knownFrameMargins()
{
    static QMargins margins;
    return margins;
}

void installKeyFilter()
{
    static KeyFilter *filter = nullptr;
    if (!filter && qApp) {
        filter = new KeyFilter;
        qApp->installEventFilter(filter);
    }
}

} // namespace

TFrm_Inherited::TFrm_Inherited(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint)
{
    installKeyFilter();
    setLayoutDirection(Catalogue::instance().rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    setSizeGripEnabled(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE7, 0xEA, 0xEF));
    setPalette(pal);
    setAutoFillBackground(true);
    setStyleSheet(QString::fromLatin1(kStyle));

    timerButtonSorgula = new QTimer(this);
    timerButtonSorgula->setObjectName(QStringLiteral("timerButtonSorgula"));
    timerButtonSorgula->setSingleShot(true);
    timerButtonSorgula->setInterval(750);
    connect(timerButtonSorgula, &QTimer::timeout, this, [this] { pressButton(QStringLiteral("btnSorgula")); });
}

QString TFrm_Inherited::infoSuffix()
{
    const Session::Login &l = Session::login();
    return QString(9, u' ')
        + catFormat(QStringLiteral("BilgiBaslik"),
                    {Session::programVersion(), l.year, l.companyCaption, Session::connection().host, l.userName});
}

QString TFrm_Inherited::positionFile() const
{
    return ProgramFolder::settingsFolder() + QStringLiteral("scr") + objectName() + QStringLiteral(".ini");
}

void TFrm_Inherited::showEvent(QShowEvent *event)
{
    if (!m_prepared) {
        m_prepared = true;
        prepareForShow();
    }
    QDialog::showEvent(event);
}

void TFrm_Inherited::done(int result)
{
    // Closing without saving (Kapat, Esc, the title bar's close button) asks about unsaved changes.
    if (result == QDialog::Rejected && !confirmClose())
        return;
    if (!mayClose(result))
        return;
    savePosition();
    QDialog::done(result);
}

bool TFrm_Inherited::Watch::counts(const QWidget *window) const
{
    if (!scope)
        return false;
    if (scope == window)
        return true;
    // A tab's page counts while its tab widget is shown, whichever tab is in front; an edit panel
    // or a wizard's page only while it is shown.
    const QWidget *pages = scope->parentWidget();
    if (const auto *tabs = pages ? qobject_cast<const QTabWidget *>(pages->parentWidget()) : nullptr;
        tabs && tabs->indexOf(scope) >= 0)
        return tabs->isVisible();
    return scope->isVisible();
}

void TFrm_Inherited::watchChanges(QWidget *scope, QAbstractButton *save)
{
    Watch w;
    w.scope = scope;
    w.save = save;
    w.snapshot.take(scope);
    m_watches.append(w);
}

void TFrm_Inherited::markClean()
{
    for (Watch &w : m_watches)
        w.snapshot.take(w.scope);
}

bool TFrm_Inherited::hasUnsavedChanges() const
{
    for (const Watch &w : m_watches)
        if (w.counts(this) && w.snapshot.changed())
            return true;
    return false;
}

bool TFrm_Inherited::confirmClose()
{
    if (m_asking)
        return false;
    if (!hasUnsavedChanges())
        return true;
    // The editor whose inputs changed is the one whose save button Evet presses.
    QPointer<QAbstractButton> save;
    for (const Watch &w : m_watches)
        if (w.counts(this) && (w.snapshot.changed() || !save))
            save = w.save;
    QString question = catText(QStringLiteral("OnayKaydedilmemisDegisiklik"));
    if (question.isEmpty())
        question = QStringLiteral("Kaydedilmemiş değişiklikler var. Kaydetmek istiyor musunuz?");
    m_asking = true;
    const int answer = Dialogs::yesNoCancel(Dialogs::caption(), question);
    m_asking = false;
    if (answer == Dialogs::No)
        return true;
    if (answer != Dialogs::Yes || !save || !save->isEnabled())
        return false;
    const QPointer<TFrm_Inherited> self(this);
    save->click();
    // The save closed the window itself, or it failed and the window stays with the input.
    if (!self || !isVisible())
        return false;
    return !hasUnsavedChanges();
}

void TFrm_Inherited::prepareForShow()
{
    const ProgramSettings &settings = Settings::current();
    for (QObject *o : findChildren<QObject *>()) {
        // Captions by component name: any label, check box, button or menu item can be translated.
        if (!o->objectName().isEmpty()) {
            const QString t = catText(o->objectName());
            if (!t.isEmpty()) {
                if (auto *label = qobject_cast<QLabel *>(o))
                    label->setText(t);
                else if (auto *button = qobject_cast<QAbstractButton *>(o))
                    button->setText(QString(t).replace(u'\r', u'\n'));
                else if (auto *action = qobject_cast<QAction *>(o))
                    action->setText(t);
            }
        }
        if (auto *money = qobject_cast<MoneyEdit *>(o); money && tagOf(money) == 99) {
            // Decimals kept from the settings' KurusHane, the display from KurusFormat. A number
            // of its own kind (an exchange rate's four decimals) has its tag taken away.
            money->setMoney(settings.kurusHane(), settings.kurusFormat());
        } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(o); spin && tagOf(spin) == 99) {
            spin->setDecimals(settings.kurusHane());
            spin->setGroupSeparatorShown(settings.kurusFormat().contains(u','));
            spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        } else if (auto *date = qobject_cast<QDateEdit *>(o)) {
            date->setCalendarPopup(true);
            if (!qobject_cast<DateEdit *>(date))
                date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        } else if (auto *combo = qobject_cast<QComboBox *>(o)) {
            combo->setMaxVisibleItems(20);
        }
    }
    if (wantsInfoSuffix())
        setWindowTitle(windowTitle() + infoSuffix());
    restorePosition();
}

void TFrm_Inherited::restorePosition()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    // A window larger than the screen is made 100 pixels smaller than it.
    QSize size = this->size();
    if (size.width() > area.width())
        size.setWidth(area.width() - 100);
    if (size.height() > area.height())
        size.setHeight(area.height() - 100);
    resize(size);
    if (!FileSystem::ensureFolder(ProgramFolder::settingsFolder()))
        return;
    IniFile ini;
    const bool exists = QFile::exists(positionFile());
    if (!exists || !ini.load(positionFile()) || !ini.hasSection(QStringLiteral("Screen"))) {
        setGeometry(QRect(area.center() - QPoint(width() / 2, height() / 2), size));
        savePosition();
        ini.load(positionFile());
    }
    // The file holds the inside of the window (without the window manager's frame), and the inside
    // is what is set again, so a window opens exactly where it was closed.
    QRect stored(ini.intValue(QStringLiteral("Screen"), QStringLiteral("Left"), x()),
                 ini.intValue(QStringLiteral("Screen"), QStringLiteral("Top"), y()),
                 ini.intValue(QStringLiteral("Screen"), QStringLiteral("Width"), width()),
                 ini.intValue(QStringLiteral("Screen"), QStringLiteral("Height"), height()));
    if (stored.width() <= 0 || stored.height() <= 0)
        stored.setSize(this->size());
    // On the screen it was closed on, when that screen is still there; never off the free area.
    const QScreen *target = QGuiApplication::screenAt(stored.center());
    if (!target)
        target = screen;
    QMargins frame = frameMarginsOf(this);
    if (frame.isNull())
        frame = knownFrameMargins();
    setGeometry(WindowPlacement::place(stored, target ? target->availableGeometry() : area, frame));
}

void TFrm_Inherited::savePosition()
{
    if (!m_prepared || objectName().isEmpty() || !FileSystem::ensureFolder(ProgramFolder::settingsFolder()))
        return;
    if (isVisible() && !frameMarginsOf(this).isNull())
        knownFrameMargins() = frameMarginsOf(this);
    // A maximised or minimised window keeps the place it has when shown normally.
    const QRect inside = (isMaximized() || isMinimized() || isFullScreen()) && normalGeometry().isValid() ? normalGeometry() : geometry();
    IniFile ini;
    ini.load(positionFile());
    ini.setInt(QStringLiteral("Screen"), QStringLiteral("Left"), inside.x());
    ini.setInt(QStringLiteral("Screen"), QStringLiteral("Top"), inside.y());
    ini.setInt(QStringLiteral("Screen"), QStringLiteral("Width"), inside.width());
    ini.setInt(QStringLiteral("Screen"), QStringLiteral("Height"), inside.height());
    ini.save(positionFile());
}

void TFrm_Inherited::pressButton(const QString &name)
{
    if (auto *b = findChild<QAbstractButton *>(name); b && b->isEnabled() && b->isVisible())
        b->click();
}

bool TFrm_Inherited::handleKey(QWidget *target, QKeyEvent *event)
{
    if (QApplication::activePopupWidget())
        return false; // an open drop-down or menu keeps its keys
    // A filter field starts the query timer; further typing does not restart it.
    if (tagOf(target) == 77 || (target->parentWidget() && tagOf(target->parentWidget()) == 77)) {
        if (!event->text().isEmpty() && !timerButtonSorgula->isActive())
            timerButtonSorgula->start();
    }
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
        escapePressed();
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::ControlModifier) {
        pressButton(QStringLiteral("btnKaydet"));
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
        if (!enterMovesFocus() || qobject_cast<QPlainTextEdit *>(target) || qobject_cast<QTextEdit *>(target)
            || qobject_cast<QAbstractButton *>(target) || qobject_cast<QAbstractItemView *>(target)
            || (target->parentWidget() && qobject_cast<QAbstractItemView *>(target->parentWidget())))
            return false;
        focusNextChild();
        return true;
    }
    if (key == Qt::Key_F1 && mods == Qt::NoModifier) {
        Action::run([this] { Desktop::openAddress(ProgramAddresses::helpPage(objectName())); });
        return true;
    }
    if (key == Qt::Key_F7 && mods == Qt::NoModifier) {
        pressButton(QStringLiteral("btnSorgula"));
        return true;
    }
    return false;
}

void TFrm_Inherited::clearInputs()
{
    for (QWidget *w : findChildren<QWidget *>()) {
        if (tagOf(w) == 999)
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (!qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) && !qobject_cast<QComboBox *>(edit->parentWidget()))
                edit->clear();
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            check->setChecked(false);
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
            if (combo->isEditable() && combo->count() == 0)
                combo->clearEditText();
        } else if (auto *date = qobject_cast<DateEdit *>(w)) {
            date->clearDate();
        } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(w)) {
            spin->setValue(0);
        } else if (auto *ispin = qobject_cast<QSpinBox *>(w)) {
            ispin->setValue(ispin->minimum());
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
            memo->clear();
        } else if (auto *text = qobject_cast<QTextEdit *>(w)) {
            text->clear();
        }
    }
}
