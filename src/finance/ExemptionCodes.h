#pragma once

#include <QList>
#include <QString>

#include <optional>

// The withholding and exemption codes of the e-invoice (the tax administration's UBL-TR code lists),
// kept in the program: the electronic invoice looks a code up here for its text and, for a
// withholding code, its ratio.
namespace ExemptionCodes {

struct Code
{
    QString category; // "TEVKIFAT", "IHRACKAYITLI", "OZELMATRAH", "OTV_ISTISNA", "KISMI_ISTISNA", "TAM_ISTISNA"
    int code = 0;     // 601, 301, …
    QString text;     // the list's description
    QString ratio;    // "5/10" in withholding rows; empty in the others
};

// Every code, by category and then by code.
const QList<Code> &all();
// The row of a code; nullopt for a code the lists do not hold.
std::optional<Code> find(int code);
// The rows of one category, in code order; empty for an unknown category.
QList<Code> ofCategory(const QString &category);

} // namespace ExemptionCodes
