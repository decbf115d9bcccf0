/*
 * Builds the vertices, texture coordinates and colors of two kinds of sprite: one cut into nine
 * cells whose borders keep their size while the middle stretches, and one that repeats the inner
 * rect as tiles. UpdateUVs copies the atlas entry's rects and derives the normalized ones; both
 * FillGeometry methods read these stored results, so it has to run before them. Geometry spans a
 * unit square from (0, 0) down to (1, -1), which the transform's scale turns into the real size.
 * Setters and scale changes only mark the widget as changed.
 */
#include "toolkit/UISlicedSprite.h"

#include "scriptapi/Debug.h"
#include "scriptapi/Mathf.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIMath.h"
#include "toolkit/UITools.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Mathf;
using OrvexEngine::Rect;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using OrvexEngine::Vector4;

namespace
{

// Exact comparison is enough here, because the stored rects are plain copies of the atlas entry's
// and differ only when the entry does.
bool SameRect(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Clamping comes first because converting a float outside the byte's range is undefined. The
// fraction is cut off, not rounded: 0.5 becomes 127.
OrvexEngine::Color32 Tint(const OrvexEngine::Color& color)
{
    const auto channel = [](float value)
    { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f); };
    return OrvexEngine::Color32(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

bool RightColumn(Pivot pivot)
{
    return pivot == Pivot::TopRight || pivot == Pivot::Right || pivot == Pivot::BottomRight;
}

bool BottomRow(Pivot pivot)
{
    return pivot == Pivot::BottomLeft || pivot == Pivot::Bottom || pivot == Pivot::BottomRight;
}

// Drops the padding of to_string: 12.500000 becomes 12.5 and 3.000000 becomes 3. The decimal point
// stops the erasing, so 100.000000 keeps its zeros and gives 100.
std::string Number(float value)
{
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

BRISOL_REGISTER(UISlicedSprite, "Bilm", "")
void UISlicedSprite::Bind(brisol::ClassBuilder<UISlicedSprite>& c)
{
    c.Field("fillCenter", &UISlicedSprite::fillCenter);
    c.Field("innerRect", &UISlicedSprite::innerRect);
    c.Field("innerUV", &UISlicedSprite::innerUV);
    c.Field("lastScale", &UISlicedSprite::lastScale);
    c.Field("borderScale", &UISlicedSprite::borderScale);
    c.Field("referenceWidth", &UISlicedSprite::referenceWidth);
}

void UISlicedSprite::ctor()
{
    fillCenter = true;
    lastScale = Vector3(1.0f, 1.0f, 1.0f);
    borderScale = 1.0f;
    referenceWidth = 1024;
}

// Refreshes first, so a caller sees the current atlas entry even before the next geometry pass.
Rect UISlicedSprite::get_innerUV()
{
    UpdateUVs(false);
    return innerUV;
}

void UISlicedSprite::set_fillCenter(bool value)
{
    if (fillCenter == value)
        return;
    fillCenter = value;
    MarkChanged();
}

// Records the width of the atlas texture at the time of the call, against which FillGeometry
// compares the width it finds later. Without a texture the new scale is still stored, but the
// earlier reference width stays. There is no test for an equal value, so setting the same scale
// again renews the reference.
void UISlicedSprite::set_borderScale(float value)
{
    borderScale = value;
    Ref<OrvexEngine::Texture> texture = atlas ? atlas->get_texture() : nullptr;
    if (texture)
        referenceWidth = texture->get_width();
    else
        OrvexEngine::Debug::LogWarning(brisol::NewStringFromUTF8(Literals::kBorderScaleNoTextureWarning),
                                       Ref<brisol::Object>(this));
    MarkChanged();
}

// Gives left, top, right and bottom in that order, in pixels times the atlas's pixel size. An
// outer rect from 0 to 64 and an inner one from 8 to 56 with a pixel size of 2 give 16 on the left
// and right. A sprite without an atlas entry has no border.
Vector4 UISlicedSprite::get_border()
{
    Ref<UIAtlasSprite> entry = get_atlasSprite();
    if (!entry)
        return Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    Rect outer = entry->outer;
    Rect inner = entry->inner;
    Ref<OrvexEngine::Texture> texture = get_mainTexture();
    if (atlas->get_coordinates() == AtlasCoordinates::TexCoords && texture)
    {
        outer = UIMath::ConvertToPixels(outer, texture->get_width(), texture->get_height(), true);
        inner = UIMath::ConvertToPixels(inner, texture->get_width(), texture->get_height(), true);
    }
    const float size = atlas->get_pixelSize();
    return Vector4((inner.get_xMin() - outer.get_xMin()) * size, (inner.get_yMin() - outer.get_yMin()) * size,
                   (outer.get_xMax() - inner.get_xMax()) * size,
                   (outer.get_yMax() - inner.get_yMax()) * size);
}

// Names UIWidget directly, so an override in a class between the two would be passed over.
Vector2 UISlicedSprite::get_pivotShift()
{
    return UIWidget::get_pivotShift();
}

void UISlicedSprite::UpdateUVs(bool force)
{
    const Vector3 scale = get_transformCache()->get_localScale();
    // A new scale needs new geometry even when the rects are the same, since border widths are
    // stored in the vertices as fractions of the size.
    if (scale != lastScale)
    {
        lastScale = scale;
        changed = true;
    }
    Ref<UIAtlasSprite> entry = get_atlasSprite();
    if (!entry)
        return;
    if (!force && SameRect(innerRect, entry->inner) && SameRect(outerRect, entry->outer))
        return;
    Ref<OrvexEngine::Texture> texture = get_mainTexture();
    // Leaving before the rects are recorded means that a change seen without a texture is still
    // seen as one on the next call.
    if (!texture)
        return;
    // The Rect fields keep the entry's own units for the comparison above; the UV fields are
    // converted below when the atlas counts in pixels.
    innerRect = entry->inner;
    innerUV = entry->inner;
    outerRect = entry->outer;
    outerUV = entry->outer;
    if (atlas->get_coordinates() == AtlasCoordinates::Pixels)
    {
        outerUV = UIMath::ConvertToTexCoords(outerUV, texture->get_width(), texture->get_height());
        innerUV = UIMath::ConvertToTexCoords(innerUV, texture->get_width(), texture->get_height());
    }
}

void UISlicedSprite::SnapToPixels()
{
    Ref<OrvexEngine::Transform> transform = get_transformCache();
    const Vector3 position = transform->get_localPosition();
    transform->set_localPosition(UITools::Round(position));
    const Vector3 scale = transform->get_localScale();
    // Sizes are rounded to even numbers, so that a centred sprite has both edges on whole pixels:
    // 100.6 becomes 100 and 101.4 becomes 102.
    transform->set_localScale(Vector3(static_cast<float>(2 * Mathf::RoundToInt(scale.x * 0.5f)),
                                      static_cast<float>(2 * Mathf::RoundToInt(scale.y * 0.5f)), 1.0f));
}

void UISlicedSprite::FillGeometry(GrowableList<Vector3>& vertices, GrowableList<Vector2>& uvs,
                                  GrowableList<OrvexEngine::Color32>& colors)
{
    // With no border on any side, one plain quad does.
    if (SameRect(outerUV, innerUV))
    {
        UISprite::FillGeometry(vertices, uvs, colors);
        return;
    }
    // Corners run from top left to bottom right. With these defaults only the middle cell has an
    // area, which is what remains when there is no texture.
    Vector2 position[4] = {{0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, -1.0f}, {1.0f, -1.0f}};
    Vector2 uv[4] = {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    Ref<OrvexEngine::Texture> texture = get_mainTexture();
    if (texture)
    {
        const Vector3 scale = get_transformCache()->get_localScale();
        // Border fractions divide by the widget's size: a widget of no size
        // has no nine-slice to draw.
        if (scale.x <= 0.0f || scale.y <= 0.0f)
            return;
        const float left = innerUV.get_xMin() - outerUV.get_xMin();
        const float right = outerUV.get_xMax() - innerUV.get_xMax();
        // Top and bottom are zero or negative because vertex y runs downward from 0 to -1; this is
        // why the y code below uses min where the x code uses max.
        const float top = innerUV.get_yMax() - outerUV.get_yMax();
        const float bottom = outerUV.get_yMin() - innerUV.get_yMin();
        const Vector2 k(scale.x / static_cast<float>(texture->get_width()),
                        scale.y / static_cast<float>(texture->get_height()));
        const float pixelSize = atlas->get_pixelSize();
        Ref<OrvexEngine::Texture> atlasTexture = atlas->get_texture();
        const float atlasWidth =
            static_cast<float>(atlasTexture ? atlasTexture->get_width() : texture->get_width());
        // Keeps borders the same size when the atlas texture changes its width: a reference of
        // 2048 with an atlas now 1024 wide doubles them, making up for borders that have half the
        // pixels.
        const float reference = borderScale * static_cast<float>(referenceWidth) / atlasWidth;
        // Turns a border from a fraction of the texture into a fraction of the widget. For 8
        // pixels of a 1024 texture on a widget 256 wide, left is 0.0078125 and k.x is 0.25, which
        // gives 0.03125, or 8 of 256, at a pixel size and reference of 1.
        const float lf = ((pixelSize * left) / k.x) * reference;
        const float rf = ((pixelSize * right) / k.x) * reference;
        const float tf = ((pixelSize * top) / k.y) * reference;
        const float bf = ((pixelSize * bottom) / k.y) * reference;
        if (RightColumn(pivot))
        {
            // Borders that together exceed the widget make it overflow, and a right pivot sends
            // the overflow to the left. With lf and rf both 0.6 the corners are -0.2, 0.4, 0.4 and
            // 1, so the right edge stays in place.
            position[0].x = std::min(0.0f, 1.0f - (lf + rf));
            position[1].x = lf + position[0].x;
            position[2].x = std::max(lf, 1.0f - rf) + position[0].x;
            position[3].x = std::max(lf + rf, 1.0f) + position[0].x;
        }
        else
        {
            position[1].x = lf;
            // The max keeps the columns from crossing: with both borders at 0.6 the middle one
            // shrinks to no width and the right edge moves out to 1.2.
            position[2].x = std::max(lf, 1.0f - rf);
            position[3].x = std::max(lf + rf, 1.0f);
        }
        if (BottomRow(pivot))
        {
            // The same shift for a bottom pivot: with tf and bf both -0.6 the top moves up to 0.2
            // and the bottom edge stays at -1.
            position[0].y = std::max(0.0f, -1.0f - (tf + bf));
            position[1].y = tf + position[0].y;
            position[2].y = std::min(tf, -1.0f - bf) + position[0].y;
            position[3].y = std::min(tf + bf, -1.0f) + position[0].y;
        }
        else
        {
            position[1].y = tf;
            position[2].y = std::min(tf, -1.0f - bf);
            position[3].y = std::min(tf + bf, -1.0f);
        }
        uv[0] = Vector2(outerUV.get_xMin(), outerUV.get_yMax());
        uv[1] = Vector2(innerUV.get_xMin(), innerUV.get_yMax());
        uv[2] = Vector2(innerUV.get_xMax(), innerUV.get_yMin());
        uv[3] = Vector2(outerUV.get_xMax(), outerUV.get_yMin());
    }
    const OrvexEngine::Color32 tint = Tint(color);
    for (int x = 0; x < 3; ++x)
    {
        for (int y = 0; y < 3; ++y)
        {
            // Leaving out the middle cell gives 32 vertices instead of 36.
            if (!fillCenter && x == 1 && y == 1)
                continue;
            // Each cell goes top right, bottom right, bottom left, top left; the texture
            // coordinates below must keep this order, and the three lists must grow by the same
            // four entries.
            vertices.Add(Vector3(position[x + 1].x, position[y].y, 0.0f));
            vertices.Add(Vector3(position[x + 1].x, position[y + 1].y, 0.0f));
            vertices.Add(Vector3(position[x].x, position[y + 1].y, 0.0f));
            vertices.Add(Vector3(position[x].x, position[y].y, 0.0f));
            uvs.Add(Vector2(uv[x + 1].x, uv[y].y));
            uvs.Add(Vector2(uv[x + 1].x, uv[y + 1].y));
            uvs.Add(Vector2(uv[x].x, uv[y + 1].y));
            uvs.Add(Vector2(uv[x].x, uv[y].y));
            for (int corner = 0; corner < 4; ++corner)
                colors.Add(tint);
        }
    }
}

BRISOL_REGISTER(UITiledSprite, "Bilm", "")
void UITiledSprite::Bind(brisol::ClassBuilder<UITiledSprite>& c)
{
    c.Field("tiling", &UITiledSprite::tiling);
}

void UITiledSprite::ctor()
{
    tiling = Vector2(1.0f, 1.0f);
}

void UITiledSprite::set_tiling(Vector2 value)
{
    tiling = value;
    changed = true;
}

// Tiles use the inner rect alone, so whatever border the atlas entry has is not reported.
Vector4 UITiledSprite::get_border()
{
    return Vector4(0.0f, 0.0f, 0.0f, 0.0f);
}

// Rounds to whole sizes, odd ones included, unlike the sliced sprite's even sizes.
void UITiledSprite::SnapToPixels()
{
    Ref<OrvexEngine::Transform> transform = get_transformCache();
    transform->set_localPosition(UITools::Round(transform->get_localPosition()));
    const Vector3 scale = transform->get_localScale();
    transform->set_localScale(Vector3(static_cast<float>(Mathf::RoundToInt(scale.x)),
                                      static_cast<float>(Mathf::RoundToInt(scale.y)), 1.0f));
}

void UITiledSprite::FillGeometry(GrowableList<Vector3>& vertices, GrowableList<Vector2>& uvs,
                                 GrowableList<OrvexEngine::Color32>& colors)
{
    Ref<OrvexEngine::Material> drawing = get_material();
    Ref<OrvexEngine::Texture> texture = drawing ? drawing->get_mainTexture() : nullptr;
    if (!texture)
        return;
    const float width = static_cast<float>(texture->get_width());
    const float height = static_cast<float>(texture->get_height());
    // This is the copy made by UpdateUVs, brought to pixels here if the atlas stores fractions, so
    // that the divisions below work for both kinds.
    Rect rect = innerRect;
    if (atlas->get_coordinates() == AtlasCoordinates::TexCoords)
        rect = UIMath::ConvertToPixels(rect, texture->get_width(), texture->get_height(), true);
    // A step is the part of the widget that one tile covers: a tiling of 4 gives 0.25. Tilings
    // under 0.01, zero and negative ones included, take a step of 100, which avoids dividing by
    // zero and draws a single cut tile.
    float stepX = std::fabs(tiling.x < 0.01f ? 100.0f : 1.0f / tiling.x);
    float stepY = std::fabs(tiling.y < 0.01f ? 100.0f : 1.0f / tiling.y);
    // A tiling above 20 on either axis would make very many quads, so it logs the sizes involved
    // and sets the step of both axes to 0.05.
    if (stepX < 0.05f || stepY < 0.05f)
    {
        const Vector3 scale = get_transformCache()->get_localScale();
        const std::string values[6] = {UITools::GetHierarchy(get_gameObject())->ToUTF8(),
                                       Number(rect.width),
                                       Number(rect.height),
                                       Number(scale.x),
                                       Number(scale.y),
                                       Number(atlas->get_pixelSize())};
        std::string message;
        for (int piece = 0; piece < 6; ++piece)
            message += Literals::kTiledWarningPieces[piece] + values[piece];
        OrvexEngine::Debug::LogWarning(brisol::NewStringFromUTF8(message.c_str()), Ref<brisol::Object>(this));
        stepX = 0.05f;
        stepY = 0.05f;
    }
    const Vector2 low(rect.get_xMin() / width, rect.get_yMin() / height);
    const Vector2 high(rect.get_xMax() / width, rect.get_yMax() / height);
    const OrvexEngine::Color32 tint = Tint(color);
    float y = 0.0f;
    float y2 = 0.0f;
    do
    {
        y2 = y + stepY;
        float vMax = high.y;
        if (y2 > 1.0f)
        {
            // Cuts the texture in proportion to the part of the tile that still fits. It must come
            // before y2 is set to 1, since it divides by the full step.
            vMax = low.y + (high.y - low.y) * (1.0f - y) / (y2 - y);
            y2 = 1.0f;
        }
        float x = 0.0f;
        float x2 = 0.0f;
        do
        {
            x2 = x + stepX;
            float uMax = high.x;
            if (x2 > 1.0f)
            {
                // With a tiling of 2.5 the step is 0.4 and the third tile would run from 0.8 to
                // 1.2; only 0.2 of 0.4 fits, so uMax lies halfway between low.x and high.x.
                uMax = low.x + (high.x - low.x) * (1.0f - x) / (x2 - x);
                x2 = 1.0f;
            }
            vertices.Add(Vector3(x2, -y, 0.0f));
            vertices.Add(Vector3(x2, -y2, 0.0f));
            vertices.Add(Vector3(x, -y2, 0.0f));
            vertices.Add(Vector3(x, -y, 0.0f));
            // The rect counts rows from the top while texture coordinates count from the bottom,
            // hence 1 minus each y.
            uvs.Add(Vector2(uMax, 1.0f - low.y));
            uvs.Add(Vector2(uMax, 1.0f - vMax));
            uvs.Add(Vector2(low.x, 1.0f - vMax));
            uvs.Add(Vector2(low.x, 1.0f - low.y));
            for (int corner = 0; corner < 4; ++corner)
                colors.Add(tint);
            x = x2;
        } while (x2 < 1.0f);
        y = y2;
    } while (y2 < 1.0f);
}

} // namespace Toolkit
