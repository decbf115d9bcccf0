/*
 * Does the small calculations behind the toolkit's movement, indexing, colours and pixel
 * alignment. The springs turn the frame time into whole steps with Milliseconds; the vector and
 * quaternion forms of SpringLerp reduce to one fraction from the scalar form. The rectangle
 * functions convert between pixels and texture coordinates in both directions, and snapping
 * texture coordinates goes through pixels and back. Nothing is kept between calls, so a spring's
 * velocity lives with the caller and is updated by reference.
 */
#include "toolkit/UIMath.h"

#include "scriptapi/Application.h"
#include "scriptapi/Mathf.h"
#include "toolkit/ToolkitLiterals.h"

#include <cmath>
#include <string>

namespace Toolkit
{

using OrvexEngine::Color;
using OrvexEngine::Mathf;
using OrvexEngine::Rect;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{

// The platform codes of the desktop players and the editor, whose
// rasterisers sample texel centres half a pixel off.
bool UsesHalfPixelOffset()
{
    const int32_t platform = OrvexEngine::Application::get_platform();
    return platform == 2 || platform == 5 || platform == 7;
}

// True when the rounded scale is an even number. For 6, half is 3 and doubles back to 6; for 5,
// half is 2.5, which rounds to 2 and gives 4, so it is odd.
bool IsEven(float scale)
{
    return Mathf::Round(scale) == 2.0f * Mathf::Round(scale / 2.0f);
}

// A 0.0167 s frame gives 17 steps. A frame too short to round to 1 ms gives 0, and the springs
// then do not move.
int32_t Milliseconds(float deltaTime)
{
    return Mathf::RoundToInt(deltaTime * 1000.0f);
}

} // namespace

// The result is a valid index only when count is at least 1.
int32_t UIMath::ClampIndex(int32_t index, int32_t count)
{
    if (index < 0)
        return 0;
    return index < count ? index : count - 1;
}

// Index -7 with count 5 becomes -2, then 3. The loop makes the index non-negative first because %
// keeps the sign of a negative operand in C++.
int32_t UIMath::WrapIndex(int32_t index, int32_t count)
{
    if (count <= 0)
        return 0;
    while (index < 0)
        index += count;
    return index % count;
}

// Brings the angle into -180 to 180, both ends included: 540 becomes 180, and -180 stays as it is.
// It takes one pass per full turn.
float UIMath::WrapAngle(float degrees)
{
    while (degrees > 180.0f)
        degrees -= 360.0f;
    while (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}

float UIMath::WrapUnit(float value)
{
    // Floor rounds down, so negative values wrap upwards: -0.25 becomes 0.75.
    return value - std::floor(value);
}

int32_t UIMath::HexDigitValue(char16_t character)
{
    if (character >= u'0' && character <= u'9')
        return character - u'0';
    if (character >= u'A' && character <= u'F')
        return character - u'A' + 10;
    if (character >= u'a' && character <= u'f')
        return character - u'a' + 10;
    // Anything that is not a hex digit counts as 15, the same as F.
    return 15;
}

// Packs red into the highest byte and alpha into the lowest. Channels must lie within 0 to 1,
// since the shifted values are not masked; opaque white fills every bit and comes back as -1.
int32_t UIMath::ColorToInt(Color color)
{
    const auto channel = [](float value, int shift)
    { return static_cast<uint32_t>(Mathf::RoundToInt(value * 255.0f)) << shift; };
    return static_cast<int32_t>(channel(color.r, 24) | channel(color.g, 16) | channel(color.b, 8) |
                                channel(color.a, 0));
}

Color UIMath::ColorFromInt(int32_t value)
{
    // Unsigned, so that shifting red down brings in no sign bits. The scale is 1/255, which maps
    // 255 to 1.
    const uint32_t bits = static_cast<uint32_t>(value);
    const float scale = 0.003921569f;
    return Color(static_cast<float>((bits >> 24) & 0xFF) * scale,
                 static_cast<float>((bits >> 16) & 0xFF) * scale,
                 static_cast<float>((bits >> 8) & 0xFF) * scale, static_cast<float>(bits & 0xFF) * scale);
}

Color UIMath::ColorFromHex(uint32_t value)
{
    return ColorFromInt(static_cast<int32_t>(value));
}

// Writes the lowest bits of the value, highest first: 5 with 4 bits gives 0101. Bits must not
// exceed 32, the width of the shifted value; 0 or less gives an empty string.
brisol::Ref<brisol::String> UIMath::BinaryString(int32_t value, int32_t bits)
{
    std::string text;
    for (int32_t bit = bits; bit > 0; --bit)
    {
        if (bit == 8 || bit == 16 || bit == 24)
            text += Literals::kBinarySeparator;
        text += ((static_cast<uint32_t>(value) >> (bit - 1)) & 1u) != 0 ? '1' : '0';
    }
    return brisol::NewStringFromUTF8(text.c_str());
}

Rect UIMath::ConvertToTexCoords(Rect rect, int32_t width, int32_t height)
{
    // Avoids dividing by zero; the rectangle comes back unconverted.
    if (width == 0 || height == 0)
        return rect;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The vertical edges swap roles because the axis flips. In a 256 by 128 texture, pixels x 64
    // to 128 and y 0 to 32 become x 0.25 to 0.5 and y 0.75 to 1.
    return Rect::MinMaxRect(rect.get_xMin() / w, 1.0f - rect.get_yMax() / h, rect.get_xMax() / w,
                            1.0f - rect.get_yMin() / h);
}

Rect UIMath::ConvertToPixels(Rect rect, int32_t width, int32_t height, bool round)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    float xMin = rect.get_xMin() * w;
    float xMax = rect.get_xMax() * w;
    float yMin = (1.0f - rect.get_yMax()) * h;
    float yMax = (1.0f - rect.get_yMin()) * h;
    if (round)
    {
        xMin = Mathf::Round(xMin);
        xMax = Mathf::Round(xMax);
        yMin = Mathf::Round(yMin);
        yMax = Mathf::Round(yMax);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

Rect UIMath::SnapRect(Rect rect)
{
    rect.set_xMin(Mathf::Round(rect.get_xMin()));
    rect.set_yMin(Mathf::Round(rect.get_yMin()));
    rect.set_xMax(Mathf::Round(rect.get_xMax()));
    rect.set_yMax(Mathf::Round(rect.get_yMax()));
    return rect;
}

Rect UIMath::SnapRect(Rect rect, int32_t width, int32_t height)
{
    return ConvertToTexCoords(SnapRect(ConvertToPixels(rect, width, height, true)), width, height);
}

Vector3 UIMath::HalfPixelOffset(Vector3 position)
{
    if (UsesHalfPixelOffset())
    {
        position.x -= 0.5f;
        position.y += 0.5f;
    }
    return position;
}

// Shifts each axis only when its size is even: on the affected platforms a 64 by 33 scale moves x
// and leaves y.
Vector3 UIMath::HalfPixelOffset(Vector3 position, Vector3 scale)
{
    if (UsesHalfPixelOffset())
    {
        if (IsEven(scale.x))
            position.x -= 0.5f;
        if (IsEven(scale.y))
            position.y += 0.5f;
    }
    return position;
}

// Returns how far to move the content so that it lies inside the area, each axis on its own.
// Content from 90 to 120 in an area from 0 to 100 gives -20.
Vector2 UIMath::FitOffset(Vector2 contentMin, Vector2 contentMax, Vector2 areaMin, Vector2 areaMax)
{
    const auto axis = [](float contentLow, float contentHigh, float areaLow, float areaHigh)
    {
        const float oversize = (contentHigh - contentLow) - (areaHigh - areaLow);
        // Content larger than the area may slide until either of its ends meets the area's. With
        // content 150 long and an area from 0 to 100, the limits become -50 and 150, so content
        // from 20 to 170 moves by -20.
        if (oversize > 0.0f)
        {
            areaLow -= oversize;
            areaHigh += oversize;
        }
        float offset = 0.0f;
        if (contentLow < areaLow)
            offset += areaLow - contentLow;
        if (contentHigh > areaHigh)
            offset -= contentHigh - areaHigh;
        return offset;
    };
    return Vector2(axis(contentMin.x, contentMax.x, areaMin.x, areaMax.x),
                   axis(contentMin.y, contentMax.y, areaMin.y, areaMax.y));
}

// Returns the distance covered in this frame and leaves the slowed velocity in the caller's
// variable for the next one. With velocity 100 and strength 10, the first step adds 6 and slows it
// to 99, the second adds 5.94.
Vector3 UIMath::SpringDamp(Vector3& velocity, float strength, float deltaTime)
{
    const int32_t steps = Milliseconds(deltaTime);
    const float damping = 1.0f - strength * 0.001f;
    Vector3 offset(0.0f, 0.0f, 0.0f);
    for (int32_t step = 0; step < steps; ++step)
    {
        offset = offset + velocity * 0.06f;
        velocity = velocity * damping;
    }
    return offset;
}

Vector2 UIMath::SpringDamp(Vector2& velocity, float strength, float deltaTime)
{
    Vector3 velocity3(velocity.x, velocity.y, 0.0f);
    const Vector3 offset = SpringDamp(velocity3, strength, deltaTime);
    // Copied back because the steps ran on a temporary; without this the caller's velocity would
    // never decay.
    velocity = Vector2(velocity3.x, velocity3.y);
    return Vector2(offset.x, offset.y);
}

// The share of the remaining way to cover in this frame. Strength 10 over 2 ms gives 0.01 and then
// 0.0199, as each step takes 1% of what is left.
float UIMath::SpringLerp(float strength, float deltaTime)
{
    return SpringLerp(0.0f, 1.0f, strength, deltaTime);
}

float UIMath::SpringLerp(float from, float to, float strength, float deltaTime)
{
    const int32_t steps = Milliseconds(deltaTime);
    const float factor = strength * 0.001f;
    for (int32_t step = 0; step < steps; ++step)
        from = Mathf::Lerp(from, to, factor);
    return from;
}

Vector2 UIMath::SpringLerp(Vector2 from, Vector2 to, float strength, float deltaTime)
{
    return Vector2::Lerp(from, to, SpringLerp(strength, deltaTime));
}

Vector3 UIMath::SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime)
{
    return Vector3::Lerp(from, to, SpringLerp(strength, deltaTime));
}

OrvexEngine::Quaternion UIMath::SpringLerp(OrvexEngine::Quaternion from, OrvexEngine::Quaternion to,
                                           float strength, float deltaTime)
{
    return OrvexEngine::Quaternion::Slerp(from, to, SpringLerp(strength, deltaTime));
}

// Turns the shorter way round: from 350 to 10 the difference is 20, not -340, so a step of 5 gives
// 355. The result is not wrapped, and a step of 30 ends at 370.
float UIMath::StepAngleTowards(float from, float to, float maxStep)
{
    const float difference = WrapAngle(to - from);
    if (std::fabs(difference) > maxStep)
        return from + maxStep * Mathf::Sign(difference);
    return from + difference;
}

} // namespace Toolkit
