#pragma once

#include <QList>

class QWidget;

// The business windows that are open now, apart from the given ones (the login and connection
// windows ask before they close the others).
namespace Windows {

QList<QWidget *> openBusinessWindows(const QList<const QWidget *> &except = {});
// Closes them; true when all of them closed.
bool closeAll(const QList<QWidget *> &windows);

} // namespace Windows
