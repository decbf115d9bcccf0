/*
 * Checks which assets an unused-asset collection deletes and which it keeps, for each kind of
 * holder the tests set up. Tests make assets and remember them by instance id, attach them to
 * script fields, class statics, containers or a marking callback, run GarbageCollectUnusedAssets
 * in one of its modes, then ask whether each id is still live. Script wrappers can outlive their
 * native object, so the reference and the native side are checked separately. The registry static,
 * the list root and the destroy counter are shared across tests and have to be reset.
 */
#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/UnusedAssetMarking.h"
#include "Runtime/Mono/AddComponentWithType.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Resources/GarbageCollectUnusedAssets.h"
#include "Runtime/Serialize/PreloadData.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ScriptableObject.h"
#include "tests/Runtime/Resources/ResourcesScriptFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace CollectorScripts
{
// A game script with one reference to an engine object, in a field that is
// not serialized: only the runtime sees it.
class Holder : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Holder, OrvexEngine::MonoBehaviour)
public:
    brisol::Ref<OrvexEngine::Object> held;
};

// A class-wide reference the runtime knows about.
class Registry : public brisol::Object
{
    BRISOL_CLASS(Registry, brisol::Object)
public:
    // Starts as a null reference through the initializer; the fixture sets it back to null after
    // each test, since a class static outlives the test that filled it.
    static inline brisol::ClassStatic<brisol::Ref<OrvexEngine::Object>> s_Held{
        [] { return brisol::Ref<OrvexEngine::Object>(); }};
};

// A script asset whose teardown runs the collector again and destroys its
// partner.
class Reentrant : public OrvexEngine::ScriptableObject
{
    BRISOL_CLASS(Reentrant, OrvexEngine::ScriptableObject)
public:
    // The count goes up before the nested collection so that re-entry is already visible in it.
    // The partner is tested only after that collection, because the nested run may have destroyed
    // it, and a destroyed engine object tests as false even though the reference itself is still
    // set.
    void OnDestroy()
    {
        ++s_Destroyed;
        GarbageCollectUnusedAssets(kUnloadUnusedAssetsIncludeScripts);
        if (partner)
            OrvexEngine::Object::DestroyImmediate(partner);
    }
    brisol::Ref<OrvexEngine::Object> partner;
    static inline int s_Destroyed = 0;
};

BRISOL_REGISTER(Reentrant, "Bilm", "Collector")
void Reentrant::Bind(brisol::ClassBuilder<Reentrant>& c)
{
    // Binding the field is what lets the runtime follow it from one object to the other;
    // kFieldPrivate keeps it out of the serialized data.
    c.Field("partner", &Reentrant::partner, brisol::kFieldPrivate);
}

BRISOL_REGISTER(Holder, "Bilm", "Collector")
void Holder::Bind(brisol::ClassBuilder<Holder>& c)
{
    c.Field("held", &Holder::held, brisol::kFieldPrivate);
}

BRISOL_REGISTER(Registry, "Bilm", "Collector")
void Registry::Bind(brisol::ClassBuilder<Registry>&) {}
} // namespace CollectorScripts

namespace
{
using brisol::Ref;
using CollectorScripts::Holder;

// An asset of a file (or made at run time when not marked persistent).
class CollectedAsset : public NamedObject
{
    ORVEX_DECLARE_CLASS(CollectedAsset, NamedObject, 234, false)
public:
    CollectedAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
};

// Held by the collection list while set.
int32_t g_RootHeldByList = 0;
// Stands in for native code that holds an asset by id alone. Registered on the
// assetGarbageCollection callback, it marks that one id during the run, and a marked object is
// kept.
void MarkListRoot(GarbageCollectorState& state)
{
    MarkObjectByInstanceID(g_RootHeldByList, state);
}

class UnusedAssetCollection : public ResourcesScriptTest
{
protected:
    UnusedAssetCollection()
        : ResourcesScriptTest(
              []
              { brisol::RegisterClasses<Holder, CollectorScripts::Registry, CollectorScripts::Reentrant>(); })
    {
    }

    void TearDown() override
    {
        *CollectorScripts::Registry::s_Held = nullptr;
        // Cleared, like the registry static above, before the base teardown, so neither can name
        // an object of a finished test.
        g_RootHeldByList = 0;
        ResourcesScriptTest::TearDown();
    }

