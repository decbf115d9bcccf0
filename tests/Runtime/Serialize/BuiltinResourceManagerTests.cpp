/*
 * Checks how built-in resources are found by class and name, loaded from the built-in file and
 * refused. The manager under test is global: its table maps a class and name to an instance id,
 * and GetResource loads the object behind that id through the persistent manager. Tests that load
 * objects write a small file and remap the built-in path to it first. Every test ends with
 * UnloadAll, so no table entry or object carries over.
 */
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "tests/Runtime/Serialize/PersistentManagerFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
constexpr const char* kWrongClassMessage =
    "The resource Internal-ErrorShader.shader could not be loaded from the resource file!";

class BuiltinResourcesTest : public PersistentManagerTest
{
protected:
    void TearDown() override
    {
        // Runs before the base teardown, while the persistent manager that supplied the objects is
        // still set up.
        GetBuiltinResourceManager().UnloadAll();
        PersistentManagerTest::TearDown();
    }

    // Gives the instance id that the persistent manager assigns to a local id under the built-in
    // path, independent of the resource table, so it can serve as the expected value.
    int32_t BuiltinID(int64_t localID)
    {
        return Manager().GetInstanceIDFromPathAndLocalID(BuiltinResourceManager::kResourcePath, localID);
    }

    // Taking the entries also empties the log. A later Take in the same test therefore sees only
    // what was reported after this call.
    size_t WrongClassErrors(LogCapture& log)
    {
        size_t count = 0;
        for (const LogCapture::Entry& entry : log.Take())
            count += entry.message == kWrongClassMessage && entry.type == kLogTypeError ? 1 : 0;
        return count;
    }
};

TEST_F(BuiltinResourcesTest, EveryRowGetsTheIdOfItsObjectInTheBuiltinFile)
{
    BuiltinResourceManager& builtin = GetBuiltinResourceManager();
    builtin.InitializeResources();
    std::set<int32_t> ids;
    for (const BuiltinResourceRow& row : GetBuiltinResourceRows())
    {
        EXPECT_EQ(builtin.GetInstanceID(row.classID, row.name), BuiltinID(row.localIdentifier)) << row.name;
        ids.insert(BuiltinID(row.localIdentifier));
    }
    // The set drops duplicates, so equal sizes mean that no two rows share an object.
    EXPECT_EQ(ids.size(), GetBuiltinResourceRows().size()) << "one object per row";
    // Font and material have the same name and still get different ids, because the class is part
    // of the key. A pair that is not in the table gives 0, as the shader lookup shows.
    EXPECT_NE(builtin.GetInstanceID(ClassID::Font, "Arial.ttf"),
              builtin.GetInstanceID(ClassID::Material, "Arial.ttf"));
    EXPECT_EQ(builtin.GetInstanceID(ClassID::Shader, "Arial.ttf"), 0);
    EXPECT_EQ(builtin.GetInstanceID(ClassID::Mesh, "cube.fbx"), 0) << "names compare bytewise";
    // The name has to be spelled exactly as the table has it, odd spacing included, since the
    // comparison is bytewise.
    EXPECT_EQ(builtin.GetInstanceID(ClassID::Texture2D, "GameSkin/slidert humb hover.png"), BuiltinID(11012));
}

TEST_F(BuiltinResourcesTest, AnObjectOfAnotherClassIsReportedAndRefused)
{
    // The built-in file holds a LinkedAsset where the error shader should be.
    Write("builtin", {{{17, 1, {}}}});
    // From here on the built-in path reads from the file just written. This has to come before the
    // first GetResource, which is what loads the object.
    Manager().SetPathRemap(BuiltinResourceManager::kResourcePath, Path("builtin"));
    BuiltinResourceManager& builtin = GetBuiltinResourceManager();
    builtin.InitializeResources();
    LogCapture log;
    EXPECT_EQ(builtin.GetResource(ClassID::Shader, "Internal-ErrorShader.shader"), nullptr);
    EXPECT_EQ(WrongClassErrors(log), 1u);
    // Missing from the file: the same message, under its own name.
    EXPECT_EQ(builtin.GetResource(ClassID::Shader, "Internal-Clear.shader"), nullptr);
    const std::vector<LogCapture::Entry> missing = log.Take();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].message,
              "The resource Internal-Clear.shader could not be loaded from the resource file!");
    // The LinkedAsset itself is served when asked as what it is.
    builtin.RegisterResource(LinkedAsset::kClassID, "Linked", BuiltinID(17));
    Object* linked = builtin.GetResource(LinkedAsset::kClassID, "Linked");
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->GetInstanceID(), BuiltinID(17));

    builtin.UnloadAll();
    EXPECT_EQ(FindLiveObject(BuiltinID(17)), nullptr) << "built-in objects go with the table";
    EXPECT_EQ(builtin.GetInstanceID(ClassID::Shader, "Internal-ErrorShader.shader"), 0);
}

TEST_F(BuiltinResourcesTest, UntilEverythingIsAllowedOnlyAFewNamesAreServedAndTheRestSilently)
{
    Write("builtin", {{{17, 1, {}}, {105, 1, {}}}});
    Manager().SetPathRemap(BuiltinResourceManager::kResourcePath, Path("builtin"));
    BuiltinResourceManager& builtin = GetBuiltinResourceManager();
    // The rows are registered by hand and InitializeResources is not called, so this test sees the
    // manager before loading everything is allowed.
    builtin.RegisterResource(LinkedAsset::kClassID, "Internal-ErrorShader.shader", BuiltinID(17));
    builtin.RegisterResource(LinkedAsset::kClassID, "Internal-Halo.shader", BuiltinID(105));
    LogCapture log;
    EXPECT_EQ(builtin.GetResource(LinkedAsset::kClassID, "Internal-ErrorShader.shader"), nullptr);
    EXPECT_NE(builtin.GetResource(LinkedAsset::kClassID, "Internal-Halo.shader"), nullptr);
    EXPECT_TRUE(log.Take().empty());
    builtin.SetAllowLoadingAll(true);
    // The same lookup that gave null above now succeeds, so a refusal is not remembered.
    EXPECT_NE(builtin.GetResource(LinkedAsset::kClassID, "Internal-ErrorShader.shader"), nullptr);
}
} // namespace
