/*
 * Replaces the renderer's material with one read from an asset bundle, in a single pass at start.
 * Each step needs the result of the one before, so the first failure logs its reason and returns
 * before the renderer is touched.
 */
#include "game/demo/BundleQuad.h"

#include "scriptapi/Application.h"
#include "scriptapi/AssetBundle.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Material.h"
#include "scriptapi/MeshRenderer.h"
#include "scriptapi/ScriptCast.h"

#include <string>

namespace Game
{

namespace
{
void LogError(const std::string& message)
{
    OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(("BundleQuad: " + message).c_str()));
}
} // namespace

BRISOL_REGISTER(BundleQuad, "Bilm", "Game")
void BundleQuad::Bind(brisol::ClassBuilder<BundleQuad>& c)
{
    c.Field("bundleFile", &BundleQuad::bundleFile);
    c.Field("materialName", &BundleQuad::materialName);
}

void BundleQuad::Start()
{
    // Both names are needed further down, so unset fields are caught before a path is built from
    // them.
    if (!bundleFile || !materialName)
    {
        LogError("no bundle file or material named");
        return;
    }
    const std::string path = brisol::StringToUTF8(OrvexEngine::Application::get_streamingAssetsPath().Get()) + "/" +
                             brisol::StringToUTF8(bundleFile.Get());
    brisol::Ref<OrvexEngine::AssetBundle> bundle =
        OrvexEngine::AssetBundle::LoadFromFile(brisol::NewStringFromUTF8(path.c_str()));
    if (!bundle)
    {
        LogError("no asset bundle at " + path);
        return;
    }
    // The material has to be taken out before the bundle is unloaded.
    brisol::Ref<OrvexEngine::Material> material = OrvexEngine::CastTo<OrvexEngine::Material>(
        bundle->LoadAsset(materialName, brisol::TypeOf<OrvexEngine::Material>()));
    // Only the bundle goes: the material and what it shows stay loaded.
    bundle->Unload(false);
    // Tested only after the unload, so a bundle that lacks the material is let go as well.
    if (!material)
    {
        LogError("no material " + brisol::StringToUTF8(materialName.Get()) + " in " + path);
        return;
    }
    // The renderer is looked up on this same object, which must therefore carry a MeshRenderer.
    GetComponent<OrvexEngine::MeshRenderer>()->set_sharedMaterial(material);
}

} // namespace Game
