#pragma once

#include <QString>

// Money as the office reads it: the display format of the settings ("#,##0.00", "#,##0.00##")
// with Turkish separators (1.234,56). Amounts are stored unrounded; only the text is rounded.
namespace Money {

// The one rounding rule of the program: half away from zero on the decimal value the number
// stands for (1.005 -> 1.01, 2.675 -> 2.68, -0.125 -> -0.13), the way the server computes
// ROUND(CAST(x AS DECIMAL(20,6)), n): the value is taken with 15 significant digits, first to six
// decimals and then to n. Display, amounts in words and every document use it.
double round(double value, int decimals = 2);
// The SQL of the same rule over an expression (for lists and documents computed on the server).
QString roundSql(const QString &expression, int decimals = 2);
// Two amounts are the same money when they are equal to the kuruş (0.1 + 0.2 and 0.3 are).
bool sameKurus(double a, double b);

// A price with VAT: price × (1 + rate / 100), unrounded (prices stay as typed).
double withVat(double price, double ratePercent);
// The price without VAT inside a price with it: price / (rate + 100) × 100, unrounded.
double withoutVat(double grossPrice, double ratePercent);

// Decimals shown at least and at most by a format: "0.00##" gives 2 and 4.
void decimalsOf(const QString &format, int *minimum, int *maximum);

QString format(double value, const QString &format);
// With the loaded settings' format.
QString format(double value);

} // namespace Money
