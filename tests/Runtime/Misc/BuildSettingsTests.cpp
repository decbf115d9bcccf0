/*
 * Checks two settings objects, both for the exact bytes they are stored as and for the answers
 * they give once loaded. The layout tests fill an object, write it out, compare the result with
 * bytes built by hand, then read it into a fresh object. The expected bytes pin field order and
 * padding, so a moved field fails here even if writing and reading still agree with each other.
 * The lookup tests use BuildWith to make a build from a list of scene paths.
 */
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "tests/Runtime/Serialize/SerializedFileBytes.h"
#include "tests/support/ObjectTablesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A stored string: its length, its bytes, then padding to 4.
FileBytes& String(FileBytes& bytes, const char* text)
{
    // "A/b.x" takes 12 bytes: 4 for the length, 5 for the text and 3 of padding. An empty string
    // is just its zero length.
    bytes.I32(static_cast<int32_t>(std::strlen(text)));
    for (const char* c = text; *c != 0; ++c)
        bytes.U8(static_cast<uint8_t>(*c));
    return bytes.Align4();
}

class SettingsRecords : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override
    {
        RegisterEngineClassOf<BuildSettings>();
        RegisterEngineClassOf<RuntimeInitializeOnLoadManager>();
    }

    BuildSettings& BuildWith(std::vector<const char*> scenes)
    {
        BuildSettings& build = *Make<BuildSettings>();
        for (const char* scene : scenes)
            build.scenes.emplace_back(scene);
        build.AwakeFromLoad(kDidLoadFromDisk);
        return build;
    }
};

TEST_F(SettingsRecords, BuildSettingsStoreTheirFieldsInTheRecordsByteLayout)
{
    BuildSettings& build = *Make<BuildSettings>();
    build.scenes.emplace_back("A/b.x");
    build.hasShadows = true;
    build.usesOnMouseEvents = true;
    build.m_Version = "5.3.5d1";
    Hash128 hash;
    hash.u64[0] = 0x1122334455667788ull;
    // The two halves differ, so storing them in the wrong order would show.
    hash.u64[1] = 0x99AABBCCDDEEFF00ull;
    build.runtimeClassHashes[4] = hash;
    build.m_GraphicsAPIs = {11, 8};

    dynamic_array<uint8_t> stored;
    WriteObjectToVector(build, stored);
    FileBytes expected;
    expected.I32(1);
    String(expected, "A/b.x");
    expected.I32(0);                                 // preloadedPlugins
    // hasShadows is second and usesOnMouseEvents seventh. Eight one-byte switches end on a
    // multiple of 4, so no padding follows.
    expected.U8(0).U8(1).U8(0).U8(0).U8(0).U8(0).U8(1).U8(0); // the eight switches
    String(expected, "5.3.5d1");
    String(expected, "");                            // m_AuthToken
    // One hash entry: the count, the key 4, then the hash with u64[0] first. The second half is
    // above the signed 64-bit maximum, hence the cast.
    expected.I32(1).I32(4).I64(0x1122334455667788ll).I64(static_cast<int64_t>(0x99AABBCCDDEEFF00ull));
    expected.I32(0);                                 // scriptHashes
    expected.I32(2).I32(11).I32(8);
    EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.end()),
              std::vector<uint8_t>(expected.bytes().begin(), expected.bytes().end()));

    BuildSettings& copy = *Make<BuildSettings>();
    ReadObjectFromVector(copy, stored);
    copy.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(copy.GetRuntimeClassHash(4), hash);
    EXPECT_EQ(copy.GetRuntimeClassHash(5), Hash128());
    EXPECT_EQ(copy.m_GraphicsAPIs, (std::vector<int32_t>{11, 8}));
    EXPECT_TRUE(copy.usesOnMouseEvents);
    EXPECT_EQ(copy.GetLevelFileName(0), "level0");
}

TEST_F(SettingsRecords, LevelFilesFollowTheBuildIndexWhateverTheScenePaths)
{
    BuildSettings& build = BuildWith({"Assets/Menu.orvex", "Assets/Scenes/Main.orvex", "Run.orvex"});
    EXPECT_EQ(build.GetLevelFileName(0), "level0");
    EXPECT_EQ(build.GetLevelFileName(2), "level2");
    // With three scenes the valid indices are 0 to 2; a step outside on either side gives an empty
    // name.
    EXPECT_EQ(build.GetLevelFileName(-1), "");
    EXPECT_EQ(build.GetLevelFileName(3), "");
    EXPECT_EQ(build.GetFirstScenePath(), "Assets/Menu.orvex");
    EXPECT_EQ(BuildWith({}).GetFirstScenePath(), "");
}

