/*
 * Shows the selected character through one of two widgets, chosen by the character's id. SetPose
 * first enables the right widget and disables the other, then fills it: the sprite gets a composed
 * atlas name, the texture widget gets what LoadPortrait fetches from BundleManager. The selection
 * is read on each call, so a new selection appears only after SetPose is called again.
 */
#include "game/hud/CharacterPortrait.h"

#include "game/data/BundleManager.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/UIManager.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/ClassOf.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Debug.h"

namespace Game
{
namespace
{
using brisol::Ref;

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

// Null turns into an empty string, so a null pose asks the atlas for "portrait__0".
std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : text->ToUTF8();
}
} // namespace

BRISOL_REGISTER(CharacterPortrait, "Bilm", "Game")
void CharacterPortrait::Bind(brisol::ClassBuilder<CharacterPortrait>& c)
{
    c.Field("sprite", &CharacterPortrait::sprite);
    c.Field("textureWidget", &CharacterPortrait::textureWidget);
    c.Method<&CharacterPortrait::SetPose>("SetPose");
}

// Folder "fox" and pose "run" give "portraits-hd/fox/run@1" for family 1 and "portraits/fox/run@2"
// for family 2.
std::string CharacterPortrait::PortraitName(const std::string& assetFolder, const std::string& pose,
                                            int32_t family)
{
    return (family == 1 ? kLargePortraitFolder : kPortraitFolder) + assetFolder + kPoseSeparator + pose +
           kFamilySeparator + std::to_string(family);
}

void CharacterPortrait::SetPose(Ref<brisol::String> pose)
{
    const Ref<StateRegistry> state = StateRegistry::Instance();
    if (state.IsNull())
        brisol::RaiseNullReference("No state registry");
    // Id 0 is the character drawn from the atlas; any other id needs its own texture.
    const bool texture = state->GetSelectedCharacter()->id != 0;
    SetMode(texture);
    if (texture)
    {
        // A failed load returns null, and that null is assigned as well, not skipped.
        if (Alive(Ref<brisol::Object>(textureWidget.Get())))
            textureWidget->set_mainTexture(LoadPortrait(Utf8(pose)));
    }
    else if (Alive(Ref<brisol::Object>(sprite.Get())))
    {
        // The pose "run" becomes the sprite name "portrait_run_0".
        sprite->set_spriteName(
            brisol::NewStringFromUTF8((kSpritePrefix + Utf8(pose) + kSpriteSuffix).c_str()));
    }
}

// Sets both widgets on each call, so switching between characters never leaves the two enabled
// together while both are alive.
void CharacterPortrait::SetMode(bool texture)
{
    if (Alive(Ref<brisol::Object>(sprite.Get())))
        sprite->set_enabled(!texture);
    if (Alive(Ref<brisol::Object>(textureWidget.Get())))
        textureWidget->set_enabled(texture);
}

Ref<OrvexEngine::Texture2D> CharacterPortrait::LoadPortrait(const std::string& pose)
{
    const Ref<UIManager> manager = *UIManager::Instance;
    // Without a UI manager the family falls back to 0, which selects the ordinary folder and the
    // suffix "@0".
    const int32_t family = manager ? manager->AtlasFamily() : 0;
    const std::string name =
        PortraitName(Utf8(StateRegistry::Instance()->GetSelectedCharacter()->assetFolder), pose, family);
    const Ref<OrvexEngine::Object> asset = BundleManager::LoadAsset(brisol::NewStringFromUTF8(name.c_str()),
                                                                    brisol::TypeOf<OrvexEngine::Texture2D>());
    // A missing asset returns null without a log entry, unlike an asset of the wrong type.
    if (asset.IsNull())
        return nullptr;
    // The type is tested before the conversion below, so a wrong asset is reported by name and
    // yields null.
    if (!asset->GetClass()->IsSubclassOf(brisol::ClassOf<OrvexEngine::Texture2D>()))
    {
        OrvexEngine::Debug::LogError(
            brisol::NewStringFromUTF8(("The portrait '" + name + "' is no texture").c_str()));
        return nullptr;
    }
    return Ref<OrvexEngine::Texture2D>::FromObject(asset.Get());
}
} // namespace Game
