#pragma once

#include <QString>

// Money as the office reads it: the display format of the settings ("#,##0.00", "#,##0.00##")
// with Turkish separators (1.234,56). Amounts are stored unrounded; only the text is rounded.
namespace Money {

// Decimals shown at least and at most by a format: "0.00##" gives 2 and 4.
void decimalsOf(const QString &format, int *minimum, int *maximum);

QString format(double value, const QString &format);
// With the loaded settings' format.
QString format(double value);

} // namespace Money
