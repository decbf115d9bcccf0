#pragma once

#include "scriptapi/Vector4.h"

namespace OrvexEngine
{

// OrvexEngine.Color: r g b a floats in order.
struct Color
{
    BRISOL_CLASS(Color, void)

public:
    float r;
    float g;
    float b;
    float a;

    Color() = default;
    constexpr Color(float inR, float inG, float inB, float inA) : r(inR), g(inG), b(inB), a(inA) {}
    constexpr Color(float inR, float inG, float inB) : r(inR), g(inG), b(inB), a(1.0f) {}
    constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    static Color get_red() { return Color(1.0f, 0.0f, 0.0f, 1.0f); }
    static Color get_green() { return Color(0.0f, 1.0f, 0.0f, 1.0f); }
    static Color get_blue() { return Color(0.0f, 0.0f, 1.0f, 1.0f); }
    static Color get_white() { return Color(1.0f, 1.0f, 1.0f, 1.0f); }
    static Color get_black() { return Color(0.0f, 0.0f, 0.0f, 1.0f); }
    // 235/255 and 4/255.
    static Color get_yellow() { return Color(1.0f, 0.92156863f, 0.015686275f, 1.0f); }
    static Color get_grey() { return Color(0.5f, 0.5f, 0.5f, 1.0f); }
    static Color get_gray() { return get_grey(); }

    // t clamped to [0, 1].
    static Color Lerp(Color from, Color to, float t)
    {
        t = Mathf::Clamp01(t);
        return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                     from.a + (to.a - from.a) * t);
    }

    Vector4 AsVector4() const { return Vector4(r, g, b, a); }

    // Alpha too.
    friend Color operator*(Color c, float d) { return Color(c.r * d, c.g * d, c.b * d, c.a * d); }
    // As vectors: within a squared distance of about 1e-10. Equals is exact.
    friend bool operator==(Color lhs, Color rhs) { return lhs.AsVector4() == rhs.AsVector4(); }
    friend bool operator!=(Color lhs, Color rhs) { return !(lhs == rhs); }

    bool Equals(brisol::Object* other) const;
    int32_t GetHashCode() const { return AsVector4().GetHashCode(); }
    brisol::Ref<brisol::String> ToString() const;
};

static_assert(sizeof(Color) == 16);

} // namespace OrvexEngine
