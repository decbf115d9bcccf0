#pragma once

#include "scriptapi/Vector2.h"

namespace OrvexEngine
{

// OrvexEngine.Rect: x y (the minimum corner), width, height in order; the
// right and bottom edges are computed each time they are read.
struct Rect
{
    BRISOL_CLASS(Rect, void)

public:
    float x;
    float y;
    float width;
    float height;

    Rect() = default;
    constexpr Rect(float inX, float inY, float inWidth, float inHeight)
        : x(inX), y(inY), width(inWidth), height(inHeight)
    {
    }

    // Nothing is swapped: a maximum below the minimum gives a negative size.
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax)
    {
        return Rect(xmin, ymin, xmax - xmin, ymax - ymin);
    }

    float get_x() const { return x; }
    void set_x(float value) { x = value; }
    float get_y() const { return y; }
    void set_y(float value) { y = value; }
    float get_width() const { return width; }
    void set_width(float value) { width = value; }
    float get_height() const { return height; }
    void set_height(float value) { height = value; }

    float get_xMin() const { return x; }
    float get_yMin() const { return y; }
    float get_xMax() const { return x + width; }
    float get_yMax() const { return y + height; }
    // The opposite edge stays where it was.
    void set_xMin(float value)
    {
        const float xMax = get_xMax();
        width = xMax - value;
        x = value;
    }
    void set_yMin(float value)
    {
        const float yMax = get_yMax();
        height = yMax - value;
        y = value;
    }
    void set_xMax(float value) { width = value - x; }
    void set_yMax(float value) { height = value - y; }

    // The left and top edges are inside, the right and bottom edges outside.
    bool Contains(Vector2 point) const
    {
        return point.x >= get_xMin() && point.x < get_xMax() && point.y >= get_yMin() && point.y < get_yMax();
    }

    // Field by field as floats, so a NaN field makes two rectangles unequal.
    friend bool operator==(Rect lhs, Rect rhs)
    {
        return lhs.x == rhs.x && lhs.y == rhs.y && lhs.width == rhs.width && lhs.height == rhs.height;
    }
    friend bool operator!=(Rect lhs, Rect rhs) { return !(lhs == rhs); }

    bool Equals(brisol::Object* other) const;
    int32_t GetHashCode() const
    {
        return FloatHash(x) ^ (FloatHash(width) << 2) ^ (FloatHash(y) >> 2) ^ (FloatHash(height) >> 1);
    }
    brisol::Ref<brisol::String> ToString() const;
};

static_assert(sizeof(Rect) == 16);

} // namespace OrvexEngine
