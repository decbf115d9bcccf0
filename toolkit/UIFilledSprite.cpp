/*
 * Builds the quads of a sprite that is shown only in part, cut along a line or by a turning wedge.
 * The setters clamp or compare the new value and raise changed only on a real difference.
 * FillGeometry trims the rectangle itself for the linear directions; for the radial ones it cuts
 * the sprite into one, two or four pieces, turns each with Rotate so that the wedge's pivot lies
 * at corner 2, and lets AdjustRadial trim it. Positions and texture coordinates go through the
 * same steps, so the image is cut and not squeezed.
 */
#include "toolkit/UIFilledSprite.h"

#include "scriptapi/Mathf.h"

#include <algorithm>
#include <cmath>

BRISOL_REGISTER_ENUM(Toolkit::FillDirection, "Bilm", "", "FillDirection")
{
    c.Value("Horizontal", Toolkit::FillDirection::Horizontal);
    c.Value("Vertical", Toolkit::FillDirection::Vertical);
    c.Value("Radial90", Toolkit::FillDirection::Radial90);
    c.Value("Radial180", Toolkit::FillDirection::Radial180);
    c.Value("Radial360", Toolkit::FillDirection::Radial360);
}

namespace Toolkit
{

using OrvexEngine::Mathf;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{

// The quadrants of the unit square in fill order (xFrom, xTo, yFrom, yTo):
// the 360-degree wedge starts at the top centre and turns counter-clockwise.
constexpr float kQuadrants[4][4] = {
    {0.5f, 1.0f, 0.0f, 0.5f}, {0.5f, 1.0f, 0.5f, 1.0f}, {0.0f, 0.5f, 0.5f, 1.0f}, {0.0f, 0.5f, 0.0f, 0.5f}};

// Corner 2 is the pivot for AdjustRadial. Corners 0 and 1 share x, and corners 0 and 3 share y;
// the trimming relies on both.
void UnitSquare(Vector2 corners[4])
{
    corners[0] = Vector2(0.0f, 0.0f);
    corners[1] = Vector2(0.0f, 1.0f);
    corners[2] = Vector2(1.0f, 1.0f);
    corners[3] = Vector2(1.0f, 0.0f);
}

// Values outside 0..1 are clamped first, and the fraction is cut off: 0.5 becomes 127.
OrvexEngine::Color32 Tint(const OrvexEngine::Color& color)
{
    const auto channel = [](float value)
    { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f); };
    return OrvexEngine::Color32(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

} // namespace

BRISOL_REGISTER(UIFilledSprite, "Bilm", "")
void UIFilledSprite::Bind(brisol::ClassBuilder<UIFilledSprite>& c)
{
    c.Field("fillDirection", &UIFilledSprite::fillDirection);
    c.Field("fillAmount", &UIFilledSprite::fillAmount);
    c.Field("invert", &UIFilledSprite::invert);
}

void UIFilledSprite::ctor()
{
    fillDirection = FillDirection::Radial360;
    fillAmount = 1.0f;
}

void UIFilledSprite::set_fillDirection(FillDirection value)
{
    if (fillDirection == value)
        return;
    fillDirection = value;
    changed = true;
}

// Clamping comes before the comparison, so setting 1.7 on a full sprite changes nothing.
void UIFilledSprite::set_fillAmount(float value)
{
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (clamped == fillAmount)
        return;
    fillAmount = clamped;
    changed = true;
}

void UIFilledSprite::set_invert(bool value)
{
    if (invert == value)
        return;
    invert = value;
    changed = true;
}

// Trims a quad to a wedge around corner 2 and returns false when nothing is left to draw. Not
// inverted, the wedge grows from the edge towards corner 1; inverted, from the edge towards corner
// 3. On the unit square, fill 0.25 not inverted leaves the triangle (0, 0.586), (0, 1), (1, 1),
// with corner 3 moved onto corner 0.
bool UIFilledSprite::AdjustRadial(Vector2 xy[4], Vector2 uv[4], float fill, bool inverted)
{
    if (fill < 0.001f)
        return false;
    if (fill > 0.999f && !inverted)
        return true;
    // Callers pass values above 1 for pieces that are already full, so the fill is limited before
    // it becomes an angle.
    float angle = Mathf::Clamp01(fill);
    if (!inverted)
        angle = 1.0f - angle;
    angle *= 1.5707964f;
    float sn = std::sin(angle);
    float cs = std::cos(angle);
    // Dividing by the larger of the two moves the ray's end from the circle onto the square's
    // border. At 22.5 degrees, sine 0.383 and cosine 0.924 become 0.414 and 1.
    if (sn > cs)
    {
        cs /= sn;
        sn = 1.0f;
        if (!inverted)
        {
            xy[0].y = Mathf::Lerp(xy[2].y, xy[0].y, cs);
            xy[3].y = xy[0].y;
            uv[0].y = Mathf::Lerp(uv[2].y, uv[0].y, cs);
            uv[3].y = uv[0].y;
        }
    }
    else if (cs > sn)
    {
        sn /= cs;
        cs = 1.0f;
        if (inverted)
        {
            xy[0].x = Mathf::Lerp(xy[2].x, xy[0].x, sn);
            xy[1].x = xy[0].x;
            uv[0].x = Mathf::Lerp(uv[2].x, uv[0].x, sn);
            uv[1].x = uv[0].x;
        }
    }
    else
    {
        sn = 1.0f;
        cs = 1.0f;
    }
    if (inverted)
    {
        xy[1].y = Mathf::Lerp(xy[2].y, xy[0].y, cs);
        uv[1].y = Mathf::Lerp(uv[2].y, uv[0].y, cs);
    }
    else
    {
        xy[3].x = Mathf::Lerp(xy[2].x, xy[0].x, sn);
        uv[3].x = Mathf::Lerp(uv[2].x, uv[0].x, sn);
    }
    return true;
}

// Each step moves the corners on by one index and swaps x and y. The swap keeps the shared x and y
// that AdjustRadial needs, but an odd number of steps reverses the winding. One step turns the
// unit square into (0,1), (0,0), (1,0), (1,1), with the pivot at (1,0).
void UIFilledSprite::Rotate(Vector2 corners[4], int32_t offset)
{
    for (int32_t step = 0; step < offset; ++step)
    {
        const Vector2 last = corners[3];
        corners[3] = Vector2(corners[2].y, corners[2].x);
        corners[2] = Vector2(corners[1].y, corners[1].x);
        corners[1] = Vector2(corners[0].y, corners[0].x);
        corners[0] = Vector2(last.y, last.x);
    }
}

void UIFilledSprite::FillGeometry(GrowableList<Vector3>& vertices, GrowableList<Vector2>& uvs,
                                  GrowableList<OrvexEngine::Color32>& colors)
{
    // The sprite spans x from 0 to 1 and y from 0 at the top down to -1.
    float x0 = 0.0f, x1 = 1.0f, y0 = 0.0f, y1 = -1.0f;
    float uMin = outerUV.get_xMin(), vMin = outerUV.get_yMin(), uMax = outerUV.get_xMax(),
          vMax = outerUV.get_yMax();
    const float f = fillAmount;
    // Position and texture range shrink together. With f 0.25, horizontal keeps x 0 to 0.25, or
    // 0.75 to 1 when inverted.
    if (fillDirection == FillDirection::Horizontal)
    {
        if (!invert)
        {
            x1 = f;
            uMax = uMin + (uMax - uMin) * f;
        }
        else
        {
            x0 = 1.0f - f;
            uMin = uMax - (uMax - uMin) * f;
        }
    }
    else if (fillDirection == FillDirection::Vertical)
    {
        if (!invert)
        {
            // Not inverted, the fill rises from the bottom: 0.25 keeps y -0.75 to -1 and the
            // lowest quarter of the texture.
            y0 = -(1.0f - f);
            vMax = vMin + (vMax - vMin) * f;
        }
        else
        {
            y1 = -f;
            vMin = vMax - (vMax - vMin) * f;
        }
    }
    Vector2 xy[4] = {{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    Vector2 uv[4] = {{uMax, vMax}, {uMax, vMin}, {uMin, vMin}, {uMin, vMax}};
    const OrvexEngine::Color32 tint = Tint(color);

    const auto appendCorner = [&](const Vector2& xyCorner, const Vector2& uvCorner)
    {
        vertices.Add(Vector3(xyCorner.x, xyCorner.y, 0.0f));
        uvs.Add(uvCorner);
        colors.Add(tint);
    };
    // Unit coordinates run from corner 0, the top right, to corner 2, the bottom left, so a larger
    // x lies further left.
    const auto appendUnit = [&](const Vector2& o, const Vector2& q)
    {
        appendCorner(Vector2(Mathf::Lerp(xy[0].x, xy[2].x, o.x), Mathf::Lerp(xy[0].y, xy[2].y, o.y)),
                     Vector2(Mathf::Lerp(uv[0].x, uv[2].x, q.x), Mathf::Lerp(uv[0].y, uv[2].y, q.y)));
    };
    const auto appendUnitQuad = [&](const Vector2 o[4], const Vector2 q[4], bool forward)
    {
        for (int corner = 0; corner < 4; ++corner)
        {
            // Pieces turned an odd number of steps are emitted backwards, so that all quads have
            // the same winding.
            const int index = forward ? corner : 3 - corner;
            appendUnit(o[index], q[index]);
        }
    };

    switch (fillDirection)
    {
    case FillDirection::Horizontal:
    case FillDirection::Vertical:
        for (int corner = 0; corner < 4; ++corner)
            appendCorner(xy[corner], uv[corner]);
        return;
    case FillDirection::Radial90:
        if (AdjustRadial(xy, uv, f, invert))
            for (int corner = 0; corner < 4; ++corner)
                appendCorner(xy[corner], uv[corner]);
        return;
    case FillDirection::Radial180:
        // Two halves around the middle of the left edge, filled from the bottom up, or from the
        // top down when inverted. At f 0.75 the first half gets 1.5 and is full, and the second
        // gets 0.5.
        for (int side = 0; side < 2; ++side)
        {
            Vector2 o[4], q[4];
            UnitSquare(o);
            UnitSquare(q);
            if (invert && side == 1)
            {
                Rotate(o, side);
                Rotate(q, side);
            }
            else if (!invert && side == 0)
            {
                Rotate(o, 1 - side);
                Rotate(q, 1 - side);
            }
            const bool lower = (side == 0 && !invert) || (side == 1 && invert);
            const float a = lower ? 0.5f : 1.0f;
            const float b = lower ? 1.0f : 0.5f;
            // Squeezes the unit square into the upper or lower half; only corners 1 and 2 move,
            // which puts the pivot at half height.
            for (Vector2* corner : {&o[1], &o[2], &q[1], &q[2]})
                corner->y = Mathf::Lerp(a, b, corner->y);
            if (AdjustRadial(o, q, 2.0f * f - static_cast<float>(side), side != 1))
                appendUnitQuad(o, q, (invert && side != 1) || (!invert && side == 1));
        }
        return;
    case FillDirection::Radial360:
        // Each quarter takes its share of the fill: at f 0.6 they get 2.4, 1.4, 0.4 and -0.6, so
        // two are full, one is cut and the last is skipped. The turns put every pivot at the
        // sprite's centre.
        for (int quarter = 0; quarter < 4; ++quarter)
        {
            Vector2 o[4], q[4];
            UnitSquare(o);
            UnitSquare(q);
            if (invert && quarter >= 1)
            {
                Rotate(o, quarter);
                Rotate(q, quarter);
            }
            else if (!invert && quarter <= 2)
            {
                Rotate(o, 3 - quarter);
                Rotate(q, 3 - quarter);
            }
            // Reading the quadrants backwards makes the inverted wedge turn clockwise from the top
            // centre.
            const float* row = kQuadrants[invert ? 3 - quarter : quarter];
            for (int corner = 0; corner < 4; ++corner)
            {
                o[corner] = Vector2(Mathf::Lerp(row[0], row[1], o[corner].x),
                                    Mathf::Lerp(row[2], row[3], o[corner].y));
                q[corner] = Vector2(Mathf::Lerp(row[0], row[1], q[corner].x),
                                    Mathf::Lerp(row[2], row[3], q[corner].y));
            }
            const bool even = quarter % 2 == 0;
            if (AdjustRadial(o, q, 4.0f * f - static_cast<float>(quarter), even))
                appendUnitQuad(o, q, (invert && even) || (!invert && !even));
        }
        return;
    }
}

} // namespace Toolkit
