#pragma once

// CharacterPortrait: the large picture of the selected character in a
// named pose. The first character is drawn from the atlas; every other one
// from a portrait texture of its own, loaded for the UI's atlas family.

#include "platform/brisol/String.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Texture2D.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITexture.h"

#include <string>

namespace Game
{
class CharacterPortrait : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(CharacterPortrait, OrvexEngine::MonoBehaviour)

public:
    static constexpr char kSpritePrefix[] = "portrait_";
    static constexpr char kSpriteSuffix[] = "_0";
    static constexpr char kPortraitFolder[] = "portraits/";
    // The folder of the portraits drawn for atlas family 1.
    static constexpr char kLargePortraitFolder[] = "portraits-hd/";
    static constexpr char kPoseSeparator[] = "/";
    static constexpr char kFamilySeparator[] = "@";

    void SetPose(brisol::Ref<brisol::String> pose);
    // The portrait's asset name of the selected character in the pose for
    // the atlas family.
    static std::string PortraitName(const std::string& assetFolder, const std::string& pose, int32_t family);

    brisol::Ref<Toolkit::UISprite> sprite;
    brisol::Ref<Toolkit::UITexture> textureWidget;

private:
    void SetMode(bool texture);
    brisol::Ref<OrvexEngine::Texture2D> LoadPortrait(const std::string& pose);
};
} // namespace Game
