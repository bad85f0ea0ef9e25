#pragma once

#include <QString>

#include "frame/GridQuery.h"

class TDataModul;

// The currencies (doviz). Id 1 is the Turkish lira, the base currency.
namespace CurrencyStore {

constexpr int BaseCurrency = 1;

// The currency window's list: every currency in id order.
ListQuery listSource();

// Through doviz_iu; returns the id.
int save(TDataModul &dm, int id, const QString &symbol, const QString &shortName, const QString &name);
// Deletes a currency that no record uses, with its daily rates, in one transaction with the uses
// locked; a currency in use is refused (Refusal) with where it is used. False (nothing deleted)
// for the base currency.
bool remove(TDataModul &dm, int id);

} // namespace CurrencyStore
