/*
 * Fits a stored window rectangle into a screen's free area. The size is clamped first and the
 * position after it, because how far the window may move depends on the size it ends with.
 */
#include "frame/WindowPlacement.h"

#include <algorithm>

namespace WindowPlacement {

QRect place(const QRect &stored, const QRect &available, const QMargins &frame)
{
    if (!available.isValid())
        return stored;
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const int width = std::clamp(stored.width(), 1, std::max(1, available.width() - frameWidth));
    const int height = std::clamp(stored.height(), 1, std::max(1, available.height() - frameHeight));

    // The outer rectangle (frame included) must lie inside the free area.
    const int outerWidth = width + frameWidth;
    const int outerHeight = height + frameHeight;
    // With an area 1920 wide from 0, no frame, x 1800 and width 400, x becomes 1520. std::max
    // keeps the bounds in order, as std::clamp requires.
    const int outerLeft = std::clamp(stored.x() - frame.left(), available.left(),
                                     std::max(available.left(), available.left() + available.width() - outerWidth));
    const int outerTop = std::clamp(stored.y() - frame.top(), available.top(),
                                    std::max(available.top(), available.top() + available.height() - outerHeight));
    return QRect(outerLeft + frame.left(), outerTop + frame.top(), width, height);
}

} // namespace WindowPlacement
