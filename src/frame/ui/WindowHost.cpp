/*
 * Keeps one dialog per class name in a shared table of weak pointers: open() replaces the dialog
 * still held there, and instance() reads the same table.
 */
#include "frame/ui/WindowHost.h"

#include <QHash>
#include <QPointer>

#include "frame/Dialogs.h"

namespace WindowHost {

namespace {
// A QPointer turns null when its dialog is destroyed, so a closed window's entry stays but reads
// as nullptr.
QHash<QString, QPointer<QDialog>> g_open;
}

QDialog *instance(const QString &className)
{
    return g_open.value(className).data();
}

QDialog *open(const QString &className, const Factory &create, bool modal, QWidget *parent)
{
    if (QPointer<QDialog> old = g_open.value(className)) {
        try {
            old->hide();
            delete old.data();
        } catch (const std::exception &e) {
            Dialogs::messageBox(QString::fromUtf8(e.what()), Dialogs::Error);
        }
    }
    QDialog *w = create(parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    g_open.insert(className, w);
    if (modal) {
        // The dialog deletes itself by the end of exec(), so the guard returns null, not a
        // dangling pointer.
        QPointer<QDialog> guard(w);
        w->exec();
        return guard.data();
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

} // namespace WindowHost
