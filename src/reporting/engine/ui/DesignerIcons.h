#pragma once

#include <QIcon>

// The report designer's tool icons, drawn in code so that they look the same on every desktop
// (no icon theme is needed).
namespace ReportDesign::Icons {

enum Kind {
    Save, SaveAs, Open, Preview, Undo, Redo, Cut, Copy, Paste, Delete,
    Pointer, Text, Picture, Barcode, QrCode, Line, Rectangle, Band,
    AlignLeft, AlignRight, AlignTop, AlignBottom, SameWidth, SameHeight,
    ToFront, ToBack, Grid, ZoomIn, ZoomOut, DataSet, Field, Expression,
    TextLeft, TextCenter, TextRight, TextJustify, TextTop, TextMiddle, TextBottom,
    Bold, Italic, Underline, FrameLeft, FrameTop, FrameRight, FrameBottom, FrameAll, FrameNone,
    BandUp, BandDown,
};

QIcon icon(Kind kind);

} // namespace ReportDesign::Icons
