#pragma once

// A texture atlas: one material whose main texture holds many images, and
// the named entries that say where each lies. An atlas can answer for
// another through its replacement, so artwork is swapped without touching
// the widgets; a change that affects drawing makes every related sprite
// rebuild.

#include "platform/brisol/List.h"
#include "platform/brisol/String.h"
#include "scriptapi/Material.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Rect.h"
#include "scriptapi/Texture.h"

#include <cstdint>

namespace Toolkit
{

enum class AtlasCoordinates : int32_t
{
    Pixels = 0,
    TexCoords = 1,
};

// One entry: rectangles in the atlas's unit, paddings as fractions of the
// image's size.
class UIAtlasSprite : public brisol::Object
{
    BRISOL_CLASS(UIAtlasSprite, brisol::Object)

public:
    void ctor();
    bool get_hasPadding() const
    {
        return paddingLeft != 0.0f || paddingRight != 0.0f || paddingTop != 0.0f || paddingBottom != 0.0f;
    }

    brisol::Ref<brisol::String> name;
    OrvexEngine::Rect outer;
    OrvexEngine::Rect inner;
    float paddingLeft;
    float paddingRight;
    float paddingTop;
    float paddingBottom;
};

class UIAtlas : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIAtlas, OrvexEngine::MonoBehaviour)

public:
    using SpriteList = brisol::List<brisol::Ref<UIAtlasSprite>>;

    void ctor();

    brisol::Ref<OrvexEngine::Material> get_spriteMaterial();
    void set_spriteMaterial(brisol::Ref<OrvexEngine::Material> value);
    brisol::Ref<SpriteList> get_spriteList();
    void set_spriteList(brisol::Ref<SpriteList> value);
    brisol::Ref<OrvexEngine::Texture> get_texture();
    AtlasCoordinates get_coordinates();
    void set_coordinates(AtlasCoordinates value);
    float get_pixelSize();
    void set_pixelSize(float value);
    brisol::Ref<UIAtlas> get_replacement() { return replacement; }
    void set_replacement(brisol::Ref<UIAtlas> value);

    brisol::Ref<UIAtlasSprite> GetSprite(const brisol::Ref<brisol::String>& name);
    brisol::Ref<brisol::List<brisol::Ref<brisol::String>>> GetListOfSprites();
    bool References(const brisol::Ref<UIAtlas>& atlas);
    static bool CheckIfRelated(const brisol::Ref<UIAtlas>& a, const brisol::Ref<UIAtlas>& b);
    void MarkAsDirty();

    brisol::Ref<OrvexEngine::Material> material;
    brisol::Ref<SpriteList> sprites;
    AtlasCoordinates coordinates;
    float pixelSize;
    brisol::Ref<UIAtlas> replacement;

private:
    // The last atlas of the replacement chain.
    UIAtlas& Effective();
};

} // namespace Toolkit

BRISOL_ENUM(Toolkit::AtlasCoordinates)
