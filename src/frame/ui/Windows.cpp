/*
 * Picks the visible business windows out of the application's top-level widgets and closes a given
 * list of them.
 */
#include "frame/ui/Windows.h"

#include <QApplication>
#include <QWidget>

#include "frame/ui/TFrm_Inherited.h"

namespace Windows {

QList<QWidget *> openBusinessWindows(const QList<const QWidget *> &except)
{
    QList<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || except.contains(w))
            continue;
        auto *business = qobject_cast<TFrm_Inherited *>(w);
        if (business && !business->isFrameWindow())
            out << w;
    }
    return out;
}

bool closeAll(const QList<QWidget *> &windows)
{
    bool all = true;
    // close() stands left of &&, so one window that refuses does not keep the later ones from
    // being asked.
    for (QWidget *w : windows)
        all = w->close() && all;
    return all;
}

} // namespace Windows
