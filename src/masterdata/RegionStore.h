#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

#include "frame/GridQuery.h"

class TDataModul;

// Service regions (bolge), their route order per maintenance staff member, and the address
// hierarchy (prm_ulke) that region codes are built from.
namespace RegionStore {

struct Region
{
    int id = 0;
    QString BolgeKodu, BolgeAdi, Aciklama;
    int Oncelik = 0, Opsiyon = 0, BakimPerId = 0, ArizaPerId = 0;
};

// Code, name, staff names and note of every region, by maintenance staff name, then route order.
ListQuery listSource();
std::optional<Region> load(TDataModul &dm, int id);
// The highest route order plus one (1 for the first region).
int nextOrder(TDataModul &dm);
// A region (other than exceptId) with exactly this code and name.
bool duplicate(TDataModul &dm, const QString &code, const QString &name, int exceptId);
// Through bolge_iu; returns the id.
int save(TDataModul &dm, const Region &region);
// Deletes a region that no site uses (its route order lives in the row itself), checked and
// deleted in one transaction with the sites locked; a region in use is refused (Refusal) with
// the number of its sites. A region already gone is left at that.
void remove(TDataModul &dm, int id);

// A row of a maintenance staff member's route.
struct RouteRow
{
    int id = 0;
    QString BolgeKodu, BolgeAdi;
    int Oncelik = 0;
};
QList<RouteRow> route(TDataModul &dm, int bakimPerId);

// The new route orders after the selected rows (indexes into rows, which are in display order and
// adjacent) are dropped onto the target row. Moving up shifts the rows from the target to the
// block down by the block's size; moving down shifts the rows after the block up to the target up
// by the block's size; the block takes the freed places in selection order. A drop that would
// leave two rows with the same order (orders with gaps or repeats, a block that is not adjacent) is
// resolved by placing the block and numbering the whole route 1, 2, 3 ... instead. A drop onto
// the block itself moves nothing. Returns (region id -> new order) for the rows that change.
QMap<int, int> dropOrders(const QList<RouteRow> &rows, const QList<int> &selected, int target);
// Writes the orders in one transaction.
void applyOrders(TDataModul &dm, const QMap<int, int> &orders);
// "Yeniden Sırala": 1, 2, 3 ... in the given order, in one transaction.
void renumber(TDataModul &dm, const QList<int> &idsInOrder);

// The address hierarchy of region codes: 1 country, 2 city, 3 district, 4 neighbourhood.
QString levelName(int level);
struct Place
{
    int id = 0, UstId = 0, Tipi = 0;
    QString Kodu, KisaAd, Adi;
};
QList<Place> places(TDataModul &dm, int level, int parentId);
// The entries of a level under a parent (Id, UstId, Tipi, Kodu, KisaAd, Adi), by code.
ListQuery placeListSource(int level, int parentId);
// Regions whose code begins with the prefix (BolgeId, BolgeKodu, BolgeAdi, Aciklama, PerAdi), by code.
ListQuery regionsWithPrefix(const QString &codePrefix);
bool placeCodeInUse(TDataModul &dm, int level, int parentId, const QString &code, int exceptId);
int savePlace(TDataModul &dm, const Place &place); // prm_ulke_iu
// False (nothing deleted) when the entry has children.
bool removePlace(TDataModul &dm, int id);

} // namespace RegionStore
