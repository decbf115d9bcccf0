/*
 * Follows a track model from its resource path to its instance pool. Tests put models into a
 * resource manager under chosen paths and replace the generator's definitions with a few variants.
 * TrackPiece then resolves the variants, records them in a registry build, at once or over several
 * frames, and preloads the records into the model pool. The order matters: models and definitions
 * first, then the build, then the preload, which uses the records up. The map from variant to path
 * outlives a single build.
 */
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Resources/ResourceManager.h"
#include "game/track/TrackPiece.h"
#include "tests/game/track/TrackFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
using Game::TrackPiece;

class PieceModelRegistryTest : public TrackTest
{
protected:
    void SetUp() override
    {
        TrackTest::SetUp();
        // The resource lookups go through the manager table, so a fresh manager is put there for
        // each test, with only the models that the test provides.
        m_Resources = FrameFixture::Make<ResourceManager>();
        SetManagerInTable(kResourceManager, m_Resources);
    }

    // A model the resources hand out under the path.
    brisol::Ref<OrvexEngine::GameObject> Provide(std::string path)
    {
        // The object takes the path as written, before it is lower-cased for the container key.
        // Lookups in mixed case, such as "Track/Env0/t0_1a", have to find the key
        // "track/env0/t0_1a".
        brisol::Ref<OrvexEngine::GameObject> model = brisol::New<OrvexEngine::GameObject>(Text(path.c_str()));
        std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
        m_Resources->m_Container.emplace(path, PPtr<Object>(ScriptingObjectGetInstanceID(model.Get())));
        return model;
    }

    // Each call also checks that the two results agree: a null model has to come with an empty
    // path, and a found model with a path.
    std::string Resolved(const char* variant)
    {
        brisol::Ref<brisol::String> path;
        brisol::Ref<OrvexEngine::GameObject> model = TrackPiece::ResolveModel(Text(variant), path);
        EXPECT_EQ(model.IsNull(), brisol::StringToUTF8(path.Get()).empty()) << variant;
        return brisol::StringToUTF8(path.Get());
    }

    // The generator's table replaced by definitions of the given variants.
    void Define(std::initializer_list<std::pair<int32_t, const char*>> variants)
    {
        // This clears the generator's definitions but not what earlier registry builds left in
        // TrackPiece; the shared variant test relies on that.
        m_Generator->Definitions->Clear();
        for (const auto& [id, variant] : variants)
        {
            brisol::Ref<Game::PieceDefinition> definition = brisol::New<Game::PieceDefinition>();
            definition->Id = id;
            definition->AddVariant(variant, 1.0f);
            m_Generator->Register(definition);
        }
    }

    ResourceManager* m_Resources = nullptr;
};

TEST_F(PieceModelRegistryTest, AModelIsFoundUnderItsPreferredFolderThenTheFixedOrder)
{
    Provide("Track/Env3/t0_5a");
    Provide("Track/Env0/t0_6a");
    Provide("Track/t0_6a");
    Provide("Track/t1_7a");
    Provide("Track/Env1/t1_7a");
    Provide("Track/Env4/ts_8a");
    // Found although t0 prefers Env0: with nothing there, the search goes on through the other
    // folders.
    EXPECT_EQ("Track/Env3/t0_5a", Resolved("t0_5a"));
    EXPECT_EQ("Track/Env0/t0_6a", Resolved("t0_6a"));
    // t1_7a exists in Track and in Env1, and Track wins. ModelPath, tested next, names Env1 for a
    // t1 variant, so the two lookups follow different rules and can't replace each other.
    EXPECT_EQ("Track/t1_7a", Resolved("t1_7a"));
    EXPECT_EQ("Track/Env4/ts_8a", Resolved("ts_8a"));
    EXPECT_EQ("", Resolved("t0_9a"));
}

TEST_F(PieceModelRegistryTest, BackgroundLoadsUseTheFolderOfTheNamesMarker)
{
    // No model is provided here: the path comes from the start of the name alone and says nothing
    // about whether a model exists there. A t3 name has no folder of its own and falls back to
    // Track.
    const std::pair<const char*, const char*> cases[] = {
        {"t0_1a", "Track/Env0/t0_1a"}, {"ts_2a", "Track/Special/ts_2a"}, {"t1_3a", "Track/Env1/t1_3a"},
        {"t2_4a", "Track/Env2/t2_4a"}, {"t3_5a", "Track/t3_5a"},
    };
    for (const auto& [variant, path] : cases)
        EXPECT_EQ(path, brisol::StringToUTF8(TrackPiece::ModelPath(Text(variant)).Get())) << variant;
}

