/*
 * Drives the bundle registry and a bundle's own lookups with bundles made in memory, so no archive
 * is built or loaded by these tests. Make fills a bundle and notes its instance id, a test
 * registers, queries or edits it, and TearDown destroys it by that id. The engine is shared by the
 * whole suite, so the registry outlives each test, and destroying a bundle is what takes it out
 * again. A test that adds entries after Make calls RebuildLookups before it asks for them. The
 * last test instead reads a record of an older layout into a bundle.
 */
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "tests/Runtime/AssetBundles/BundleEngineFixture.h"
#include "tests/support/OlderRecordRead.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

class AssetBundleRegistryTest : public BundleEngineTest
{
protected:
    // A bundle object made in memory, destroyed with the test.
    ::AssetBundle& Make(const char* name, std::vector<std::string> sceneKeys = {})
    {
        auto* bundle = static_cast<::AssetBundle*>(
            Object::Produce(ClassID::AssetBundle, 0, kMemBaseObject, kCreateObjectDefault));
        bundle->SetAssetBundleName(name);
        for (const std::string& key : sceneKeys)
            bundle->EditContainer().emplace(key, AssetInfo{});
        // One scene key is enough to make this a streamed scene bundle; with the default empty
        // list the flag is false.
        bundle->SetStreamedSceneAssetBundle(!sceneKeys.empty());
        // Comes after the keys are in, because the lookups are built from the container.
        bundle->RebuildLookups();
        // The id is kept rather than the pointer, since a test may destroy its bundle itself and a
        // pointer would then dangle in TearDown.
        m_Made.push_back(bundle->GetInstanceID());
        return *bundle;
    }
    void TearDown() override
    {
        for (int32_t id : m_Made)
            DestroyObjectByInstanceID(id);
    }

    AssetBundleManager& Registry() { return GetAssetBundleManager(); }
    std::vector<int32_t> m_Made;
};

// A name has a single slot, which the second bundle overwrites. Unregister clears that slot by
// name even when another bundle holds it, so once first leaves, second is not found either, though
// it was never unregistered itself.
TEST_F(AssetBundleRegistryTest, TheLaterBundleOfANameReplacesTheEarlierAndUnregisteringEitherDropsTheName)
{
    ::AssetBundle& first = Make("twin");
    ::AssetBundle& second = Make("twin");
    Registry().Register(first);
    Registry().Register(second);
    EXPECT_EQ(Registry().FindByName("twin"), &second);
    Registry().Unregister(first);
    EXPECT_EQ(Registry().FindByName("twin"), nullptr);
    Registry().Register(first);
    EXPECT_EQ(Registry().FindByName("twin"), &first);
}

// A level is known by its key's file name without folder and extension, so the two arena keys
// clash. Unlike bundle names, the first registration wins and the later one only warns; dock is
// free and causes no message.
TEST_F(AssetBundleRegistryTest, TheFirstBundleKeepsASceneAndTheSecondsLeavingDoesNotTakeItAway)
{
    ::AssetBundle& first = Make("a", {"assets/scenes/arena.orvex"});
    ::AssetBundle& second = Make("b", {"assets/other/arena.orvex", "assets/other/dock.orvex"});
    LogCapture log;
    Registry().Register(first);
    Registry().Register(second);
    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{"Level 'arena' is already registered with another AssetBundle"});
    Registry().Unregister(second);
    // Without an archive there is no path to give, but the entry is the
    // first bundle's still: registering the second again warns again.
    Registry().Register(second);
    // One message and not two, because the earlier take emptied the log. Had second's leaving
    // removed arena, this registration would have taken the level silently.
    EXPECT_EQ(log.TakeMessages().size(), 1u);
    Registry().Unregister(second);
    Registry().Unregister(first);
    EXPECT_EQ(Registry().GetStreamedScenePath("arena"), "");
    EXPECT_EQ(Registry().GetStreamedScenePath("unknown"), "");
}

TEST_F(AssetBundleRegistryTest, OnlyStreamedSceneBundlesNameLevels)
{
    ::AssetBundle& assets = Make("plain");
    // The file name is arena, as a scene's could be, but Make got no scene keys and left the
    // streamed scene flag false, so no level comes of it.
    assets.EditContainer().emplace("assets/textures/arena.png", AssetInfo{});
    assets.RebuildLookups();
    std::vector<std::string> levels;
    assets.GetLevelNames(levels);
    EXPECT_TRUE(levels.empty());
    ::AssetBundle& scenes = Make("scenes", {"assets/b/dock.orvex", "assets/a/arena.orvex"});
    // Dock was given first, but the container sorts its keys and assets/a/arena.orvex comes before
    // assets/b/dock.orvex.
    scenes.GetLevelNames(levels);
    EXPECT_EQ(levels, (std::vector<std::string>{"arena", "dock"}));
}

TEST_F(AssetBundleRegistryTest, ABundleDestroyedWithoutUnloadingLeavesTheRegistry)
{
    ::AssetBundle& bundle = Make("fleeting");
    Registry().Register(bundle);
    // No Unregister precedes this, so destruction itself has to remove the entry, or the registry
    // would keep a dangling pointer. The reference is dead from here on and only the name is used.
    DestroyObjectByInstanceID(bundle.GetInstanceID());
    EXPECT_EQ(Registry().FindByName("fleeting"), nullptr);
}

