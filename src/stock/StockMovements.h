#pragma once

#include <QDate>
#include <QString>

#include "frame/GridQuery.h"

class TDataModul;

// Stock movements (dp_shareket): one row per document line and direction. Every document that moves
// goods writes its lines through write(); the remaining quantities follow on the server.
namespace StockMovements {

constexpr int Screen = 73;          // warehouse movements, labels and stock reports
constexpr int ReportsScreen = 121;  // the remaining-stock report from the reports menu
constexpr int MovementReport = 33;  // data set "StokHareket"
constexpr int RemainingReport = 34; // data set "StokKalan"
inline const QString KeyField = QStringLiteral("SHareketId");

// KayitTipi
enum Kind { FaultVoucher = 10, MaintenanceVoucher = 11, Invoice = 12, DispatchNote = 13, Transfer = 14 };
// IslemTipi
enum Direction { In = 1, Out = 2 };

// "Arıza Fişi", "Bakım Fişi", "Fatura", "İrsaliye", "Depo Virman"; empty for another value.
QString kindText(int kind);
// "Giriş", "Çıkış".
QString directionText(int direction);

struct Movement
{
    int kind = 0;
    int direction = In;
    int documentId = 0;   // KayitId
    int lineId = 0;       // DetayId
    int customerId = 0;
    int siteId = 0;
    QDate date;
    QString series;
    QString number;
    int depotId = 0;
    int stockId = 0;
    QString code;
    QString name;
    QString unit;
    bool warranty = false;
    double price = 0;
    QString currency;
    double rate = 1;
    double quantity = 0;
    int vat = 0;
};
// Writes the movement of one line and direction through dp_shareket_iu: writing the same kind,
// direction, document and line again replaces it. Runs in the caller's transaction, if any.
void write(TDataModul &dm, const Movement &m);
// Deletes the movements of a document (of one kind and direction) / of one line.
void removeDocument(TDataModul &dm, int kind, int direction, int documentId);
void removeLine(TDataModul &dm, int kind, int direction, int documentId, int lineId);

// --- the movement report ---------------------------------------------------------------------------
struct ReportFilter
{
    int kind = 0;        // 0 all, else 10..14
    int direction = 0;   // 0 all, 1 in, 2 out
    int depotId = 0;
    QDate from, to;      // invalid: open
    QString document;    // series or number contains
    QString code, name;  // the item card's code and name contain
    QString customerCode, customerTitle, siteName; // contains; rows without customer or site match an empty text
};
// dp_shareket_vw rows with the filter, by date, kind, document and line.
ListQuery reportSource(const ReportFilter &filter);

// --- the remaining-stock report --------------------------------------------------------------------
struct RemainingFilter
{
    enum Level { All = 0, AboveMinimum = 1, AtMinimum = 2, BelowMinimum = 3 };
    QString code, name;    // contains
    int productGroupId = 0, brandId = 0, modelId = 0;
    bool byDepot = false;  // a row per depot and item, else per item
    int depotId = 0;       // only with byDepot
    int level = All;
    bool withoutTransfers = false; // leave transfers between depots out (and pairs with nothing else)
};
// Per item (and depot): StokId, StokKodu, StokAdi, BirimAdi, GrupAdi, UrunGrupAdi, UrunMarkaAdi,
// UrunModelAdi, OzelKod1Adi … OzelKod4Adi, Minimum, (DepoId, DepoAdi), GirisAdet, CikisAdet, KalanAdet
// and KalanRenk (the colour of the remaining quantity: zero, negative, or none).
ListQuery remainingSource(const RemainingFilter &filter);

} // namespace StockMovements
