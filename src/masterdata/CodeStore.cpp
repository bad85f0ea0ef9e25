/*
 * Reads and writes the kodlar table, which holds many vocabularies told apart by KodTipi.
 * listSource() only describes a query, while exists(), save() and remove() run theirs on the
 * company database. save() and remove() first lock the rows they depend on and then write, in one
 * transaction; a refusal leaves by exception before commit() is reached. save() does not call
 * exists(), so looking for a duplicate text is a separate step for the caller.
 */
#include "masterdata/CodeStore.h"

#include <QHash>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "masterdata/References.h"

namespace CodeStore {

QString typeName(int codeType)
{
    static const QHash<int, QString> names{
        {1, QStringLiteral("İl")}, {2, QStringLiteral("İlçe")}, {3, QStringLiteral("Mahalle")}, {4, QStringLiteral("Cadde")},
        {5, QStringLiteral("Sokak")}, {6, QStringLiteral("Site")}, {7, QStringLiteral("Ülke")},
        {8, QStringLiteral("Asansör Marka")}, {9, QStringLiteral("Asansör Tipi")}, {10, QStringLiteral("Asansör Sınıf")},
        {11, QStringLiteral("Arıza Grupları")}, {12, QStringLiteral("Özel Kod 1")}, {13, QStringLiteral("Özel Kod 2")},
        {14, QStringLiteral("Özel Kod 3")}, {15, QStringLiteral("Özel Kod 4")}, {16, QStringLiteral("Arıza")},
        {17, QStringLiteral("Stok Grup")}, {18, QStringLiteral("Stok Birim")}, {19, QStringLiteral("Eğitim Durumu")},
        {20, QStringLiteral("Belge Türü")}, {22, QStringLiteral("Asansör Montaj Standartları")}, {25, QStringLiteral("Tesis Tipi")},
        {41, QStringLiteral("Sözleşme Durum")}, {42, QStringLiteral("Sözleşme Bakım Periyodu")},
        {43, QStringLiteral("Sözleşme Bakım Zamanı")}, {44, QStringLiteral("Sözleşme Arıza Süresi")},
        {45, QStringLiteral("Sözleşme Parça Durumu")}, {46, QStringLiteral("Sözleşme İçeriği")},
        {47, QStringLiteral("Sözleşme Tediye( Ödeme ) Zamanı")}, {48, QStringLiteral("Sözleşme Yenilenme Süresi")},
        // Types without a name of their own in the program's lists; named here for their windows.
        {30, QStringLiteral("Hareket Türü")}, {31, QStringLiteral("Banka")}, {32, QStringLiteral("Banka Şube")},
        {50, QStringLiteral("Departman")}, {60, QStringLiteral("Araç Masraf Tipi")},
    };
    // A number without an entry, such as 21, gives an empty string.
    return names.value(codeType);
}

ListQuery listSource(int codeType)
{
    ListQuery l;
    // UstId is turned into a group name only when it points to a row of type 11. The LEFT JOIN
    // keeps the other rows in the list, with GrupAdi null.
    l.sql = QStringLiteral("SELECT k.KodId, k.UstId, k.KodTipi, k.KodAciklama, g.KodAciklama AS GrupAdi FROM kodlar k "
                           "LEFT JOIN kodlar g ON g.KodId = k.UstId AND g.KodTipi = 11 WHERE k.KodTipi = ?");
    l.binds = {codeType};
    l.keyField = QStringLiteral("KodId");
    l.defaultOrder = QStringLiteral("KodAciklama");
    return l;
}

bool exists(TDataModul &dm, int codeType, const QString &text, int exceptId)
{
    Query q = dm.newCompanyQuery();
    // Leaving out exceptId keeps a code that is being edited from counting as its own duplicate.
    q.prepare(QStringLiteral("SELECT KodId FROM kodlar WHERE KodTipi = ? AND KodAciklama = ? AND KodId <> ? LIMIT 1"));
    q.addBind(codeType).addBind(text.trimmed()).addBind(exceptId).exec();
    return q.next();
}

int save(TDataModul &dm, int id, int codeType, const QString &text, int parentId)
{
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    if (parentId > 0) {
        // remove() asks for the same row FOR UPDATE, so it has to wait until this transaction
        // ends.
        q.prepare(QStringLiteral("SELECT KodId FROM kodlar WHERE KodId = ? LOCK IN SHARE MODE"));
        q.addBind(parentId).exec();
        if (!q.next())
            throw Refusal(QStringLiteral("Seçtiğiniz grup silinmiş; kaydedilemedi."));
    }
    if (id == 0) {
        q.prepare(QStringLiteral("INSERT INTO kodlar (UstId, KodTipi, KodAciklama, MblUpdate) VALUES (?, ?, ?, 0)"));
        q.addBind(parentId).addBind(codeType).addBind(text.trimmed()).exec();
        id = q.lastInsertId().toInt();
    } else {
        q.prepare(QStringLiteral("UPDATE kodlar SET UstId = ?, KodTipi = ?, KodAciklama = ?, MblUpdate = 0 WHERE KodId = ?"));
        q.addBind(parentId).addBind(codeType).addBind(text.trimmed()).addBind(id).exec();
    }
    t.commit();
    return id;
}

void remove(TDataModul &dm, int id)
{
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    // The type comes from the stored row because the use check needs it along with the id. A code
    // that is gone ends the method before anything was written, so no commit is needed there.
    q.prepare(QStringLiteral("SELECT KodTipi FROM kodlar WHERE KodId = ? FOR UPDATE"));
    q.addBind(id).exec();
    if (!q.next())
        return;
    References::refuseWhileUsed(dm, References::Master::Code, q.value(0).toInt(), id, QStringLiteral("Bu kod"));
    q.prepare(QStringLiteral("DELETE FROM kodlar WHERE KodId = ?"));
    q.addBind(id).exec();
    t.commit();
}

} // namespace CodeStore
