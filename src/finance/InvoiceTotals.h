#pragma once

#include <QList>
#include <QString>

#include <array>

// The totals of an invoice from its lines: up to three VAT groups, a discount, withholding. Every
// window that invoices (entry, service invoicing, dispatch invoicing) computes with this one class,
// so the stored header, the ledger movement, the printed form and the electronic document state the
// same figures to the kuruş.
//
// The rule: a line's amount is round(price × rate × quantity); a discount is spread over all bases
// (VAT groups and the rate-0 base) in proportion, the kuruş left over going to the largest base;
// the VAT of a group is round(base × rate / 100); withholding is round(VAT × numerator /
// denominator); the grand total is the sum of these rounded parts (Money::round everywhere).
namespace InvoiceTotals {

constexpr int MaxRates = 3;

struct Line
{
    double price = 0;     // unit price in the line's currency, as typed
    double rate = 1;      // lira per unit of that currency
    double quantity = 0;
    int vat = 0;          // whole percent; 0 or less: the rate-0 base
};

struct Input
{
    QList<Line> lines;
    double discountAmount = 0;   // "İndirim Tutar"
    double discountPercent = 0;  // "%"; wins over the amount when above 0
    // "KDV Tutarı Kadar İndirim Uygula": the typed prices include VAT; the totals are those of the
    // lines at their net prices (netPrice()), and the discount fields only show the VAT inside.
    bool pricesIncludeVat = false;
    bool withholding = false;    // "Tevkifat"
    int ratioNumerator = 0;      // OranPay
    int ratioDenominator = 0;    // OranPayda
};

enum Status {
    Ok,
    FourthRate,          // a fourth distinct VAT rate
    NoTotal,             // the lines add up to 0 or less
    NegativeLine,        // a negative quantity, price or rate
    NegativeDiscount,    // discount amount or percentage below 0
    DiscountAboveTotal,  // discount above the lines' total
    BadRatio,            // withholding ticked without 0 < OranPay <= OranPayda
};

struct Result
{
    Status status = Ok;
    std::array<int, MaxRates> rates{0, 0, 0};          // KdvOran1..3, in order of first appearance
    std::array<double, MaxRates> bases{0, 0, 0};       // after the discount
    double zeroBase = 0;                               // rate-0 lines after the discount
    double total = 0;              // FaturaTutar: sum of the line amounts
    double discount = 0;           // IndirimTutar
    double discountPercent = 0;    // shown beside the discount
    double subTotal = 0;           // "Ara Toplam" = total − discount
    std::array<double, MaxRates> vat{0, 0, 0};         // KdvTutar1..3
    double vatTotal = 0;           // "Toplam Kdv"
    double withheld = 0;           // KdvTevkifat
    double grandTotal = 0;         // GenelToplam
    // With pricesIncludeVat: the total at the typed (gross) prices; the discount fields show
    // grossTotal − total there. Equal to total otherwise.
    double grossTotal = 0;

    bool ok() const { return status == Ok; }
};

// The amount of a line in lira: round(price × rate × quantity).
double lineAmount(double price, double rate, double quantity);
double lineAmount(const Line &line);
// The VAT of one line as the grid shows it: round(amount × vat / 100). The invoice's VAT is
// computed per group, not as the sum of these.
double lineVat(double amount, int vat);
// The price without VAT inside a price with it: price × 100 / (100 + vat), unrounded.
double netPrice(double grossPrice, int vat);

// Computes the totals. A result that is not Ok has every figure 0 (nothing may be saved from it).
Result compute(const Input &input);

// The message the window shows for a status that is not Ok (the fourth-rate text is the program's
// own warning).
QString statusText(Status status);

} // namespace InvoiceTotals
