/*
 * Fills drop-downs from the lookup tables and can add a code the user typed. Each fill replaces
 * the whole item list, so a caller that wants to keep a choice must restore it, as fillDistricts
 * does.
 */
#include "masterdata/ui/DropDowns.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/LookupCombo.h"
#include "masterdata/Lookups.h"

#include <QSignalBlocker>

namespace DropDowns {

void fillCodes(LookupCombo *combo, int codeType, int parentId)
{
    combo->setItems(Lookups::codes(*TDataModul::instance(), codeType, parentId));
}

void fillDistricts(LookupCombo *districts, int provinceId)
{
    // Replacing the items and choosing again could both signal a change; the blocker keeps
    // listeners quiet until the function ends.
    const QSignalBlocker quiet(districts);
    // Must be read before setItems replaces the list it belongs to.
    const int kept = districts->selectedId();
    TDataModul &dm = *TDataModul::instance();
    Lookups::Items items;
    if (provinceId > 0)
        items = Lookups::codes(dm, DistrictCodes, provinceId);
    // Also true when no province is chosen, because the list is then still empty; both cases fall
    // back to all districts.
    if (items.size() <= 1) // the empty entry alone
        items = Lookups::codes(dm, DistrictCodes);
    districts->setItems(items);
    districts->selectId(kept);
}

void fillStaff(LookupCombo *combo, int duty, bool activeOnly)
{
    combo->setItems(Lookups::staff(*TDataModul::instance(), duty, activeOnly));
}

void fillRegions(LookupCombo *combo)
{
    combo->setItems(Lookups::regions(*TDataModul::instance()));
}

void fillCurrencies(LookupCombo *combo, bool withBase)
{
    combo->setItems(Lookups::currencies(*TDataModul::instance(), withBase));
    // Index 0 is the empty item, so index 1 exists once the count is at least 2.
    if (combo->count() > 1)
        combo->setCurrentIndex(1);
}

void fillSiteFeatures(LookupCombo *combo, SiteFeatures::Level level, int parentId)
{
    LookupCombo::Items items;
    // A brand or model level without a parent skips the query, and the empty list then clears what
    // the previous parent had left.
    if (level == SiteFeatures::Level::Group || parentId > 0)
        for (const SiteFeatures::Item &i : SiteFeatures::items(*TDataModul::instance(), level, parentId))
            items.append({i.name, i.id});
    const QSignalBlocker quiet(combo);
    combo->setItems(items);
}

void enableAddMissingCode(LookupCombo *combo, int codeType)
{
    if (codeType <= 0)
        return;
    // Captures by value, because the handler runs long after this call has returned; the text is
    // copied again for the action inside.
    combo->setMissingTextHandler([combo, codeType](const QString &text) {
        Action::run([combo, codeType, text] {
            if (Dialogs::messageBox(text + QStringLiteral(" Eklensin mi?"), Dialogs::Question) != Dialogs::Yes)
                return;
            Action::run({AddCodeScreen, Rights::Write}, [&] {
                const int id = Lookups::addCode(*TDataModul::instance(), codeType, text);
                // The list must be filled again first, or selectId would not find the new id.
                fillCodes(combo, codeType);
                combo->selectId(id);
            });
        });
    });
}

} // namespace DropDowns
