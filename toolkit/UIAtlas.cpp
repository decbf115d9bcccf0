/*
 * Holds a material and a list of named sprite rectangles, and can hand its role to another atlas
 * through replacement. The property accessors and sprite lookups first follow that chain with
 * Effective, so they read and write the atlas at its end, while set_replacement changes this atlas
 * itself. Changes to the material, pixel size or replacement call MarkAsDirty, which makes the
 * sprites, fonts and labels that use a related atlas take it up again.
 */
#include "toolkit/UIAtlas.h"

#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Resources.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIBitmapFont.h"
#include "toolkit/UIMath.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UITools.h"

#include <algorithm>

BRISOL_REGISTER_ENUM(Toolkit::AtlasCoordinates, "Bilm", "", "Coordinates")
{
    c.Value("Pixels", Toolkit::AtlasCoordinates::Pixels);
    c.Value("TexCoords", Toolkit::AtlasCoordinates::TexCoords);
}

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Rect;

BRISOL_REGISTER_NAMED(UIAtlasSprite, "Bilm", "", "UIAtlas/Sprite")
void UIAtlasSprite::Bind(brisol::ClassBuilder<UIAtlasSprite>& c)
{
    c.Field("name", &UIAtlasSprite::name);
    c.Field("outer", &UIAtlasSprite::outer);
    c.Field("inner", &UIAtlasSprite::inner);
    c.Field("paddingLeft", &UIAtlasSprite::paddingLeft);
    c.Field("paddingRight", &UIAtlasSprite::paddingRight);
    c.Field("paddingTop", &UIAtlasSprite::paddingTop);
    c.Field("paddingBottom", &UIAtlasSprite::paddingBottom);
}

void UIAtlasSprite::ctor()
{
    name = brisol::NewStringFromUTF8("");
    outer = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    inner = Rect(0.0f, 0.0f, 1.0f, 1.0f);
}

BRISOL_REGISTER(UIAtlas, "Bilm", "")
void UIAtlas::Bind(brisol::ClassBuilder<UIAtlas>& c)
{
    c.Field("material", &UIAtlas::material);
    c.Field("sprites", &UIAtlas::sprites);
    c.Field("coordinates", &UIAtlas::coordinates);
    c.Field("pixelSize", &UIAtlas::pixelSize);
    c.Field("replacement", &UIAtlas::replacement);
}

void UIAtlas::ctor()
{
    // The loops over sprites call the list without a null check, so it has to exist from the
    // start.
    sprites = brisol::New<SpriteList>();
    pixelSize = 1.0f;
}

// Follows replacement to the last atlas: with A replaced by B and B by C, A yields C. The loop
// ends only if the chain has no cycle, which set_replacement checks for.
UIAtlas& UIAtlas::Effective()
{
    UIAtlas* atlas = this;
    while (atlas->replacement)
        atlas = atlas->replacement.Get();
    return *atlas;
}

Ref<OrvexEngine::Material> UIAtlas::get_spriteMaterial()
{
    return Effective().material;
}

void UIAtlas::set_spriteMaterial(Ref<OrvexEngine::Material> value)
{
    UIAtlas& atlas = Effective();
    // A first material is stored without a refresh. Replacing one refreshes the users both before
    // and after the swap.
    if (!atlas.material)
    {
        atlas.material = std::move(value);
        return;
    }
    atlas.MarkAsDirty();
    atlas.material = std::move(value);
    atlas.MarkAsDirty();
}

Ref<UIAtlas::SpriteList> UIAtlas::get_spriteList()
{
    return Effective().sprites;
}

// Swaps the list without calling MarkAsDirty, so users are not refreshed from here.
void UIAtlas::set_spriteList(Ref<SpriteList> value)
{
    Effective().sprites = std::move(value);
}

Ref<OrvexEngine::Texture> UIAtlas::get_texture()
{
    UIAtlas& atlas = Effective();
    return atlas.material ? atlas.material->get_mainTexture() : nullptr;
}

