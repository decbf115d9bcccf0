#include "Runtime/Textures/ReadbackRectangle.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Widened, so that a huge size with a far-off origin cannot overflow.
void ClipAxis(int& origin, int& size)
{
    if (origin >= 0)
        return;
    size = static_cast<int>(std::max<int64_t>(int64_t(size) + origin, 0));
    origin = 0;
}
} // namespace

void ClipReadbackOrigin(int& x, int& y, int& width, int& height)
{
    ClipAxis(x, width);
    ClipAxis(y, height);
}