    void RegisterResourcesTestClasses() override { RegisterEngineClassOf<CollectedAsset>(); }

    // Returns the id and not the object, because most callers expect the asset to be deleted and a
    // reference would then dangle. Passing false gives an object made at run time, which the
    // collector treats as a candidate too.
    int32_t MakeAsset(bool persistent = true)
    {
        CollectedAsset& asset = Produce<CollectedAsset>();
        Object::SetIsPersistent(&asset, persistent);
        return asset.GetInstanceID();
    }

    // Needs a live id, since the wrapper is made for whatever FindLiveObject returns. The returned
    // reference is itself a script root while it is held, so callers store it exactly where the
    // case calls for it.
    static Ref<OrvexEngine::Object> ScriptObjectOf(int32_t instanceID)
    {
        return brisol::RefCast<OrvexEngine::Object>(ScriptingWrapperFor(FindLiveObject(instanceID)));
    }

    static bool Alive(int32_t instanceID) { return FindLiveObject(instanceID) != nullptr; }

    // Collects, keeping the console quiet.
    static void Collect(int32_t mode)
    {
        LogCapture console;
        GarbageCollectUnusedAssets(mode);
    }
};

// Gives each asset exactly one kind of holder, or none, so that a wrong result in the table below
// points at a single rule.
TEST_F(UnusedAssetCollection, OnlyWhatAScriptOrANativeRootHoldsSurvives)
{
    const int32_t unused = MakeAsset();
    const int32_t loadedThenDropped = MakeAsset();
    const int32_t inScriptField = MakeAsset();
    const int32_t inClassStatic = MakeAsset();
    const int32_t inResourceManager = MakeAsset();
    const int32_t inPreloadList = MakeAsset();
    const int32_t onCollectionList = MakeAsset();
    const int32_t neverUnload = MakeAsset();
    FindLiveObject(neverUnload)->SetHideFlags(kHideFlagDontUnloadUnusedAsset);
    const int32_t madeAtRunTime = MakeAsset(false);

    ResourceManager& resources = Produce<ResourceManager>();
    SetManagerInTable(kResourceManager, &resources);
    resources.m_Container.emplace("dropped", PPtr<Object>(loadedThenDropped));
    resources.m_Container.emplace("listed", PPtr<Object>(inResourceManager));
    // The result is a temporary that dies with this statement. The asset has therefore been handed
    // to a script once but is no longer held by one when the collection runs. "Dropped" also finds
    // the key "dropped", as the lookup ignores case.
    ASSERT_FALSE(ResourcesInternalCalls::Load(brisol::NewStringFromUTF8("Dropped").Get(),
                                              brisol::TypeOf<OrvexEngine::Object>().Get())
                     .IsNull());
    PreloadData& preload = Produce<PreloadData>();
    Object::SetIsPersistent(&preload, true);
    // The list names the asset, but a preload list is no root, so the entry does not save it.
    preload.GetAssets().push_back(PPtr<Object>(inPreloadList));
    GameObject& scene = MakeObject("Scene");
    Holder* holder =
        brisol::RefCast<Holder>(AddComponentWithType(scene, brisol::TypeOf<Holder>().Get())).Get();
    ASSERT_NE(holder, nullptr);
    // The holder is a component of a scene object, and the scene object survives by itself; the
    // asset is reached only through this field.
    holder->held = ScriptObjectOf(inScriptField);
    *CollectorScripts::Registry::s_Held = ScriptObjectOf(inClassStatic);
    g_RootHeldByList = onCollectionList;
    GetGlobalCallbacks().assetGarbageCollection.Register(&MarkListRoot);

    Collect(kUnloadUnusedAssetsIncludeScripts);
    // The callback list is global, so the marker is removed right after the run. No fatal
    // assertion may be placed between Register and here, because it would leave the test early and
    // keep the callback registered for later tests.
    GetGlobalCallbacks().assetGarbageCollection.Unregister(&MarkListRoot);

    struct Case
    {
        const char* what;
        int32_t instanceID;
        bool survives;
    };
    // This table is built after the collection. Ids of objects that may be deleted must be saved
    // beforehand, as the asset ids are; only the scene and manager rows read their ids here, from
    // objects expected to survive.
    const Case cases[] = {
        {"held by nothing", unused, false},
        {"returned by Resources.Load, then dropped", loadedThenDropped, false},
        {"held by a script field", inScriptField, true},
        {"held by a class static", inClassStatic, true},
        {"held only by the resource manager", inResourceManager, false},
        {"held only by a preload list", inPreloadList, false},
        {"held by a holder on the collection list", onCollectionList, true},
        {"marked never to unload", neverUnload, true},
        {"made at run time, held by nothing", madeAtRunTime, false},
        {"the scene's game object", scene.GetInstanceID(), true},
        {"the scene's transform", scene.QueryTransform()->GetInstanceID(), true},
        {"the resource manager", resources.GetInstanceID(), true},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(Alive(entry.instanceID), entry.survives) << entry.what;
    EXPECT_FALSE(holder->held.IsNull()) << "the script still holds its reference";
    // IsNull looks at the reference, while the bool conversion also asks whether the native object
    // still lives. Both must hold for the kept asset.
    EXPECT_TRUE(static_cast<bool>(holder->held));
}

TEST_F(UnusedAssetCollection, WithoutScriptsAnUnserializedFieldKeepsNothing)
{
    const int32_t inScriptField = MakeAsset();
    GameObject& scene = MakeObject("Scene");
    Holder* holder =
        brisol::RefCast<Holder>(AddComponentWithType(scene, brisol::TypeOf<Holder>().Get())).Get();
    holder->held = ScriptObjectOf(inScriptField);
    // The native-only mode does not look into script memory, so the same field that saved its
    // asset in the previous test has no effect here.
    Collect(kUnloadUnusedAssetsNativeOnly);
    EXPECT_FALSE(Alive(inScriptField));
    // The wrapper itself stays referenced by the field; it is the native object behind it that has
    // gone.
    EXPECT_FALSE(static_cast<bool>(holder->held)) << "a destroyed engine object reads as null";
}

TEST_F(UnusedAssetCollection, AScriptLocalKeepsItsAssetAndTheRunIsReported)
{
    const int32_t onStack = MakeAsset();
    // This local is the only holder of the asset. Setting it to null further down turns the same
    // asset from kept into unused, so the two runs report 0 and then 1.
    Ref<OrvexEngine::Object> local = ScriptObjectOf(onStack);
    LogCapture console;
    GarbageCollectUnusedAssets(kUnloadUnusedAssetsIncludeScripts);
    EXPECT_TRUE(Alive(onStack));
    const std::string text = console.TakeConsoleText();
    EXPECT_NE(text.find("Unloading 0 unused Assets to reduce memory usage. Loaded Objects now: "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("DeleteObjects: "), std::string::npos);
    local = nullptr;
    GarbageCollectUnusedAssets(kUnloadUnusedAssetsIncludeScripts);
    EXPECT_FALSE(Alive(onStack));
    EXPECT_NE(console.TakeConsoleText().find("Unloading 1 unused Assets"), std::string::npos);
}

TEST_F(UnusedAssetCollection, ATeardownThatCollectsAgainOrDestroysAnotherCandidateBreaksNothing)
{
    using CollectorScripts::Reentrant;
    Reentrant::s_Destroyed = 0;
    int32_t ids[2];
    {
        // The inner scope drops both locals before the collection. Only the ids leave it, since a
        // reference kept outside would hold the pair alive.
        Ref<Reentrant> first = OrvexEngine::ScriptableObject::CreateInstance<Reentrant>();
        Ref<Reentrant> second = OrvexEngine::ScriptableObject::CreateInstance<Reentrant>();
        first->partner = second;
        // The two now refer to each other but nothing else refers to them. A cycle without a root
        // must still be collected.
        second->partner = first;
        ids[0] = first->m_InstanceID;
        ids[1] = second->m_InstanceID;
    }
    const int32_t unused = MakeAsset();
    Collect(kUnloadUnusedAssetsIncludeScripts);
    EXPECT_FALSE(Alive(ids[0]));
    EXPECT_FALSE(Alive(ids[1]));
    EXPECT_FALSE(Alive(unused));
    // Two objects, each torn down once. A 3 would mean that the nested collection or the partner's
    // DestroyImmediate ran OnDestroy again on an object already being destroyed.
    EXPECT_EQ(Reentrant::s_Destroyed, 2);
}
} // namespace
