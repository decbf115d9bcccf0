/*
 * Exercises loading by path as scripts do it, and the records a ResourceManager writes and reads
 * back. The fixture puts an empty manager into the manager table, and the tests fill its container
 * directly and then call the internal Load with script strings and types. Further tests cover the
 * wait for procedural generation, the exception for a null type and the registered call names. The
 * last two check the order of records after reading and that dependency walks come to an end.
 */
#include "Runtime/Modules/ISubstanceSystem.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Resources/ResourceManager.h"
#include "Runtime/Resources/ResourcesInternalCallList.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Transform.h"
#include "tests/Runtime/Resources/ResourcesScriptFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using brisol::Ref;

class ResourcesLoadTest : public ResourcesScriptTest
{
protected:
    void SetUp() override
    {
        ResourcesScriptTest::SetUp();
        m_Resources = &Produce<ResourceManager>();
        SetManagerInTable(kResourceManager, m_Resources);
    }

    // Stores the path exactly as given. The tests pass lower case with forward slashes, the form
    // in which a request such as "Sprites\\Hero" finds it.
    void Add(const char* path, int32_t instanceID)
    {
        m_Resources->m_Container.emplace(path, PPtr<Object>(instanceID));
    }

    static brisol::Object* Load(const char* path, brisol::Object* type)
    {
        // The Ref holds the script string for the length of the call.
        Ref<brisol::String> text = brisol::NewStringFromUTF8(path);
        return ResourcesInternalCalls::Load(text.Get(), type).Get();
    }

    ResourceManager* m_Resources = nullptr;
};

TEST_F(ResourcesLoadTest, PathsMatchWhateverTheSlashesAndCaseAndComponentsComeFromPrefabs)
{
    GameObject& hero = MakeObject("Hero");
    GameObject& other = MakeObject("Other");
    Add("sprites/hero", hero.GetInstanceID());
    Add("dup", 987654);                // names nothing that can be loaded: skipped
    Add("dup", other.GetInstanceID()); // same path, later in map order
    const Ref<brisol::Type> gameObjectType = brisol::TypeOf<OrvexEngine::GameObject>();
    const Ref<brisol::Type> transformType = brisol::TypeOf<OrvexEngine::Transform>();

    struct Case
    {
        const char* path;
        Ref<brisol::Type> type;
        Object* expected;
    };
    // Asking for the base Object type yields the game object itself, asking for Transform yields
    // the component on it, and a component type the object lacks yields null. An extension is not
    // stripped, so "hero.png" finds nothing. Both "dup" rows need the search to go on past the
    // entry that cannot be loaded.
    const Case cases[] = {
        {"Sprites\\Hero", gameObjectType, &hero},
        {"sprites/hero", brisol::TypeOf<OrvexEngine::Object>(), &hero},
        {"SPRITES/HERO", transformType, hero.QueryTransform()},
        {"dup", gameObjectType, &other},
        {"dup", transformType, other.QueryTransform()},
        {"sprites/hero", brisol::TypeOf<OrvexEngine::MonoBehaviour>(), nullptr},
        {"sprites\\hero.png", gameObjectType, nullptr},
        {"", gameObjectType, nullptr},
    };
    for (const Case& entry : cases)
    {
        brisol::Object* loaded = Load(entry.path, entry.type.Get());
        // Compares the native objects behind the script objects, so the test sees which object was
        // found and not just that one was.
        EXPECT_EQ(loaded != nullptr ? ScriptingObjectGetNativePtr(loaded) : nullptr, entry.expected)
            << entry.path;
    }
}

// Counts the waits for procedural generation.
class WaitingSubstanceSystem : public ISubstanceSystem
{
public:
    // Installs itself for its own lifetime, so a local variable in a test is enough and the system
    // is unset again when the test ends.
    WaitingSubstanceSystem() { SetSubstanceSystem(this); }
    ~WaitingSubstanceSystem() override { SetSubstanceSystem(nullptr); }
    void QueueSubstance(ProceduralMaterial&, bool) override {}
    void QueueLink(ProceduralMaterial&) override {}
    void ForgetMaterial(ProceduralMaterial&) override {}
    void AddAnimatedMaterial(int32_t) override {}
    void RemoveAnimatedMaterial(int32_t) override {}
    void Update(bool) override {}
    bool IsBusy() const override { return false; }
    // The one call that is recorded; the other overrides are empty because the interface has to be
    // filled in.
    void WaitForCompletion() override { ++waits; }

    int waits = 0;
};

TEST_F(ResourcesLoadTest, ALoadWaitsForProceduralGenerationBeforeItAnswers)
{
    GameObject& hero = MakeObject("Hero");
    Add("hero", hero.GetInstanceID());
    WaitingSubstanceSystem substances;
    const Ref<brisol::Type> gameObjectType = brisol::TypeOf<OrvexEngine::GameObject>();
    EXPECT_NE(Load("hero", gameObjectType.Get()), nullptr);
    EXPECT_EQ(Load("nothing", gameObjectType.Get()), nullptr);
    // One wait for each load, including the one whose path does not exist, so the wait does not
    // depend on the lookup's result.
    EXPECT_EQ(substances.waits, 2);
}

