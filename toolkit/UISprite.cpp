/*
 * Resolves a sprite name to an atlas entry, derives the texture coordinates from it and emits one
 * tinted quad. The entry is cached; a new name or atlas drops it and get_atlasSprite looks it up
 * again on the next use. UpdateUVs then compares rectangles and raises the changed flag when the
 * coordinates were rebuilt. Since sizing, pivot and coordinates all go through that lookup, a mere
 * query can assign the material or even replace the sprite name.
 */
#include "toolkit/UISprite.h"

#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Mathf.h"
#include "toolkit/UIMath.h"

#include <algorithm>
#include <cmath>

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Mathf;
using OrvexEngine::Rect;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{

// Exact comparison is enough, as the remembered rectangle is a plain copy of the entry's.
bool SameRect(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Clamped first so the cast stays in range. The fraction is cut off, not rounded: 0.5 gives 127.
uint8_t Channel(float value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f);
}

} // namespace

BRISOL_REGISTER(UISprite, "Bilm", "")
void UISprite::Bind(brisol::ClassBuilder<UISprite>& c)
{
    c.Field("atlas", &UISprite::atlas);
    c.Field("spriteName", &UISprite::spriteName);
    c.Field("outerRect", &UISprite::outerRect);
    c.Field("outerUV", &UISprite::outerUV);
    c.Field("atlasSpriteSet", &UISprite::atlasSpriteSet);
    c.Field("lastName", &UISprite::lastName);
}

void UISprite::ctor()
{
    lastName = brisol::NewStringFromUTF8("");
}

Rect UISprite::get_outerUV()
{
    UpdateUVs(false);
    return outerUV;
}

// The flag is raised even for a null entry; get_atlasSprite then sees a null cache and searches
// again.
void UISprite::SetAtlasSprite(Ref<UIAtlasSprite> entry)
{
    atlasSprite = std::move(entry);
    atlasSpriteSet = true;
    set_material(atlasSprite && atlas ? atlas->get_spriteMaterial() : nullptr);
}

Ref<UIAtlasSprite> UISprite::get_atlasSprite()
{
    // Without the flag a cached entry does not count and is dropped before the lookup.
    if (!atlasSpriteSet)
        atlasSprite = nullptr;
    else if (atlasSprite)
        return atlasSprite;
    if (!atlas)
        return atlasSprite;
    if (!brisol::IsNullOrEmpty(spriteName.Get()))
        SetAtlasSprite(atlas->GetSprite(spriteName));
    // Reached with no name or a name the atlas lacks. The first entry is taken and its name
    // overwrites spriteName, so the wanted name is not tried again later.
    if (!atlasSprite)
    {
        Ref<UIAtlas::SpriteList> entries = atlas->get_spriteList();
        if (entries->get_Count() == 0)
            return nullptr;
        SetAtlasSprite(entries->get_Item(0));
        spriteName = atlasSprite->name;
    }
    set_material(atlas->get_spriteMaterial());
    return atlasSprite;
}

void UISprite::set_atlas(Ref<UIAtlas> value)
{
    if (value == atlas)
        return;
    atlas = std::move(value);
    atlasSpriteSet = false;
    atlasSprite = nullptr;
    set_material(atlas ? atlas->get_spriteMaterial() : nullptr);
    if (brisol::IsNullOrEmpty(spriteName.Get()) && atlas && atlas->get_spriteList()->get_Count() > 0)
    {
        SetAtlasSprite(atlas->get_spriteList()->get_Item(0));
        spriteName = atlasSprite->name;
    }
    if (!brisol::IsNullOrEmpty(spriteName.Get()))
    {
        // set_spriteName ignores a name equal to the present one. Clearing it first makes the same
        // name count as new, so the entry is looked up in the new atlas.
        Ref<brisol::String> kept = spriteName;
        spriteName = brisol::NewStringFromUTF8("");
        set_spriteName(kept);
        changed = true;
        // Forced because the entry in the new atlas may have the same rectangle while its texture
        // has another size.
        UpdateUVs(true);
    }
}

void UISprite::set_spriteName(Ref<brisol::String> value)
{
    // Null and empty both mean no sprite; clearing a name that is already empty changes nothing.
    if (brisol::IsNullOrEmpty(value.Get()))
    {
        if (brisol::IsNullOrEmpty(spriteName.Get()))
            return;
        spriteName = brisol::NewStringFromUTF8("");
    }
    else
    {
        if (spriteName && brisol::CompareOrdinal(spriteName.Get(), value.Get()) == 0)
            return;
        spriteName = std::move(value);
    }
    atlasSprite = nullptr;
    changed = true;
}

Ref<OrvexEngine::Material> UISprite::get_material()
{
    if (material)
        return material;
    // First use without a material: takes the atlas's one and rebuilds the coordinates to go with
    // it.
    Ref<OrvexEngine::Material> fromAtlas = atlas ? atlas->get_spriteMaterial() : nullptr;
    atlasSprite = nullptr;
    set_material(fromAtlas);
    if (fromAtlas)
        UpdateUVs(true);
    return fromAtlas;
}

OrvexEngine::Vector4 UISprite::get_border()
{
    return OrvexEngine::Vector4(0.0f, 0.0f, 0.0f, 0.0f);
}

void UISprite::UpdateUVs(bool force)
{
    Ref<UIAtlasSprite> entry = get_atlasSprite();
    if (!entry)
        return;
    if (!force && SameRect(outerRect, entry->outer))
        return;
    // Left before outerRect is recorded, so the next call tries again once a texture is there.
    Ref<OrvexEngine::Texture> texture = get_mainTexture();
    if (!texture)
        return;
    outerRect = entry->outer;
    outerUV = entry->outer;
    // Pixel rectangles depend on the texture's size and are converted; otherwise the entry's
    // numbers are used as texture coordinates directly.
    if (atlas->get_coordinates() == AtlasCoordinates::Pixels)
        outerUV = UIMath::ConvertToTexCoords(outerUV, texture->get_width(), texture->get_height());
    changed = true;
}

