/*
 * Turns a text into drawable geometry: bar rectangles through zint for a barcode, a square grid of
 * modules through qrencode for a QR code. Both functions report failure in the result's error
 * field, so a caller checks that first. The libraries' C objects live only inside a call; what is
 * needed is copied out before they are freed.
 */
#include "reporting/engine/Codes.h"

#include <algorithm>

#include <qrencode.h>
#include <zint.h>

namespace Report::Codes {

Barcode barcode(const QString &kind, const QString &value)
{
    Barcode out;
    if (value.isEmpty()) {
        out.error = QStringLiteral("Barkod değeri boş.");
        return out;
    }
    zint_symbol *symbol = ZBarcode_Create();
    if (!symbol) {
        out.error = QStringLiteral("Barkod oluşturulamadı.");
        return out;
    }
    const bool ean = kind.compare(QLatin1String("EAN13"), Qt::CaseInsensitive) == 0;
    symbol->symbology = ean ? BARCODE_EANX : BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    const QByteArray data = value.toUtf8();
    // Twelve digits get their check digit from zint, "123456789012" becoming "1234567890128";
    // thirteen must already end in the right one.
    if (ean && (value.size() < 12 || value.size() > 13)) {
        out.error = QStringLiteral("EAN-13 barkodu 12 veya 13 rakam ister: %1").arg(value);
    } else {
        const int rc = ZBarcode_Encode_and_Buffer_Vector(symbol, reinterpret_cast<const unsigned char *>(data.constData()),
                                                         int(data.size()), 0);
        // Warnings of zint lie below ZINT_ERROR and still leave a usable symbol, so they count as
        // success.
        if (rc >= ZINT_ERROR) {
            out.error = QString::fromLatin1(symbol->errtxt);
        } else if (symbol->vector) {
            out.size = QSizeF(symbol->vector->width, symbol->vector->height);
            for (zint_vector_rect *r = symbol->vector->rectangles; r; r = r->next)
                out.bars.append(QRectF(r->x, r->y, r->width, r->height));
            // Taken from the symbol rather than from value, so that a check digit added by zint is
            // in the text too.
            out.text = QString::fromUtf8(reinterpret_cast<const char *>(symbol->text));
            if (out.text.isEmpty())
                out.text = value;
        }
    }
    ZBarcode_Delete(symbol);
    return out;
}

QrCode qrCode(const QString &value)
{
    QrCode out;
    if (value.isEmpty()) {
        out.error = QStringLiteral("QR kod değeri boş.");
        return out;
    }
    const QByteArray data = value.toUtf8();
    // Version 0 lets the library choose the smallest size that holds the data.
    QRinput *input = QRinput_new2(0, QR_ECLEVEL_M);
    if (!input) {
        out.error = QStringLiteral("QR kod oluşturulamadı.");
        return out;
    }
    // Bytes of a QR code are Latin-1 unless the code says otherwise: a value with letters beyond
    // ASCII ("ö", "ş") carries the UTF-8 designator (ECI 26), so readers do not have to guess.
    const bool ascii = std::all_of(data.begin(), data.end(), [](char c) { return uchar(c) < 0x80; });
    QRcode *code = nullptr;
    // The designator has to be in the input before the data it describes. If either step fails,
    // code stays null and the error below is set.
    if ((ascii || QRinput_appendECIheader(input, 26) == 0)
        && QRinput_append(input, QR_MODE_8, int(data.size()), reinterpret_cast<const unsigned char *>(data.constData())) == 0)
        code = QRcode_encodeInput(input);
    QRinput_free(input);
    if (!code) {
        out.error = QStringLiteral("QR kod oluşturulamadı (değer çok uzun olabilir).");
        return out;
    }
    out.width = code->width;
    // The grid runs row by row: at width 21, row 2, column 3 (from 0) is index 45. Only the lowest
    // bit of a library byte tells dark from light, hence the mask.
    out.modules.resize(code->width * code->width);
    for (int i = 0; i < out.modules.size(); ++i)
        out.modules[i] = code->data[i] & 1;
    QRcode_free(code);
    return out;
}

} // namespace Report::Codes