TEST_F(ResourcesLoadTest, ANullTypeRaisesBeforeAnyLookup)
{
    // With no manager in the table a lookup would have nothing to search, so the exception has to
    // come from the check of the type.
    SetManagerInTable(kResourceManager, nullptr);
    try
    {
        Load("anything", nullptr);
        // Reached just when Load returns normally; without it a missing exception would let the
        // test pass.
        ADD_FAILURE() << "no exception";
    }
    catch (const brisol::ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), brisol::NullReferenceException::StaticClass());
        EXPECT_EQ(raised.GetException()->GetMessageUTF8(), "(null)");
    }
}

TEST_F(ResourcesLoadTest, EveryResourcesCallIsRegisteredByItsName)
{
    // The base fixture's SetUp registers the calls; a name that was left out or spelt differently
    // resolves to null and is printed.
    for (const char* name :
         {"OrvexEngine.Resources::Load", "OrvexEngine.Resources::FindObjectsOfTypeAll",
          "OrvexEngine.Resources::UnloadAsset", "OrvexEngine.ScriptableObject::CreateInstance",
          "OrvexEngine.ScriptableObject::CreateInstanceFromType",
          "OrvexEngine.ScriptableObject::Internal_CreateScriptableObject"})
        EXPECT_NE(ResolveInternalCall(name), nullptr) << name;
}

class ResourceManagerRecordTest : public ResourcesLoadTest
{
protected:
    ResourceManager::Dependency Record(int32_t object, std::vector<int32_t> dependencies)
    {
        ResourceManager::Dependency record;
        record.m_Object = PPtr<Object>(object);
        for (int32_t dependency : dependencies)
            record.m_Dependencies.emplace_back(dependency);
        return record;
    }
};

TEST_F(ResourceManagerRecordTest, ReadingKeepsEqualPathsInOrderAndSortsTheDependencyRecords)
{
    Add("b", 30);
    Add("a", 20);
    Add("b", 10);
    // Deliberately out of order by object, so that the sorted result below must come from reading.
    m_Resources->m_DependentAssets = {Record(30, {1}), Record(10, {2, 3}), Record(20, {})};
    dynamic_array<uint8_t> stored(kMemTempAlloc);
    WriteObjectToVector(*m_Resources, stored);
    ResourceManager& copy = Produce<ResourceManager>();
    ReadObjectFromVector(copy, stored);

    std::vector<std::pair<std::string, int32_t>> container;
    for (const auto& [path, asset] : copy.m_Container)
        container.emplace_back(path, asset.GetInstanceID());
    // Different paths come out sorted, but the two "b" entries keep the order in which they were
    // added, 30 before 10. Sorting them by asset would change which one a load tries first.
    EXPECT_EQ(container, (std::vector<std::pair<std::string, int32_t>>{{"a", 20}, {"b", 30}, {"b", 10}}));
    std::vector<int32_t> order;
    for (const ResourceManager::Dependency& record : copy.m_DependentAssets)
        order.push_back(record.m_Object.GetInstanceID());
    EXPECT_EQ(order, (std::vector<int32_t>{10, 20, 30}));
    // Object 10 is now first and must still have its own list {2, 3}, so the dependencies moved
    // together with their record.
    ASSERT_EQ(copy.m_DependentAssets[0].m_Dependencies.size(), 2u);
    EXPECT_EQ(copy.m_DependentAssets[0].m_Dependencies[1].GetInstanceID(), 3);
}

TEST_F(ResourceManagerRecordTest, DependencyWalksEndOnCyclesAndOnChainsOfAnyLength)
{
    // A cycle, and a chain far deeper than any call stack could follow.
    m_Resources->m_DependentAssets = {Record(-5, {-6}), Record(-6, {-5})};
    constexpr int32_t kChain = 100000;
    // Record -11 points to -12, -12 to -13 and so on. The last points to -100011, which has no
    // record, and there the chain ends.
    for (int32_t id = 1; id <= kChain; ++id)
        m_Resources->m_DependentAssets.push_back(Record(-(id + 10), {-(id + 11)}));
    dynamic_array<uint8_t> stored(kMemTempAlloc);
    WriteObjectToVector(*m_Resources, stored);
    // The records were added in descending order; reading them back into the same manager sorts
    // them, as it would for stored data.
    ReadObjectFromVector(*m_Resources, stored);
    m_Resources->PreloadDependencies(-5);
    m_Resources->PreloadDependencies(-11);
    // Getting here is the whole check: a walk that forgot what it had visited would circle between
    // -5 and -6 for ever, and a recursive one could run out of stack on the long chain.
    SUCCEED();
}
} // namespace