TEST_F(AssetBundleRegistryTest, ContainerNamesFindTheirEntries)
{
    ::AssetBundle& bundle = Make("names");
    // Two entries share the key assets/b/tex.jpg, which the container permits; they are expected
    // in order of insertion, 102 before 103.
    const std::pair<const char*, int32_t> entries[] = {
        {"assets/a/tex.png", 101}, {"assets/b/tex.jpg", 102}, {"assets/b/tex.jpg", 103}, {"assets/c/other.png", 104}};
    for (const auto& [key, id] : entries)
        bundle.EditContainer().emplace(key, AssetInfo{0, 0, PPtr<Object>(id)});
    bundle.RebuildLookups();
    struct Case
    {
        const char* name;
        std::vector<int32_t> found;
    };
    // The first spelling reaches assets/b/tex.jpg because case is ignored and backslashes count as
    // slashes. The last finds nothing although assets/c/other.png exists, because an extension
    // that is given must match.
    const Case cases[] = {
        {"Assets\\B\\Tex.JPG", {102, 103}},
        {"tex", {101, 102, 103}},          // bare name: every file name without extension
        {"tex.jpg", {102, 103}},           // with extension: the first key of that file name
        {"TEX.PNG", {101}},
        {"assets/tex.png", {}},            // a folder that is no key's
        {"other.jpg", {}},
    };
    for (const Case& entry : cases)
    {
        std::vector<int32_t> found;
        // The result is a half-open pair of iterators; a name without a match gives an empty range
        // and the loop adds no ids.
        const ::AssetBundle::Range range = bundle.FindContainerRange(entry.name);
        for (auto it = range.first; it != range.second; ++it)
            found.push_back(it->second.asset.GetInstanceID());
        EXPECT_EQ(found, entry.found) << entry.name;
    }
}

// Asset 50 is under "b" with slice (1, 1), which is id 8, and under "a" with slice (0, 1), which
// is id 7. Key order decides, not insertion order, so "a" wins and 7 is expected.
TEST_F(AssetBundleRegistryTest, AnAssetInTwoEntriesTakesThePreloadSliceOfTheEarlierKey)
{
    ::AssetBundle& bundle = Make("slices");
    bundle.EditPreloadTable().push_back(PPtr<Object>(7));
    bundle.EditPreloadTable().push_back(PPtr<Object>(8));
    bundle.EditContainer().emplace("b", AssetInfo{1, 1, PPtr<Object>(50)});
    bundle.EditContainer().emplace("a", AssetInfo{0, 1, PPtr<Object>(50)});
    // A slice reaching past the table stops at its end.
    bundle.EditContainer().emplace("c", AssetInfo{1, 5, PPtr<Object>(51)});
    bundle.RebuildLookups();
    dynamic_array<int32_t> ids(kMemTempAlloc);
    EXPECT_TRUE(bundle.AppendPreloadData(50, ids));
    // The slice starts at index 1 and asks for 5 ids, but the table holds two, so only id 8 is
    // appended after the 7 already there.
    EXPECT_TRUE(bundle.AppendPreloadData(51, ids));
    // No entry holds 52, so the call reports false and leaves the array at two ids.
    EXPECT_FALSE(bundle.AppendPreloadData(52, ids));
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.end()), (std::vector<int32_t>{7, 8}));
}

} // namespace

namespace
{
// A bundle object of the first layout: names straight to assets.
struct FirstLayoutBundleRecord
{
    std::string m_Name = "old";
    // This layout has no place for a preload index or size, so the read has to supply them.
    std::multimap<std::string, PPtr<Object>> m_Container;
    PPtr<Object> m_MainAsset;

    static const char* GetTypeString() { return "AssetBundle"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        TRANSFER(m_Name);
        TRANSFER(m_Container);
        TRANSFER(m_MainAsset);
    }
};

TEST_F(AssetBundleRegistryTest, AFirstLayoutBundleReadsItsEntriesWithEmptyPreloadSlicesAsIncompatible)
{
    FirstLayoutBundleRecord stored;
    stored.m_Container.emplace("assets/textures/corners.png", PPtr<Object>(1234));
    stored.m_Container.emplace("assets/prefabs/sign.prefab", PPtr<Object>(5678));
    stored.m_MainAsset = PPtr<Object>(5678);
    ::AssetBundle& bundle = Make("");
    // A leftover entry with a nonzero slice shows that reading replaces the container: if it
    // merged, there would be a third entry and the zero checks below would fail on 3 and 4.
    bundle.EditContainer().emplace("stale", AssetInfo{3, 4, PPtr<Object>()});
    SafeReadOlderRecord(stored, bundle);

    std::vector<std::pair<std::string, int32_t>> entries;
    for (const auto& [name, info] : bundle.GetContainer())
    {
        entries.emplace_back(name, info.asset.GetInstanceID());
        EXPECT_EQ(info.preloadIndex, 0);
        EXPECT_EQ(info.preloadSize, 0);
    }
    // Key order again: the prefab comes first although the texture was stored first.
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int32_t>>{{"assets/prefabs/sign.prefab", 5678},
                                                                    {"assets/textures/corners.png", 1234}}));
    EXPECT_EQ(bundle.GetMainAsset().asset.GetInstanceID(), 5678);
    EXPECT_EQ(bundle.GetMainAsset().preloadSize, 0);
    // The old record has no such field, so the read must leave 0, the value the test's name calls
    // incompatible.
    EXPECT_EQ(bundle.GetRuntimeCompatibility(), 0u);
    // The lookups are rebuilt from what was read.
    const ::AssetBundle::Range found = bundle.FindContainerRange("Corners");
    EXPECT_NE(found.first, found.second);
}
} // namespace
