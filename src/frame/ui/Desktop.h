#pragma once

#include <QString>

// Opening addresses and files with the desktop's programs.
namespace Desktop {

// Opens a web address in the default browser; an empty address tells the user that it is not set.
void openAddress(const QString &url);

} // namespace Desktop
