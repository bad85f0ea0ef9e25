/*
 * Loads and stores the firm's data through one table, kFields, that pairs each struct member with
 * its column name. load looks columns up by name, while save passes the values by position, so the
 * order of the table matters only for saving.
 */
#include "admin/FirmInfo.h"

#include "frame/DataModule.h"
#include "frame/Db.h"

namespace {
// The fields in the order of firmabilgisi_iu's parameters, with their columns.
struct Field { QString FirmInfo::*member; const char *column; };
// A new field needs its entry at the position of its parameter in firmabilgisi_iu; a swapped pair
// would still load correctly but be saved into each other's place.
const Field kFields[] = {
    {&FirmInfo::FirmaAdi, "FirmaAdi"},       {&FirmInfo::YetkiliAdi, "YetkiliAdi"},
    {&FirmInfo::Unvani, "Unvani"},           {&FirmInfo::Departman, "Departman"},
    {&FirmInfo::Telefon1, "Telefon1"},       {&FirmInfo::Telefon2, "Telefon2"},
    {&FirmInfo::Fax, "Fax"},                 {&FirmInfo::Adres, "Adres"},
    {&FirmInfo::Ilce, "Ilce"},               {&FirmInfo::Il, "Il"},
    {&FirmInfo::VDaire, "VDaire"},           {&FirmInfo::VNo, "VNo"},
    {&FirmInfo::Web, "Web"},                 {&FirmInfo::EPosta, "EPosta"},
    {&FirmInfo::IBAN, "IBAN"},               {&FirmInfo::MERSIS, "MERSIS"},
    {&FirmInfo::EFaturaSeri, "EFaturaSeri"}, {&FirmInfo::EFaturaNo, "EFaturaNo"},
    {&FirmInfo::EArsivSeri, "EArsivSeri"},   {&FirmInfo::EArsivNo, "EArsivNo"},
    {&FirmInfo::EFaturaUser, "EFaturaUser"}, {&FirmInfo::EFaturaPassword, "EFaturaPassword"},
    {&FirmInfo::EFaturaApiKey, "EFaturaApiKey"},
};
} // namespace

FirmInfo FirmInfo::load(TDataModul &dm)
{
    FirmInfo f;
    Query q = dm.newCompanyQuery();
    // Should there be several rows, the one with the highest FirmaId counts.
    q.exec(QStringLiteral("SELECT * FROM ") + dm.central(QStringLiteral("firmabilgisi")) + QStringLiteral(" ORDER BY FirmaId DESC LIMIT 1"));
    if (q.next())
        for (const Field &field : kFields)
            f.*field.member = q.value(QLatin1String(field.column)).toString();
    return f;
}

int FirmInfo::save(TDataModul &dm) const
{
    QString placeholders;
    // Builds one placeholder per table entry, so three entries would give "?, ?, ?".
    for (size_t i = 0; i < std::size(kFields); ++i)
        placeholders += i ? QStringLiteral(", ?") : QStringLiteral("?");
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT ") + dm.central(QStringLiteral("firmabilgisi_iu")) + u'(' + placeholders
              + QStringLiteral(") AS tmpFirmaId"));
    // Qt binds a null QString as SQL NULL, so fields that were never set go in as empty strings
    // instead.
    for (const Field &field : kFields)
        q.addBind((this->*field.member).isNull() ? QString(QLatin1String("")) : this->*field.member);
    q.exec();
    return q.scalar().toInt();
}
