#pragma once
// Frames on whole points, as the platform's integral rectangles.

#include "platform/foundation/ViewTree.h"

#include <cmath>

namespace adnexa
{
// The smallest rectangle of whole points that holds `rect`.
inline foundation::Rect MPIntegralRect(const foundation::Rect& rect)
{
    const float left = std::floor(rect.x), top = std::floor(rect.y);
    return {left, top, std::ceil(rect.x + rect.width) - left, std::ceil(rect.y + rect.height) - top};
}
} // namespace adnexa
