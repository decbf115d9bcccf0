/*
 * Computes a text quad's corner positions from its pivot and its texture coordinates from the
 * measured sizes, without keeping any state. Both results use the same corner order, so entry i of
 * one belongs to entry i of the other.
 */
#include "scriptlibs/SysFont/SysFontQuad.h"

#include "scriptlibs/SysFont/SysFontText.h"

namespace SysFont
{
std::array<OrvexEngine::Vector3, 4> QuadCorners(int32_t pivot)
{
    // Centred by default. Each switch moves one axis only: kPivotTop keeps x at -0.5 to 0.5 and
    // sets y to -1 to 0.
    float left = -0.5f, right = 0.5f, bottom = -0.5f, top = 0.5f;
    switch (pivot)
    {
    case kPivotTopLeft:
    case kPivotLeft:
    case kPivotBottomLeft:
        left = 0.0f, right = 1.0f;
        break;
    case kPivotTopRight:
    case kPivotRight:
    case kPivotBottomRight:
        left = -1.0f, right = 0.0f;
        break;
    default:
        break;
    }
    switch (pivot)
    {
    case kPivotBottomLeft:
    case kPivotBottom:
    case kPivotBottomRight:
        bottom = 0.0f, top = 1.0f;
        break;
    case kPivotTopLeft:
    case kPivotTop:
    case kPivotTopRight:
        bottom = -1.0f, top = 0.0f;
        break;
    default:
        break;
    }
    return {OrvexEngine::Vector3(left, bottom, 0.0f), OrvexEngine::Vector3(right, bottom, 0.0f),
            OrvexEngine::Vector3(left, top, 0.0f), OrvexEngine::Vector3(right, top, 0.0f)};
}

std::array<OrvexEngine::Vector2, 4> TextUVs(int32_t textWidth, int32_t textHeight, int32_t width,
                                            int32_t height)
{
    // Text of 100 x 20 in a 128 x 32 texture gives u = 0.78125 and v = 0.625. Width and height
    // must not be zero.
    const float u = static_cast<float>(textWidth) / static_cast<float>(width);
    const float v = static_cast<float>(textHeight) / static_cast<float>(height);
    return {OrvexEngine::Vector2(0.0f, 0.0f), OrvexEngine::Vector2(u, 0.0f), OrvexEngine::Vector2(0.0f, v),
            OrvexEngine::Vector2(u, v)};
}
} // namespace SysFont
