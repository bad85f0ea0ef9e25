#pragma once

#include <QString>

class QWidget;

// Saves a picture of a window to $VINKORAL_SCREENSHOT_DIR/<name>.png when that variable is set,
// so a developer can look at every window the tests open. Does nothing otherwise.
void saveScreenshot(QWidget *window, const QString &name);
