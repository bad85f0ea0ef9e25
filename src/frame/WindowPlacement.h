#pragma once

#include <QMargins>
#include <QRect>

// Where a window opens: its stored place and size (the inside of the window, without the title
// bar and border the window manager adds) put back exactly, unless that would leave any part of the
// window, frame included, outside the screen's free area (a screen that is gone, smaller, or moved).
namespace WindowPlacement {

// The inside rectangle to give the window. `frame` is what the window manager adds around the
// inside (zero where it is not known yet). A window too large for the free area is made as large
// as the area; then it is moved the least distance that brings it, frame included, into the area.
QRect place(const QRect &stored, const QRect &available, const QMargins &frame = {});

} // namespace WindowPlacement
