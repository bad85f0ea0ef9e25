#pragma once

#include "masterdata/SiteFeatures.h"

class LookupCombo;

// The shared drop-down operations of the program, over LookupCombo.
namespace DropDowns {

void fillCodes(LookupCombo *combo, int codeType, int parentId = 0);
// The districts (code type 2) of a province: those filed under it when the codes say so, all
// districts otherwise; the chosen district stays chosen while it is listed. Sends no change signal.
constexpr int DistrictCodes = 2;
void fillDistricts(LookupCombo *districts, int provinceId);
// duty: 0 all, 1 administration, 2 faults, 3 maintenance.
void fillStaff(LookupCombo *combo, int duty, bool activeOnly);
void fillRegions(LookupCombo *combo);
// Selects the first currency after the empty item.
void fillCurrencies(LookupCombo *combo, bool withBase);
// The product groups, the brands of a group or the models of a brand of the site-feature
// definitions (brands and models: none without a parent). Sends no change signal.
void fillSiteFeatures(LookupCombo *combo, SiteFeatures::Level level, int parentId);

// The screen whose write right lets a user add a code from a drop-down.
constexpr int AddCodeScreen = 141;
// A typed code that is not in the list is offered for adding ("<text> Eklensin mi?"); on Yes and
// with the write right on the definitions screen (141) it is added, the list filled again and the
// new code selected. No leaves the drop-down as typed and writes nothing.
void enableAddMissingCode(LookupCombo *combo, int codeType);

} // namespace DropDowns
