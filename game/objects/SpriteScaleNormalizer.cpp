#include "game/objects/SpriteScaleNormalizer.h"

#include "game/common/EnginePresence.h"
#include "game/data/GameLogger.h"
#include "game/screens/UIManager.h"
#include "platform/brisol/New.h"
#include "scriptapi/Texture.h"
#include "scriptapi/Transform.h"
#include "toolkit/UIMath.h"

#include <cmath>

namespace Game
{
namespace
{
const GameLogger& Log()
{
    static const GameLogger log("SpriteScaleNormalizer");
    return log;
}

// The sprite's outer rectangle in atlas pixels, whichever way the atlas
// stores it; empty when the sprite shows nothing.
OrvexEngine::Rect AtlasRect(const Ref<Toolkit::UISprite>& sprite)
{
    const Ref<Toolkit::UIAtlasSprite> entry = sprite->get_atlasSprite();
    if (entry.IsNull())
        return OrvexEngine::Rect();
    const Ref<Toolkit::UIAtlas> atlas = sprite->get_atlas();
    if (atlas->get_coordinates() == Toolkit::AtlasCoordinates::Pixels)
        return entry->outer;
    const Ref<OrvexEngine::Texture> texture = atlas->get_texture();
    if (!IsPresent(texture))
        return OrvexEngine::Rect();
    return Toolkit::UIMath::ConvertToPixels(entry->outer, texture->get_width(), texture->get_height(), true);
}

// The manager lays the UI out by the atlas tier it chose for the screen and
// device; tier 0 is the layout the scenes are authored in, and without a
// manager nothing else was chosen.
bool DefaultLayout()
{
    const Ref<UIManager> screens = *UIManager::Instance;
    return !IsPresent(screens) || screens->atlasTier == 0;
}

bool Usable(float ratio)
{
    return std::isfinite(ratio) && ratio > 0.0f;
}
} // namespace

BRISOL_REGISTER(SpriteScaleNormalizer, "Bilm", "Game")
void SpriteScaleNormalizer::Bind(brisol::ClassBuilder<SpriteScaleNormalizer>& c)
{
    c.Field("Sprite", &SpriteScaleNormalizer::Sprite);
    c.Field("StartLocalPosition", &SpriteScaleNormalizer::StartLocalPosition);
    c.Field("RatioX", &SpriteScaleNormalizer::RatioX);
    c.Field("RatioY", &SpriteScaleNormalizer::RatioY);
    c.Field("Pivot", &SpriteScaleNormalizer::Pivot);
    c.Method<&SpriteScaleNormalizer::Awake>("Awake");
    c.Method<&SpriteScaleNormalizer::Start>("Start");
}

void SpriteScaleNormalizer::Awake()
{
    Sprite = GetComponent<Toolkit::UISprite>();
    StartLocalPosition = get_transform()->get_localPosition();
}

void SpriteScaleNormalizer::Start()
{
    // Split once: a second start by name would nest a pivot in the first.
    if (IsPresent(Pivot))
        return;
    if (!IsPresent(Sprite))
    {
        Log().Warning("no sprite to normalise on " + get_gameObject()->get_name()->ToUTF8());
        return;
    }
    const OrvexEngine::Rect rect = AtlasRect(Sprite);
    const float w = rect.width;
    const float h = rect.height;
    const Ref<OrvexEngine::Transform> own = get_transform();
    const OrvexEngine::Vector3 scale = own->get_localScale();
    RatioX = scale.x / w;
    RatioY = scale.y / h;
    if (!DefaultLayout())
        return;
    // An empty atlas entry or a zero or broken scale has no uniform part to
    // take out; splitting it would give the sprite an endless or no scale.
    if (!Usable(RatioX) || !Usable(RatioY))
    {
        Log().Warning("sprite scale not normalised on " + get_gameObject()->get_name()->ToUTF8());
        return;
    }
    Pivot = brisol::New<OrvexEngine::GameObject>();
    const Ref<OrvexEngine::Transform> pivot = Pivot->get_transform();
    pivot->set_parent(own->get_parent());
    pivot->set_localPosition(StartLocalPosition);
    pivot->set_localScale(OrvexEngine::Vector3(1.0f, 1.0f, 1.0f));
    own->set_parent(pivot);
    if (RatioX > RatioY)
    {
        const float e = RatioX / RatioY;
        pivot->set_localScale(OrvexEngine::Vector3(RatioX / e, RatioY, 1.0f));
        own->set_localScale(OrvexEngine::Vector3(w * e, h, 0.0f));
    }
    else
    {
        const float f = RatioY / RatioX;
        pivot->set_localScale(OrvexEngine::Vector3(RatioX, RatioY / f, 1.0f));
        own->set_localScale(OrvexEngine::Vector3(w, h * f, 0.0f));
    }
    // The sprite derives its geometry from the atlas entry again and marks
    // itself changed, so the next draw uses the new scale.
    Sprite->UpdateUVs(true);
}
} // namespace Game
