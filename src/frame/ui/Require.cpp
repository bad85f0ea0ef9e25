#include "frame/ui/Require.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

#include "frame/Dialogs.h"

namespace {

// The control is looked up again on the window by its name, as a window may have rebuilt it.
template <typename T>
T *resolve(QWidget *window, T *control)
{
    if (window && control && !control->objectName().isEmpty())
        if (T *found = window->findChild<T *>(control->objectName()))
            return found;
    return control;
}

// A field on a page that is not shown (a tab, a wizard page) is brought into view first.
void bringIntoView(QWidget *control)
{
    for (QWidget *w = control; w && !w->isWindow(); w = w->parentWidget()) {
        auto *pages = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!pages)
            continue;
        // A tab widget is told itself, so that its tab follows.
        if (auto *tabs = qobject_cast<QTabWidget *>(pages->parentWidget()); tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
        else
            pages->setCurrentWidget(w);
    }
}

[[noreturn]] void refuse(QWidget *control, const QString &message)
{
    Dialogs::messageBox(message, Dialogs::Warning);
    if (control) {
        bringIntoView(control);
        control->setFocus(Qt::OtherFocusReason);
        if (auto *le = qobject_cast<QLineEdit *>(control))
            le->selectAll();
    }
    throw AbortAction{};
}

} // namespace

namespace Require {

void text(QWidget *window, QLineEdit *edit, const QString &message)
{
    QLineEdit *e = resolve(window, edit);
    if (!e || e->text().trimmed().isEmpty())
        refuse(e, message);
}

void choice(QWidget *window, QComboBox *combo, const QString &message)
{
    QComboBox *c = resolve(window, combo);
    // A drop-down that accepts typing needs a text; a fixed one an entry.
    if (!c || (!c->isEditable() && c->currentIndex() < 0) || c->currentText().trimmed().isEmpty())
        refuse(c, message);
}

void amount(QWidget *window, QDoubleSpinBox *edit, const QString &message)
{
    QDoubleSpinBox *e = resolve(window, edit);
    if (!e || e->value() == 0.0 || e->text().trimmed().isEmpty())
        refuse(e, message);
}

void date(QWidget *window, QDateEdit *edit, const QString &message)
{
    QDateEdit *e = resolve(window, edit);
    const bool noDate = e && !e->specialValueText().isEmpty() && e->date() == e->minimumDate();
    if (!e || e->text().trimmed().isEmpty() || noDate || !e->date().isValid())
        refuse(e, message);
}

void memo(QWidget *window, QPlainTextEdit *memo, const QString &message)
{
    QPlainTextEdit *m = resolve(window, memo);
    if (!m || m->toPlainText().trimmed().isEmpty())
        refuse(m, message);
}

void memo(QWidget *window, QTextEdit *memo, const QString &message)
{
    QTextEdit *m = resolve(window, memo);
    if (!m || m->toPlainText().trimmed().isEmpty())
        refuse(m, message);
}

} // namespace Require
