#pragma once

#include <QList>
#include <QString>

#include "frame/GridQuery.h"

class TDataModul;

// The building blocks of stock codes (dp_stokkod_tanim): a code is built by choosing one block on
// each level from 1 down to at most 8; a block belongs to the block chosen on the level above
// (none on level 1). A block's code is unique among the blocks of its level and parent.
namespace StockCodes {

constexpr int Levels = 8;
inline const QString KeyField = QStringLiteral("Id");

// "Stok Üst Grup", "Stok Grup", "Stok Alt Grup", "Özellik 1" … "Özellik 5"; empty outside 1..8.
QString levelName(int level);

struct Block
{
    int id = 0;
    int parentId = 0; // UstId
    int level = 1;    // Tipi
    QString code;     // Kodu
    QString name;     // Adi
};

// The code built from the chosen blocks (their codes joined without separator) and its name (their
// names joined by " / ", empty names left out).
QString joinedCode(const QList<Block> &path);
QString joinedName(const QList<Block> &path);

// The blocks of a level under a parent, by code.
QList<Block> blocks(TDataModul &dm, int level, int parentId);
// The same as the wizard's grid: Id, UstId, Tipi, Kodu, Adi.
ListQuery listSource(int level, int parentId);
// The code proposed for a new block: the next code after the largest code of the level and parent
// (longer codes count as larger: "A10" after "A9"); "1" when there is none.
QString proposedCode(TDataModul &dm, int level, int parentId);

// The refusals of the wizard's panel.
QString codeTakenText(int level);
QString hasChildrenText(int level);

// Saves a block through dp_stokkod_tanim_iu and returns its id. Refusals: level name + " Kodu
// Giriniz!", level name + " Adı Giriniz!", codeTakenText() when another block of the same level and
// parent has the code (also when another workstation saved it first).
int save(TDataModul &dm, const Block &block);
// Deletes a block; refused with hasChildrenText() while blocks lie under it.
void remove(TDataModul &dm, int id);
// Copies the blocks (code and name) under the parent on the level, in one transaction; a code the
// level and parent already have is passed over. Returns how many were added.
int paste(TDataModul &dm, const QList<Block> &copied, int level, int parentId);

// The complete paths (dp_stokkod_tanim_vw), their top three levels' names containing the texts
// given: UstGrupId, UstGrupAdi, GrupAdi, AltGrupAdi, Ozellik1Adi … Ozellik5Adi, Kodu.
ListQuery pathsSource(const QString &upper, const QString &group, const QString &subGroup);

} // namespace StockCodes