AtlasCoordinates UIAtlas::get_coordinates()
{
    return Effective().coordinates;
}

// Changes the unit of the sprite rectangles and converts each stored one to match. Setting the
// current unit again does nothing, which keeps rectangles from being converted twice.
void UIAtlas::set_coordinates(AtlasCoordinates value)
{
    UIAtlas& atlas = Effective();
    if (atlas.coordinates == value)
        return;
    Ref<OrvexEngine::Texture> texture = atlas.material ? atlas.material->get_mainTexture() : nullptr;
    // The conversion needs the texture's size. Leaving before the unit is stored keeps the unit
    // and the rectangles in agreement.
    if (!texture)
    {
        OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(Literals::kAtlasNoTextureMessage));
        return;
    }
    atlas.coordinates = value;
    const int32_t width = texture->get_width();
    const int32_t height = texture->get_height();
    const auto convert = [&](Rect rect)
    {
        return value == AtlasCoordinates::TexCoords ? UIMath::ConvertToTexCoords(rect, width, height)
                                                    : UIMath::ConvertToPixels(rect, width, height, true);
    };
    for (int32_t index = 0; index < atlas.sprites->get_Count(); ++index)
    {
        Ref<UIAtlasSprite> entry = atlas.sprites->get_Item(index);
        entry->outer = convert(entry->outer);
        entry->inner = convert(entry->inner);
    }
}

float UIAtlas::get_pixelSize()
{
    return Effective().pixelSize;
}

void UIAtlas::set_pixelSize(float value)
{
    UIAtlas& atlas = Effective();
    // The value is clamped before the comparison, so asking for 10 when the size is already 4
    // causes no refresh.
    const float clamped = std::clamp(value, 0.25f, 4.0f);
    if (clamped == atlas.pixelSize)
        return;
    atlas.pixelSize = clamped;
    atlas.MarkAsDirty();
}

// Redirects this atlas to another, or back to itself when given null. Naming itself counts as
// null, and a refused value leaves the old replacement in place.
void UIAtlas::set_replacement(Ref<UIAtlas> value)
{
    if (value.Get() == this)
        value = nullptr;
    if (value == replacement)
        return;
    // If B already points to A, then A.set_replacement(B) first clears B's link and the direction
    // is reversed. Without this step the walk below would meet A and refuse the change.
    if (value && value->replacement.Get() == this)
        value->set_replacement(nullptr);
    // A longer cycle would make following the chain loop for ever.
    for (UIAtlas* walk = value.Get(); walk != nullptr; walk = walk->replacement.Get())
    {
        // For example, with B pointing to C and C to A, giving A the replacement B is refused
        // here.
        if (walk == this)
        {
            OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(Literals::kReplacementCycleMessage),
                                         Ref<brisol::Object>(this));
            return;
        }
    }
    // The first refresh runs while the old link still stands, so it reaches users of the old
    // replacement; the one after the assignment reaches users of the new. Going from B to C,
    // sprites on B would be missed by the second alone.
    if (replacement)
        MarkAsDirty();
    replacement = std::move(value);
    MarkAsDirty();
}

// Searches the effective atlas from the front, so the first of two entries with the same name
// wins. The comparison is ordinal, so case matters. Returns null for an empty name, with a
// warning, and for an unknown one, without.
Ref<UIAtlasSprite> UIAtlas::GetSprite(const Ref<brisol::String>& name)
{
    UIAtlas& atlas = Effective();
    if (brisol::IsNullOrEmpty(name.Get()))
    {
        OrvexEngine::Debug::LogWarning(brisol::NewStringFromUTF8(Literals::kEmptySpriteNameMessage));
        return nullptr;
    }
    for (int32_t index = 0; index < atlas.sprites->get_Count(); ++index)
    {
        Ref<UIAtlasSprite> entry = atlas.sprites->get_Item(index);
        if (entry && !brisol::IsNullOrEmpty(entry->name.Get()) &&
            brisol::CompareOrdinal(entry->name.Get(), name.Get()) == 0)
            return entry;
    }
    return nullptr;
}

