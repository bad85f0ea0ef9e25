#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

// Barcodes (through zint) and QR codes (through libqrencode) as geometry the painter scales.
namespace Report::Codes {

struct Barcode
{
    QVector<QRectF> bars;   // in symbol units
    QSizeF size;            // the symbol's size in the same units
    QString text;           // the human-readable text (EAN-13 with its check digit)
    QString error;          // why the value could not be encoded
    bool ok() const { return error.isEmpty() && !bars.isEmpty(); }
};

struct QrCode
{
    int width = 0;          // modules per side
    QVector<bool> modules;  // row by row, true = dark
    QString error;
    bool ok() const { return error.isEmpty() && width > 0; }
    bool dark(int x, int y) const { return modules.value(y * width + x); }
};

// kind: "Code128" or "EAN13" (12 or 13 digits; the check digit is computed when 12 are given).
Barcode barcode(const QString &kind, const QString &value);
QrCode qrCode(const QString &value);

} // namespace Report::Codes
