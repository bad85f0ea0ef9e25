#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

#include "frame/GridQuery.h"

class TDataModul;

// The technical features of sites: the definitions (groups; the criteria and brands of a group;
// the models of a brand) and each site's value per criterion (brand, model, value and, for CE
// criteria, serial, certificate and notified-body numbers). Definitions are never removed: a
// deleted row is marked Sil = 1 and no longer listed.
//
// Orders (Sira) count among the live rows of one parent (groups: all live groups; criteria and
// brands: within their group; models: within their brand). Deleted rows keep whatever order they
// had and are never moved.
namespace SiteFeatures {

// Rights: the definitions are screen 15; a site's values follow the site screen 12.
constexpr int DefinitionScreen = 15;
constexpr int SiteScreen = 12;
// Elevator types are codes of this type.
constexpr int ElevatorTypeCodes = 9;

// The definition tables.
enum class Level { Group, Criterion, Brand, Model };

// The refusal of a name that holds the separator of stored lists.
inline const QString SeparatorRefusal = QStringLiteral("İsimlerde \"|\" karakteri kullanılamaz!");
// Throws Refusal (SeparatorRefusal) when the text holds "|".
void refuseSeparator(const QString &text);

// One row of a definition list.
struct Item
{
    int id = 0;
    int parentId = 0;  // groups: 0
    QString name;
    int order = 0;     // Sira
};

// A criterion with its elevator types.
struct Criterion
{
    int id = 0;
    int groupId = 0;
    QString name;
    bool ce = false;           // a CE-certified safety component
    QStringList values;        // allowed values (empty: free text)
    QList<int> elevatorTypes;  // code ids of type 9
    int order = 0;
    QString groupName;         // read only
};

// The allowed values as typed one per line: trimmed, empty lines and repeats left out.
QStringList valuesFromLines(const QString &lines);

// --- pure decisions on orders -----------------------------------------------------------------------
// siblings: the live rows of one parent in display order (Sira, then id).
// The new orders after the row moves one place up (step -1) or down (step +1): it changes places
// with its neighbour. Orders that repeat are first numbered 1..n in display order, so the move always
// shows. The first row up and the last down move nothing. Returns (id -> new order) for the rows
// that change.
QMap<int, int> moveOrders(const QList<Item> &siblings, int id, int step);
// 1..n in display order when two rows share an order, else nothing. (id -> new order) as above.
QMap<int, int> renumberedOrders(const QList<Item> &siblings);

// --- definitions -----------------------------------------------------------------------------------
// The live rows of a level under a parent (groups: parentId ignored), in display order; the row
// keepId of that parent last when it is deleted (the value a site still holds).
QList<Item> items(TDataModul &dm, Level level, int parentId = 0, int keepId = 0);
// The grid sources: groups (GrupId, GrupAdi, Sira), criteria of a group (KriterId, GrupId,
// KriterAdi, CE, Degerler shown with ", ", AsansorTipleri, Sira), brands of a group (MarkaId,
// GrupId, MarkaAdi, Sira), models of a brand (ModelId, MarkaId, ModelAdi, Sira); live rows by order.
ListQuery listSource(Level level, int parentId = 0);
// The key field of a level's list (GrupId, KriterId, MarkaId, ModelId).
QString keyField(Level level);

// Before a list opens: every parent whose live rows share an order is numbered 1..n in display
// order, for all four levels, in one transaction. Returns how many rows changed.
int renumberDuplicates(TDataModul &dm);

std::optional<Criterion> criterion(TDataModul &dm, int id);
// Through the _iu functions; names are trimmed and refused with "|" (Refusal). Return the id.
int saveGroup(TDataModul &dm, int id, const QString &name);
int saveBrand(TDataModul &dm, int id, int groupId, const QString &name);
int saveModel(TDataModul &dm, int id, int brandId, const QString &name);
// The criterion and its elevator types (rewritten) in one transaction. A name or value with "|" is
// refused; so is a criterion without an elevator type ("Asansör Tipi seçiniz!").
int saveCriterion(TDataModul &dm, const Criterion &c);
// Marks the row deleted (Sil = 1).
void remove(TDataModul &dm, Level level, int id);
// Moves a live row one place up (-1) or down (+1) among the live rows of its parent, in one
// transaction with those rows locked. False when nothing moved (first up, last down, deleted row).
bool move(TDataModul &dm, Level level, int id, int step);

// --- a site's values -------------------------------------------------------------------------------
struct Detail
{
    int id = 0;               // DetayId, 0 while the site has no row for the criterion
    int siteId = 0;
    int criterionId = 0;
    int brandId = 0;
    int modelId = 0;
    QString value;            // Detay
    QString serialNo;         // SeriNo
    QString certificateNo;    // SertifikaNo
    QString notifiedBody;     // IzlemeNo
};

// One criterion under its group on the site's tab, with the site's value.
struct TabCriterion
{
    Criterion criterion;      // elevator types not filled
    Detail detail;
    QString brandName;
    QString modelName;
};
struct TabGroup
{
    int id = 0;
    QString name;
    QList<TabCriterion> criteria;
};
// The live groups that have a live criterion for the elevator type, by order, each with those
// criteria by order and the site's values (site 0: none).
QList<TabGroup> siteTab(TDataModul &dm, int siteId, int elevatorTypeId);

// The site's row for the criterion (id 0 when it has none).
Detail detail(TDataModul &dm, int siteId, int criterionId);
// Through tesis_ozellik_detay_iu; returns the row's id.
int saveDetail(TDataModul &dm, const Detail &d);

// The site's name (TesisAdi), empty when there is no such site.
QString siteName(TDataModul &dm, int siteId);
// The question before a copy names the source site.
QString copyQuestion(const QString &sourceSiteName);
// Replaces every value of the target site by copies of the source site's criterion, brand, model
// and value (not the CE numbers), in one transaction: all of it lands or nothing changes. Copying a
// site onto itself changes nothing. Returns how many rows were copied.
int copyDetails(TDataModul &dm, int sourceSiteId, int targetSiteId);

} // namespace SiteFeatures
