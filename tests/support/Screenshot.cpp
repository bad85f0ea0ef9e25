/*
 * Draws the widget itself with grab(), not the screen, and creates the folder first because save()
 * does not.
 */
#include "support/Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

void saveScreenshot(QWidget *window, const QString &name)
{
    const QString dir = qEnvironmentVariable("VINKORAL_SCREENSHOT_DIR");
    if (dir.isEmpty() || !window)
        return;
    QDir().mkpath(dir);
    window->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}
