#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class QDialog;
class QWidget;

// The windows the main menu can open, by class name. A menu item whose class is not listed here
// is shown disabled; each window is added here when it is built.
namespace WindowCatalog {

using Factory = std::function<QDialog *(QWidget *parent, const QVariant &argument)>;

// The factory of the class, or nullptr.
const Factory *find(const QString &className);

} // namespace WindowCatalog
