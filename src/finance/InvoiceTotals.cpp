/*
 * Turns invoice lines into totals with plain arithmetic, without database or stored state.
 * compute() first refuses bad input, then lets group() add up the line amounts per VAT rate, works
 * out the discount, takes it off the bases and derives VAT, withholding and the grand total from
 * what is left. That order matters, since VAT is taken from the discounted bases. Rounding happens
 * at each step and not once at the end, so the printed parts add up.
 */
#include "finance/InvoiceTotals.h"

#include <QtGlobal>

#include "frame/Money.h"

namespace InvoiceTotals {

double lineAmount(double price, double rate, double quantity)
{
    return Money::round(price * rate * quantity);
}

double lineAmount(const Line &line)
{
    return lineAmount(line.price, line.rate, line.quantity);
}

double lineVat(double amount, int vat)
{
    return vat > 0 ? Money::round(amount * vat / 100.0) : 0.0;
}

// Stays unrounded so that the amount is rounded once, after multiplying by rate and quantity.
// 118.00 at 18 percent gives 118 × 100 / 118 = 100.00.
double netPrice(double grossPrice, int vat)
{
    return vat > 0 ? grossPrice * 100.0 / (100.0 + vat) : grossPrice;
}

namespace {

Result refused(Status status)
{
    Result r;
    r.status = status;
    return r;
}

// The bases of the groups and the rate-0 base; the rates in order of first appearance.
struct Groups
{
    std::array<int, MaxRates> rates{0, 0, 0};
    std::array<double, MaxRates> bases{0, 0, 0};
    double zero = 0;
    bool fourth = false;
};

// Looks for the line's rate in the slots first and only then takes a free one, so rates 20, 10,
// 20, 1 go to slots 0, 1, 0, 2. A rate of 0 marks a free slot, which works because lines without
// VAT have left the loop before.
Groups group(const QList<Line> &lines, bool net)
{
    Groups g;
    for (const Line &l : lines) {
        const double amount = lineAmount(net ? netPrice(l.price, l.vat) : l.price, l.rate, l.quantity);
        if (l.vat <= 0) {
            g.zero += amount;
            continue;
        }
        int slot = -1;
        for (int i = 0; i < MaxRates && slot < 0; ++i)
            if (g.rates[i] == l.vat)
                slot = i;
        for (int i = 0; i < MaxRates && slot < 0; ++i)
            if (g.rates[i] == 0) {
                g.rates[i] = l.vat;
                slot = i;
            }
        if (slot < 0) {
            g.fourth = true;
            return g;
        }
        g.bases[slot] += amount;
    }
    for (double &b : g.bases)
        b = Money::round(b);
    g.zero = Money::round(g.zero);
    return g;
}

} // namespace

Result compute(const Input &input)
{
    for (const Line &l : input.lines)
        if (l.quantity < 0 || l.price < 0 || l.rate < 0)
            return refused(NegativeLine);
    if (input.discountAmount < 0 || input.discountPercent < 0)
        return refused(NegativeDiscount);
    if (input.withholding
        && (input.ratioNumerator <= 0 || input.ratioDenominator <= 0 || input.ratioNumerator > input.ratioDenominator))
        return refused(BadRatio);

    Groups g = group(input.lines, input.pricesIncludeVat);
    if (g.fourth)
        return refused(FourthRate);
    const double total = Money::round(g.zero + g.bases[0] + g.bases[1] + g.bases[2]);
    if (total <= 0)
        return refused(NoTotal);

    Result r;
    r.rates = g.rates;
    r.total = total;
    r.grossTotal = total;
    if (input.pricesIncludeVat) {
        // The discount fields show the VAT inside the typed prices; nothing is taken off the net lines.
        const Groups gross = group(input.lines, false);
        r.grossTotal = Money::round(gross.zero + gross.bases[0] + gross.bases[1] + gross.bases[2]);
        // With one line of 118.00 at 18 percent the net total is 100.00 and the percentage 18 ×
        // 100 / 118, about 15.25. r.discount stays 0, so the bases are not reduced a second time.
        r.discountPercent = r.grossTotal > 0 ? (r.grossTotal - total) * 100.0 / r.grossTotal : 0;
    } else if (input.discountPercent > 0) {
        r.discountPercent = input.discountPercent;
        r.discount = Money::round(input.discountPercent * total / 100.0);
    } else if (input.discountAmount > 0) {
        r.discount = Money::round(input.discountAmount);
        r.discountPercent = r.discount * 100.0 / total;
    }
    // The tolerance of a tenth of a kuruş keeps a discount equal to the total from being refused
    // over a binary fraction.
    if (r.discount > total + 0.001)
        return refused(DiscountAboveTotal);

    // The discount over all bases in proportion; what rounding leaves goes to the largest base.
    std::array<double *, MaxRates + 1> bases{&g.zero, &g.bases[0], &g.bases[1], &g.bases[2]};
    if (r.discount > 0) {
        double spread = 0;
        double *largest = bases[0];
        for (double *b : bases) {
            // Rounded shares need not add up: 10.00 over three bases of 100.00 gives three times
            // 3.33, so spread is 9.99 and 0.01 is still to be taken off after the loop.
            const double share = Money::round(r.discount * *b / total);
            spread += share;
            if (*b > *largest)
                largest = b;
            *b = Money::round(*b - share);
        }
        *largest = Money::round(*largest - (r.discount - spread));
    }
    r.zeroBase = g.zero;
    r.bases = g.bases;
    r.subTotal = Money::round(total - r.discount);
    for (int i = 0; i < MaxRates; ++i) {
        // An unused slot has rate 0 and so adds no VAT.
        r.vat[i] = Money::round(r.bases[i] * r.rates[i] / 100.0);
        r.vatTotal += r.vat[i];
    }
    r.vatTotal = Money::round(r.vatTotal);
    if (input.withholding)
        r.withheld = Money::round(r.vatTotal * input.ratioNumerator / input.ratioDenominator);
    r.grandTotal = Money::round(r.subTotal + r.vatTotal - r.withheld);
    return r;
}

QString statusText(Status status)
{
    switch (status) {
    case Ok:
        return QString();
    case FourthRate:
        return QStringLiteral("Vin-Koral programı mevcut sistemde 3 Farklı KDV Oranı ile çalışmaktadır! Gerekli Düzenlemeler "
                              "için Vin-Koral yetkilileri ile irtibata geçiniz.");
    case NoTotal:
        return QStringLiteral("Fatura toplamı sıfırdan büyük olmalıdır!");
    case NegativeLine:
        return QStringLiteral("Miktar, birim fiyat ve döviz kuru eksi olamaz!");
    case NegativeDiscount:
        return QStringLiteral("İndirim eksi olamaz!");
    case DiscountAboveTotal:
        return QStringLiteral("İndirim tutarı fatura tutarından büyük olamaz!");
    case BadRatio:
        return QStringLiteral("Tevkifat oranını kontrol ediniz! (Pay 1 ile Payda arasında olmalıdır.)");
    }
    return QString();
}

} // namespace InvoiceTotals