// Offset that brings the chosen pivot of the unit quad to the origin. Pivots count row by row in
// threes: 5 is column 2, row 1, which without padding gives (-1, 0.5).
Vector2 UISprite::get_pivotShift()
{
    Ref<UIAtlasSprite> entry = get_atlasSprite();
    if (!entry)
        return Vector2(0.0f, 0.0f);
    int32_t value = static_cast<int32_t>(pivot);
    if (value < 0 || value > 8)
        value = 0;
    const int32_t column = value % 3;
    const int32_t row = value / 3;
    // Padding is a fraction of the sprite's size. A left padding of 0.2 alone moves the middle
    // column from -0.5 to -0.4.
    const float x = column == 0   ? entry->paddingLeft
                    : column == 1 ? (entry->paddingLeft - 1.0f - entry->paddingRight) * 0.5f
                                  : -1.0f - entry->paddingRight;
    const float y = row == 0   ? -entry->paddingTop
                    : row == 1 ? (entry->paddingBottom + 1.0f - entry->paddingTop) * 0.5f
                               : entry->paddingBottom + 1.0f;
    return Vector2(x, y);
}

void UISprite::SnapToPixels()
{
    Ref<UIAtlasSprite> entry = get_atlasSprite();
    if (!entry)
        return;
    Ref<OrvexEngine::Texture> texture = get_mainTexture();
    Ref<OrvexEngine::Transform> transform = get_transformCache();
    Vector3 scale = transform->get_localScale();
    float sx = scale.x;
    float sy = scale.y;
    if (texture)
    {
        // The pixel size below is derived from outerUV, which must therefore be current.
        UpdateUVs(false);
        const Rect pixels =
            UIMath::ConvertToPixels(outerUV, texture->get_width(), texture->get_height(), true);
        const float size = atlas->get_pixelSize();
        sx = static_cast<float>(Mathf::RoundToInt(size * pixels.width));
        sy = static_cast<float>(Mathf::RoundToInt(pixels.height * size));
        transform->set_localScale(Vector3(sx, sy, 1.0f));
    }
    // Padding counts towards the size here, since the pivot is centred on the padded area.
    const int32_t w = Mathf::RoundToInt(sx * ((entry->paddingLeft + 1.0f) + entry->paddingRight));
    const int32_t h = Mathf::RoundToInt(sy * ((entry->paddingTop + 1.0f) + entry->paddingBottom));
    Vector3 position = transform->get_localPosition();
    position.z = static_cast<float>(Mathf::RoundToInt(position.z));
    const bool centreColumn = pivot == Pivot::Top || pivot == Pivot::Center || pivot == Pivot::Bottom;
    const bool middleRow = pivot == Pivot::Left || pivot == Pivot::Center || pivot == Pivot::Right;
    // An odd size around a centred pivot needs a half-pixel position to put its edges on whole
    // pixels: width 33 at x 10.3 moves to 10.5, and the left edge falls on -6.
    position.x = w % 2 == 1 && centreColumn ? Mathf::Floor(position.x) + 0.5f : Mathf::Round(position.x);
    position.y = h % 2 == 1 && middleRow ? Mathf::Ceil(position.y) - 0.5f : Mathf::Round(position.y);
    transform->set_localPosition(position);
}

void UISprite::OnWidgetStart()
{
    if (atlas)
        UpdateUVs(true);
}

bool UISprite::OnWidgetRefresh()
{
    // Catches names written straight to the field, past set_spriteName. A change between null and
    // empty also counts.
    const bool renamed =
        brisol::IsNullOrEmpty(lastName.Get()) != brisol::IsNullOrEmpty(spriteName.Get()) ||
        (spriteName && lastName && brisol::CompareOrdinal(lastName.Get(), spriteName.Get()) != 0) ||
        spriteName.IsNull() != lastName.IsNull();
    if (renamed)
    {
        atlasSprite = nullptr;
        changed = true;
        lastName = spriteName;
    }
    // Also picks up an entry whose rectangle was edited. That shows in the changed flag, not in
    // the result, which tells of renaming only.
    UpdateUVs(false);
    return renamed;
}

void UISprite::FillGeometry(GrowableList<Vector3>& vertices, GrowableList<Vector2>& uvs,
                            GrowableList<OrvexEngine::Color32>& colors)
{
    // Corners run top right, bottom right, bottom left, top left, with y going down to -1. The
    // texture coordinates must keep the same order or the image is twisted.
    vertices.Add(Vector3(1.0f, 0.0f, 0.0f));
    vertices.Add(Vector3(1.0f, -1.0f, 0.0f));
    vertices.Add(Vector3(0.0f, -1.0f, 0.0f));
    vertices.Add(Vector3(0.0f, 0.0f, 0.0f));
    uvs.Add(Vector2(outerUV.get_xMax(), outerUV.get_yMax()));
    uvs.Add(Vector2(outerUV.get_xMax(), outerUV.get_yMin()));
    uvs.Add(Vector2(outerUV.get_xMin(), outerUV.get_yMin()));
    uvs.Add(Vector2(outerUV.get_xMin(), outerUV.get_yMax()));
    const OrvexEngine::Color32 tint(Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    for (int corner = 0; corner < 4; ++corner)
        colors.Add(tint);
}

} // namespace Toolkit
