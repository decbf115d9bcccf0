#pragma once

// Stateless helpers shared by the toolkit: frame-rate-independent springs
// (simulated one whole millisecond at a time), index, angle and fraction
// wrapping, colour packing, pixel/texture-coordinate rectangle conversions
// (pixel rectangles have a top-left origin, texture coordinates a
// bottom-left one), the clipping fit offset and the half-pixel offset of the
// desktop platforms. Every rounding sends halves to even.

#include "platform/brisol/String.h"
#include "scriptapi/Bounds.h"
#include "scriptapi/Color.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Rect.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector2.h"
#include "scriptapi/Vector3.h"

#include <cstdint>

namespace Toolkit
{

class UIWidget;

struct UIMath
{
    static int32_t ClampIndex(int32_t index, int32_t count);
    static int32_t WrapIndex(int32_t index, int32_t count);
    static float WrapAngle(float degrees);
    static float WrapUnit(float value);
    static int32_t HexDigitValue(char16_t character);

    static int32_t ColorToInt(OrvexEngine::Color color);
    static OrvexEngine::Color ColorFromInt(int32_t value);
    static OrvexEngine::Color ColorFromHex(uint32_t value);
    static brisol::Ref<brisol::String> BinaryString(int32_t value, int32_t bits);

    static OrvexEngine::Rect ConvertToTexCoords(OrvexEngine::Rect rect, int32_t width, int32_t height);
    static OrvexEngine::Rect ConvertToPixels(OrvexEngine::Rect rect, int32_t width, int32_t height,
                                             bool round);
    static OrvexEngine::Rect SnapRect(OrvexEngine::Rect rect);
    static OrvexEngine::Rect SnapRect(OrvexEngine::Rect rect, int32_t width, int32_t height);

    static OrvexEngine::Vector3 HalfPixelOffset(OrvexEngine::Vector3 position);
    static OrvexEngine::Vector3 HalfPixelOffset(OrvexEngine::Vector3 position, OrvexEngine::Vector3 scale);

    static OrvexEngine::Vector2 FitOffset(OrvexEngine::Vector2 contentMin, OrvexEngine::Vector2 contentMax,
                                          OrvexEngine::Vector2 areaMin, OrvexEngine::Vector2 areaMax);

    static OrvexEngine::Vector3 SpringDamp(OrvexEngine::Vector3& velocity, float strength, float deltaTime);
    static OrvexEngine::Vector2 SpringDamp(OrvexEngine::Vector2& velocity, float strength, float deltaTime);
    static float SpringLerp(float strength, float deltaTime);
    static float SpringLerp(float from, float to, float strength, float deltaTime);
    static OrvexEngine::Vector2 SpringLerp(OrvexEngine::Vector2 from, OrvexEngine::Vector2 to, float strength,
                                           float deltaTime);
    static OrvexEngine::Vector3 SpringLerp(OrvexEngine::Vector3 from, OrvexEngine::Vector3 to, float strength,
                                           float deltaTime);
    static OrvexEngine::Quaternion SpringLerp(OrvexEngine::Quaternion from, OrvexEngine::Quaternion to,
                                              float strength, float deltaTime);
    static float StepAngleTowards(float from, float to, float maxStep);

    // Bounds of the active widgets on the transform's object and below it:
    // in world space (zero-sized at the transform without widgets), or in
    // root's local space (zero-sized at the origin without widgets). For a
    // sprite widget the relative bounds are those of its rectangle inside
    // the sprite's borders.
    static OrvexEngine::Bounds WorldWidgetBounds(brisol::Ref<OrvexEngine::Transform> transform);
    static OrvexEngine::Bounds CalculateRelativeWidgetBounds(brisol::Ref<OrvexEngine::Transform> root,
                                                             brisol::Ref<OrvexEngine::Transform> child);
    static OrvexEngine::Bounds CalculateRelativeWidgetBounds(brisol::Ref<OrvexEngine::Transform> root,
                                                             brisol::Ref<UIWidget> widget);
    static OrvexEngine::Bounds CalculateRelativeWidgetBounds(brisol::Ref<OrvexEngine::Transform> transform);
};

} // namespace Toolkit
