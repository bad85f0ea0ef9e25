#pragma once

#include <QColor>

// Grid colours of the program (RGB): background, even and odd rows, header and footer, selection.
namespace GridColours {
inline const QColor background(0xFD, 0xFE, 0xFF);
inline const QColor even(0xC5, 0xE4, 0xFC);
inline const QColor odd(0xE9, 0xF5, 0xFE);
inline const QColor header(0xB8, 0xBF, 0xD3);
inline const QColor selection(0x80, 0x40, 0x40);
inline const QColor group(0xD9, 0xDE, 0xEA);
} // namespace GridColours
