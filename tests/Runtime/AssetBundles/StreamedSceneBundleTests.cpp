// A bundle of scenes built by orvex-bundle from level descriptions: once
// loaded, its scenes load by name like build scenes, with their shared
// assets; once unloaded, the names are unknown again.
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/FindGameObjects.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Transform/Transform.h"
#include "scriptapi/AssetBundle.h"
#include "scriptapi/SceneManager.h"
#include "tests/Runtime/AssetBundles/BundleEngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using brisol::Ref;
using OrvexEngine::AssetBundle;
using OrvexEngine::SceneManagement::SceneManager;

// Two scenes; the second's object shows a material of its shared assets.
void WriteScenesContent(const TestContent& content)
{
    // The shared assets below name this file as the source of their Shader 3, so the content needs
    // its own copy.
    content.CopyFromDemo("shaders/Unlit.shader");
    content.Write("level0.objects", R"(
scene "Assets/Scenes/Harbour.orvex"
object GameObject 1
  m_Name: "Lighthouse"
  m_IsActive: true
  m_Component: [{first: @Transform, second: &2}]
object Transform 2
  m_GameObject: &1
)");
    // The renderer's material reference crosses files: sharedassets1.assets:4 is the material
    // "Planks" below, whose shader is object 3 of the same file. It can be resolved only if
    // loading the scene brings that file in as well.
    content.Write("level1.objects", R"(
scene "Assets/Scenes/Quay.orvex"
object GameObject 1
  m_Name: "Pier"
  m_IsActive: true
  m_Component: [{first: @Transform, second: &2}, {first: @MeshRenderer, second: &3}]
object Transform 2
  m_GameObject: &1
object MeshRenderer 3
  m_GameObject: &1
  m_Materials: [&sharedassets1.assets:4]
)");
    content.Write("sharedassets1.assets.objects", R"(
object Shader 3 from "shaders/Unlit.shader"
object Material 4
  m_Name: "Planks"
  m_Shader: &3
)");
}

// LoadScene only queues the work, so the preload manager is drained before the object is looked
// up. The load is additive and leaves what is already there in place. The result is null when no
// object has that path.
GameObject* LoadSceneAndFind(const char* scene, const char* objectName)
{
    SceneManager::LoadScene(brisol::NewStringFromUTF8(scene), OrvexEngine::SceneManagement::kLoadSceneModeAdditive);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    Transform* found = FindGameObjectByPath(objectName);
    return found != nullptr ? found->GetGameObjectPtr() : nullptr;
}

using StreamedSceneBundleTest = BundleEngineTest;

TEST_F(StreamedSceneBundleTest, ALoadedBundleOfScenesLoadsEachSceneByNameWithItsSharedAssets)
{
    TestContent content;
    WriteScenesContent(content);
    const std::string path = Build(content, "Coast");
    Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(brisol::NewStringFromUTF8(path.c_str()));
    ASSERT_TRUE(bundle);
    // The lookup takes the bare scene name, without folder or extension. In the expected path the
    // archive is named after Harbour, the first scene, and the file inside it after Quay.
    EXPECT_EQ(GetAssetBundleManager().GetStreamedScenePath("Quay"),
              "archive:/BuildPlayer-Harbour/BuildPlayer-Quay");

    GameObject* pier = LoadSceneAndFind("Quay", "Pier");
    ASSERT_NE(pier, nullptr);
    auto* renderer = static_cast<Renderer*>(pier->QueryComponentDerivedFrom(ClassID::Renderer));
    ASSERT_NE(renderer, nullptr);
    // A null or an object of another class both come out of the cast as null, so the one check
    // below covers either failure.
    auto* planks = dynamic_cast<Material*>(FindLiveObject(renderer->GetMaterial(0)));
    ASSERT_NE(planks, nullptr);
    EXPECT_STREQ(planks->GetName(), "Planks");
    EXPECT_NE(planks->GetShader(), nullptr);
    EXPECT_NE(LoadSceneAndFind("Harbour", "Lighthouse"), nullptr);

    bundle->Unload(true);
    EXPECT_EQ(GetAssetBundleManager().GetStreamedScenePath("Quay"), "");
    // The capture starts after the successful loads, so the count of one message below speaks for
    // the refused load alone. The refusal must also come at once, leaving nothing queued.
    LogCapture log;
    SceneManager::LoadScene(brisol::NewStringFromUTF8("Quay"), OrvexEngine::SceneManagement::kLoadSceneModeAdditive);
    EXPECT_FALSE(GetPreloadManager().HasPendingWork());
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Scene 'Quay' (-1) couldn't be loaded"), std::string::npos) << messages[0];
}

// A scene load reads the bundle's files on the loading thread: an unload
// asked for meanwhile lets it finish first instead of closing the files
// under it.
TEST_F(StreamedSceneBundleTest, UnloadingTheBundleWhileItsSceneLoadsLetsTheLoadFinishFirst)
{
    TestContent content;
    WriteScenesContent(content);
    const std::string path = Build(content, "Inlet");
    // How far the loading thread has got when the unload arrives depends on timing, so one round
    // alone could miss the overlap.
    for (int round = 0; round < 5; ++round)
    {
        Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(brisol::NewStringFromUTF8(path.c_str()));
        ASSERT_TRUE(bundle);
        LogCapture log;
        SceneManager::LoadScene(brisol::NewStringFromUTF8("Quay"),
                                OrvexEngine::SceneManagement::kLoadSceneModeAdditive);
        // With no work pending, the unload would have nothing to wait for and the round would
        // prove nothing.
        ASSERT_TRUE(GetPreloadManager().HasPendingWork());
        bundle->Unload(false);
        // Checked before the wait below, so it is Unload itself that must have seen the load
        // through. Its false argument leaves the loaded objects alive, and the pier can still be
        // found afterwards.
        EXPECT_FALSE(GetPreloadManager().HasPendingWork());
        GetPreloadManager().WaitForAllAsyncOperationsToComplete();
        EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{});
        Transform* pier = FindGameObjectByPath("Pier");
        ASSERT_NE(pier, nullptr);
        // Additive loads pile up: a pier left here would be found in the next round even if that
        // round's load had failed.
        DestroyObjectWithChecks(pier->GetGameObjectPtr());
    }
}
} // namespace