TEST_F(SettingsRecords, ScenesAreFoundByNameOrByPathBelowTheirFirstFolderIgnoringCase)
{
    // A scene answers to its file name or to its path without the first folder, both without the
    // extension. "Assets/Scenes/Main.orvex" is found as "Main" and "Scenes/Main", but not as
    // "Assets/Scenes/Main". "Run.orvex" has no folder to drop and is found as "Run".
    const BuildSettings& build = BuildWith({"Assets/Menu.orvex", "Assets/Scenes/Main.orvex", "Run.orvex"});
    const struct
    {
        const char* name;
        int32_t index;
    } cases[] = {
        {"main", 1},           {"Scenes/Main", 1}, {"SCENES/MAIN", 1}, {"Assets/Scenes/Main", -1},
        {"Main.orvex", -1},    {"menu", 0},        {"run", 2},         {"", -1},
        {"Scenes/Main.orvex", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(build.FindSceneIndex(c.name), c.index) << c.name;
}

TEST_F(SettingsRecords, TheDataVersionIsPackedOnLoadAndDefaultsToTheOldestVersion)
{
    BuildSettings& build = *Make<BuildSettings>();
    EXPECT_EQ(build.m_Version, "1.6.0");
    // Read before the string changes, as the base for the comparison below. Going from 1.6 to 5.3
    // also needs the major number to outweigh the minor one, since 3 is less than 6.
    const uint32_t oldest = build.GetNumericVersion();
    build.m_Version = "5.3.5d1";
    build.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_GT(build.GetNumericVersion(), oldest);
}

TEST_F(SettingsRecords, InitializeOnLoadListsSurviveTheStream)
{
    RuntimeInitializeOnLoadManager& manager = *Make<RuntimeInitializeOnLoadManager>();
    manager.m_AssemblyNames.emplace_back("Game.dll");
    manager.m_NamespaceNames.emplace_back("");
    RuntimeInitializeOnLoadManager::ClassInfo info;
    info.m_ClassName = "Boot";
    info.m_NumOfMethods = 1;
    info.m_IsOrvexClass = true;
    manager.m_ClassInfos.push_back(info);
    RuntimeInitializeOnLoadManager::ClassMethodInfo method;
    method.m_MethodName = "Start";
    method.m_OrderNumber = 7;
    manager.m_ClassMethodInfos.push_back(method);
    manager.m_AfterMethodExecutionOrders = {0};

    dynamic_array<uint8_t> stored;
    WriteObjectToVector(manager, stored);
    FileBytes expected;
    expected.I32(1);
    String(expected, "Game.dll");
    expected.I32(1);
    String(expected, "");
    expected.I32(1).I32(0).I32(0);
    String(expected, "Boot");
    // The flag is a single byte, so three bytes of padding bring the record back to a multiple of
    // 4.
    expected.I32(1).I32(0).U8(1).Align4();
    expected.I32(1).I32(0);
    String(expected, "Start");
    expected.I32(7);
    // Three empty order lists, then m_AfterMethodExecutionOrders with one entry, 0. That entry is
    // an index into m_ClassMethodInfos, not an order number.
    expected.I32(0).I32(0).I32(0).I32(1).I32(0);
    EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.end()),
              std::vector<uint8_t>(expected.bytes().begin(), expected.bytes().end()));

    RuntimeInitializeOnLoadManager& copy = *Make<RuntimeInitializeOnLoadManager>();
    ReadObjectFromVector(copy, stored);
    // Stops the test if the method was not read back, because the next line indexes the first
    // element.
    ASSERT_EQ(copy.m_ClassMethodInfos.size(), 1u);
    EXPECT_EQ(copy.m_ClassMethodInfos[0].m_MethodName, "Start");
    EXPECT_TRUE(copy.m_ClassInfos[0].m_IsOrvexClass);
    EXPECT_EQ(copy.m_AfterMethodExecutionOrders, std::vector<int32_t>{0});
}
} // namespace
