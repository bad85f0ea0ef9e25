#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

// The windows the program can open by class name (the main menu, and windows that open a window of
// another subsystem without depending on it). The program adds its windows at start; a menu item
// whose class is not listed is shown disabled.
namespace WindowCatalog {

using Factory = std::function<QDialog *(QWidget *parent, const QVariant &argument)>;

// What a window says when the window it would open is not part of this program (yet).
inline QString notInstalledText() { return QStringLiteral("Bu pencere henüz kurulu değil."); }

// Adds (or replaces) the factory of a class.
void add(const QString &className, Factory factory);
// Takes the class out (tests that stand in for a window).
void remove(const QString &className);
// The factory of the class, or nullptr.
const Factory *find(const QString &className);

// Opens the class's window modally with the argument and returns its result (nothing when the
// program has no such window). A property the window hands back (a chosen id, say) is read into
// *handedBack before the window goes.
std::optional<int> exec(QWidget *parent, const QString &className, const QVariant &argument,
                        const char *property = nullptr, QVariant *handedBack = nullptr);

} // namespace WindowCatalog
