/*
 * Loads a named text asset from the game's resources and returns its text, testing the loaded
 * object's class first because the static cast does not check it.
 */
#include "game/data/ResourceText.h"

#include "platform/brisol/Type.h"
#include "scriptapi/Resources.h"
#include "scriptapi/TextAsset.h"

namespace Game
{
brisol::Ref<brisol::String> LoadResourceText(const char* name)
{
    brisol::Ref<OrvexEngine::Object> asset = OrvexEngine::Resources::Load(
        brisol::NewStringFromUTF8(name), brisol::TypeOf<OrvexEngine::TextAsset>());
    if (asset.IsNull() || !asset->GetClass()->IsSubclassOf(OrvexEngine::TextAsset::StaticClass()))
        return nullptr;
    return static_cast<OrvexEngine::TextAsset*>(asset.Get())->get_text();
}
} // namespace Game
