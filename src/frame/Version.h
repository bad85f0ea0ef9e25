#pragma once

#include <QString>

namespace Version {

// Whether version a is older than version b. Versions are whole numbers separated by points; the
// first part where they differ decides (smaller is older), a missing part counts as 0, equal
// versions are not older, and an empty a is older than any b.
bool isOlder(const QString &a, const QString &b);

} // namespace Version