TEST_F(PieceModelRegistryTest, ASharedVariantIsRecordedTwiceAndMappedOnceToItsFirstPath)
{
    Provide("Track/Env0/t0_1a");
    Define({{1, "t0_1a"}, {2, "t0_1a"}, {3, "t0_missing"}});
    TrackPiece::BuildModelRegistry();
    // One record per definition whose model is found: ids 1 and 2 give two, both with the same
    // path, and t0_missing gives none and no map entry.
    ASSERT_EQ(2, TrackPiece::ModelRecords()->get_Count());
    EXPECT_EQ("Track/Env0/t0_1a", brisol::StringToUTF8(TrackPiece::ModelRecords()->get_Item(1)->Name.Get()));
    EXPECT_EQ("Track/Env0/t0_1a", brisol::StringToUTF8(TrackPiece::TryGetModelName(Text("t0_1a")).Get()));
    EXPECT_TRUE(TrackPiece::TryGetModelName(Text("t0_missing")).IsNull());

    // A later build keeps the variant's first path.
    Provide("Track/t0_2a");
    Define({{4, "t0_2a"}});
    TrackPiece::BuildModelRegistry();
    // The records start over with each build, so only t0_2a is left, while the map still holds
    // t0_1a from the build before.
    EXPECT_EQ(1, TrackPiece::ModelRecords()->get_Count());
    EXPECT_EQ("Track/Env0/t0_1a", brisol::StringToUTF8(TrackPiece::TryGetModelName(Text("t0_1a")).Get()));
}
TEST_F(PieceModelRegistryTest, TheBackgroundBuildRecordsOneVariantAFrameAndLogsTheMissing)
{
    // Placed outside Env0, the folder ModelPath names for t0, so the background build has to
    // search further as well.
    Provide("Track/Env3/t0_1a");
    Provide("Track/t0_2a");
    Define({{1, "t0_1a"}, {2, "t0_gone"}, {3, "t0_2a"}});
    m_Generator->StartCoroutine(TrackPiece::BuildModelRegistryAsync());
    // A coroutine runs up to its first yield inside StartCoroutine, so the first variant is
    // recorded before any frame passes.
    EXPECT_EQ(1, TrackPiece::ModelRecords()->get_Count());
    // Two variants are left after the start, so four frames are more than enough to finish.
    for (int frame = 0; frame < 4; ++frame)
        Frame(0.02);
    ASSERT_EQ(2, TrackPiece::ModelRecords()->get_Count());
    EXPECT_EQ("Track/Env3/t0_1a", brisol::StringToUTF8(TrackPiece::TryGetModelName(Text("t0_1a")).Get()));
    EXPECT_EQ("Track/t0_2a", brisol::StringToUTF8(TrackPiece::ModelRecords()->get_Item(1)->Name.Get()));
    // One error for the one variant without a model; the build carries on past it and still
    // records t0_2a.
    const std::vector<std::string> errors = MessagesOfType(kLogTypeError);
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::string::npos, errors[0].find("t0_gone"));
}
} // namespace

#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "game/track/MaterialSet.h"
#include "scriptapi/MeshRenderer.h"
#include "scriptlibs/pool/PoolManager.h"

namespace
{
// Adds the classes that pooling real models needs: renderers, shaders and the pool library. They
// are registered before the base set-up runs, so they are known by the time any object is created.
class PieceModelPreloadTest : public PieceModelRegistryTest
{
protected:
    void SetUp() override
    {
        RegisterShaderClasses();
        RegisterMeshClasses();
        ScriptLibs::RegisterPoolClasses();
        PieceModelRegistryTest::SetUp();
    }
};

// Preloading makes every recorded model's instances ahead in the model pool,
// without the renderers the device does not keep, once per model; pieces
// then load it by its resolved name.
TEST_F(PieceModelPreloadTest, PreloadingPoolsEachModelOnceStrippedForTheDevice)
{
    // Without a pool of the expected name, preloading reports one error and returns; the real run
    // below needs the pool created first.
    TrackPiece::PreloadModels();
    EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 1u) << "no model pool";

    const brisol::Ref<ScriptLibs::SpawnPool> pool =
        (*ScriptLibs::PoolManager::Pools)->Create(Text(Game::PooledObject::kModelPoolName));
    brisol::Ref<OrvexEngine::GameObject> model = Provide("Track/Env0/t0_1a");
    for (const char* part : {"Road", Game::RendererMarkers::kStrongOnly})
    {
        brisol::Ref<OrvexEngine::GameObject> child = brisol::New<OrvexEngine::GameObject>(Text(part));
        child->get_transform()->set_parent(model->get_transform());
        child->AddComponent<OrvexEngine::MeshRenderer>();
    }
    model->SetActive(false);
    Define({{1, "t0_1a"}, {2, "t0_1a"}});
    // A low tier, so that the renderer named kStrongOnly has to go from the pooled instances while
    // Road stays. It must be set before the preload, which does the stripping.
    m_Controller->tier = 1;
    TrackPiece::BuildModelRegistry();
    ASSERT_EQ(TrackPiece::ModelRecords()->get_Count(), 2);
    TrackPiece::PreloadModels();
    // Preloading empties the record list; another preload needs another build.
    EXPECT_EQ(TrackPiece::ModelRecords()->get_Count(), 0);

