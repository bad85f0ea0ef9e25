#pragma once

#include <QDialog>
#include <QString>

#include <functional>

// Opening windows from the menu: each window class has at most one instance. Opening a class that
// is already open frees the open one and creates a new one; the window is shown modal (the call
// returns when it closes) or modeless (shown and brought to the front). Windows free themselves
// when closed.
namespace WindowHost {

using Factory = std::function<QDialog *(QWidget *parent)>;

QDialog *open(const QString &className, const Factory &create, bool modal, QWidget *parent = nullptr);
// The open instance of the class, or nullptr.
QDialog *instance(const QString &className);

} // namespace WindowHost
