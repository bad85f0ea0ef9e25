#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "frame/GridQuery.h"

class TDataModul;

// Depots (dp_depo): a store room, or the van stock of one staff member whose name the depot takes.
namespace Depots {

constexpr int Screen = 72;
inline const QString KeyField = QStringLiteral("DepoId");

struct Depot
{
    int id = 0;
    int staffId = 0;   // PerId; 0 for a store room
    QString name;      // DepoAdi
    QString note;      // Aciklama
};

// "Personel" for a staff member's van stock, else "Depo".
QString kindText(int staffId);

// Every depot by name: DepoId, PerId, DepoTipi, DepoAdi, Aciklama.
ListQuery listSource();
// (name, id) pairs by name, headed by the empty entry, for the depot drop-downs.
QList<QPair<QString, int>> items(TDataModul &dm);
// The stored depot; an empty one (id 0) when there is none.
Depot load(TDataModul &dm, int id);
// Saves through dp_depo_iu and returns the id. A van stock takes its staff member's name. Refusals:
// "Personel Seçiniz!" (van stock without staff), "Depo Adı Giriniz!".
int save(TDataModul &dm, Depot depot);
// Deletes a depot that nothing uses; refused (Refusal) while movements, dispatch lines or invoice
// lines name it, saying where.
void remove(TDataModul &dm, int id);

} // namespace Depots