    const brisol::Ref<ScriptLibs::PrefabPool> prefabPool = pool->GetPrefabPool(model->get_transform());
    ASSERT_FALSE(prefabPool.IsNull());
    EXPECT_EQ(pool->prefabPools->get_Count(), 1) << "the second record of the model adds no pool";
    ASSERT_GE(prefabPool->get_TotalCount(), 1);
    Frame(0.02); // destruction completes at the frame's end
    brisol::Ref<brisol::List<brisol::Ref<OrvexEngine::MeshRenderer>>> kept =
        brisol::New<brisol::List<brisol::Ref<OrvexEngine::MeshRenderer>>>();
    // The flag true includes inactive objects, since instances waiting in the pool are switched
    // off.
    prefabPool->despawnedInstances->get_Item(0)->GetComponentsInChildren<OrvexEngine::MeshRenderer>(true, kept);
    int32_t alive = 0;
    // A destroyed object can still be held by a reference, so the list length proves nothing;
    // op_Implicit tells whether the object is alive. Of the two renderers one has to remain.
    for (int32_t i = 0; i < kept->get_Count(); ++i)
        alive += OrvexEngine::Object::op_Implicit(kept->get_Item(i)) ? 1 : 0;
    EXPECT_EQ(alive, 1) << "the strong devices' renderer is gone";
    brisol::Ref<ScriptLibs::PrefabPool> registered;
    // The pool is also filed under the resolved path, which is the key pieces load by.
    ASSERT_TRUE(Game::PooledObject::ModelPools()->TryGetValue(Text("Track/Env0/t0_1a"), registered));
    EXPECT_EQ(registered, prefabPool);
}
// Two variants that show one model (two resource paths of one prefab) both
// load from the model's one pool: the second path is not left without one.
TEST_F(PieceModelPreloadTest, VariantsSharingAModelBothLoadFromItsPool)
{
    const brisol::Ref<ScriptLibs::SpawnPool> pool =
        (*ScriptLibs::PoolManager::Pools)->Create(Text(Game::PooledObject::kModelPoolName));
    brisol::Ref<OrvexEngine::GameObject> model = Provide("Track/Env0/t0_1a");
    // Provide would make a second object, so the second path is entered by hand with the id of the
    // same model. The key has to be lower case, as Provide makes it.
    m_Resources->m_Container.emplace("track/env0/t0_2a", PPtr<Object>(ScriptingObjectGetInstanceID(model.Get())));
    model->SetActive(false);
    Define({{1, "t0_1a"}, {2, "t0_2a"}});
    TrackPiece::BuildModelRegistry();
    TrackPiece::PreloadModels();
    const brisol::Ref<ScriptLibs::PrefabPool> prefabPool = pool->GetPrefabPool(model->get_transform());
    ASSERT_FALSE(prefabPool.IsNull());
    // One pool for the model, yet both paths below have to lead to it: the pool is per model, the
    // lookup entry per path.
    EXPECT_EQ(pool->prefabPools->get_Count(), 1);
    for (const char* path : {"Track/Env0/t0_1a", "Track/Env0/t0_2a"})
    {
        brisol::Ref<ScriptLibs::PrefabPool> registered;
        ASSERT_TRUE(Game::PooledObject::ModelPools()->TryGetValue(Text(path), registered)) << path;
        EXPECT_EQ(registered, prefabPool) << path;
    }
}
} // namespace

namespace
{
// Before the run's first pieces the controller makes the environment's
// models ahead, once per environment.
TEST_F(PieceModelPreloadTest, TheFirstPiecesOfAnEnvironmentPreloadItsModels)
{
    const brisol::Ref<ScriptLibs::SpawnPool> pool =
        (*ScriptLibs::PoolManager::Pools)->Create(Text(Game::PooledObject::kModelPoolName));
    brisol::Ref<OrvexEngine::GameObject> model = Provide("Track/Env0/t0_1a");
    model->SetActive(false);
    Define({{10, "t0_1a"}});
    // No registry build is called here: placing the first pieces has to take the model from its
    // definition to the pool by itself.
    m_Controller->PlaceFirstPieces();
    EXPECT_FALSE(pool->GetPrefabPool(model->get_transform()).IsNull());
    EXPECT_TRUE(Game::PooledObject::ModelPools()->ContainsKey(Text("Track/Env0/t0_1a")));

    // A new model and definition, but the environment hasn't changed, so the second placing
    // doesn't preload again.
    Provide("Track/Env0/t0_2a")->SetActive(false);
    Define({{10, "t0_2a"}});
    m_Controller->PlaceFirstPieces();
    EXPECT_FALSE(Game::PooledObject::ModelPools()->ContainsKey(Text("Track/Env0/t0_2a"))) << "same environment";
}
} // namespace