// Builds a new sorted list on each call, so callers may change it without touching the atlas. Null
// and unnamed entries are left out; duplicate names are kept.
Ref<brisol::List<Ref<brisol::String>>> UIAtlas::GetListOfSprites()
{
    UIAtlas& atlas = Effective();
    Ref<brisol::List<Ref<brisol::String>>> names = brisol::New<brisol::List<Ref<brisol::String>>>();
    for (int32_t index = 0; index < atlas.sprites->get_Count(); ++index)
    {
        Ref<UIAtlasSprite> entry = atlas.sprites->get_Item(index);
        if (entry && !brisol::IsNullOrEmpty(entry->name.Get()))
            names->Add(entry->name);
    }
    names->Sort();
    return names;
}

// The walk starts at this atlas, so an atlas references itself. A null argument gives false.
bool UIAtlas::References(const Ref<UIAtlas>& atlas)
{
    if (!atlas)
        return false;
    for (UIAtlas* walk = this; walk != nullptr; walk = walk->replacement.Get())
        if (walk == atlas.Get())
            return true;
    return false;
}

// Checks both directions, because either atlas may be the one that points to the other. If either
// is null they are unrelated.
bool UIAtlas::CheckIfRelated(const Ref<UIAtlas>& a, const Ref<UIAtlas>& b)
{
    if (!a || !b)
        return false;
    return a == b || a->References(b) || b->References(a);
}

// Finds users among live objects, since the atlas keeps no list of them. Each related user has its
// reference set to null and then restored, so that the second call is a real change even though
// the atlas is the same.
void UIAtlas::MarkAsDirty()
{
    Ref<UIAtlas> self(this);
    Ref<brisol::Array> found = OrvexEngine::Object::FindObjectsOfType<UISprite>();
    for (size_t index = 0; !found.IsNull() && index < found->GetLength(); ++index)
    {
        Ref<UISprite> sprite = Ref<UISprite>::FromObject(found->GetObject(index).Get());
        if (!sprite || !UITools::GetActive(sprite->get_gameObject()) ||
            !CheckIfRelated(self, sprite->get_atlas()))
            continue;
        // This reference is taken before the field is cleared; afterwards the sprite could no
        // longer tell which atlas to restore. It may be another atlas on the chain, not this one.
        Ref<UIAtlas> atlas = sprite->get_atlas();
        sprite->set_atlas(nullptr);
        sprite->set_atlas(atlas);
    }
    // Fonts not in the scene yet (prefabs, inactive objects) are refreshed
    // too, so they are right when they appear.
    Ref<brisol::Array> fonts = OrvexEngine::Resources::FindObjectsOfTypeAll(brisol::TypeOf<UIBitmapFont>());
    for (size_t index = 0; !fonts.IsNull() && index < fonts->GetLength(); ++index)
    {
        Ref<UIBitmapFont> font = Ref<UIBitmapFont>::FromObject(fonts->GetObject(index).Get());
        if (!font || !CheckIfRelated(self, font->get_atlas()))
            continue;
        Ref<UIAtlas> atlas = font->get_atlas();
        font->set_atlas(nullptr);
        font->set_atlas(atlas);
    }
    // Labels reach the atlas through their font, so they are handled once the fonts above have
    // been refreshed, and it is the font that is taken off and put back.
    Ref<brisol::Array> labels = OrvexEngine::Object::FindObjectsOfType<UITextLabel>();
    for (size_t index = 0; !labels.IsNull() && index < labels->GetLength(); ++index)
    {
        Ref<UITextLabel> label = Ref<UITextLabel>::FromObject(labels->GetObject(index).Get());
        if (!label || !label->get_font() || !CheckIfRelated(self, label->get_font()->get_atlas()))
            continue;
        Ref<UIBitmapFont> font = label->get_font();
        label->set_font(nullptr);
        label->set_font(font);
    }
}

} // namespace Toolkit
