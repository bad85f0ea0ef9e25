#pragma once

#include <QString>

class TDataModul;

// The service firm's own data (the one row of the central firmabilgisi).
struct FirmInfo
{
    QString FirmaAdi, YetkiliAdi, Unvani, Departman, Telefon1, Telefon2, Fax, Adres, Ilce, Il, VDaire, VNo, Web,
        EPosta, IBAN, MERSIS, EFaturaSeri, EFaturaNo, EArsivSeri, EArsivNo, EFaturaUser, EFaturaPassword,
        EFaturaApiKey;

    // Reads the row; every field empty when there is none.
    static FirmInfo load(TDataModul &dm);
    // Writes through firmabilgisi_iu and returns the row's id. Throws DbError.
    int save(TDataModul &dm) const;
};
