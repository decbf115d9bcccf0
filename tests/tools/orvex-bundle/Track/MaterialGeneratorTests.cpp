/*
 * Expands short material lists with ExpandMaterialText and compares the resulting objects, or the
 * error texts, with what the lines should give. An expansion starts from an empty
 * ContentDescription and an empty BuildMessages, which receive the data file's objects and the
 * errors. The last test goes through whole builds on temporary content folders instead, where
 * generated objects have to fit in with hand-written ones.
 */
#include "game/common/EnvironmentNames.h"
#include "tests/support/ContentBundle.h"
#include "tools/orvex-bundle/MaterialGenerator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Compares only the first part of a field's path, and the first match wins. The pointer leads into
// the object's own list, so it holds only while that object lives unchanged; a missing field gives
// null.
const ContentValue* Field(const ObjectDescription& object, const std::string& name)
{
    for (const FieldSetting& field : object.fields)
        if (!field.path.empty() && field.path[0] == name)
            return &field.value;
    return nullptr;
}

std::string ColourText(const ObjectDescription& material)
{
    // m_SavedProperties.m_Colors[0].second.r
    const ContentValue* properties = Field(material, "m_SavedProperties");
    // Without saved properties the empty text fails the caller's comparison. A level missing
    // further down makes at() throw, which fails the test as well.
    if (properties == nullptr)
        return "";
    const ContentValue& colours = properties->members.at(0).value;
    // Member 1 is the second half of the pair, the colour itself; its member 0 is red.
    const ContentValue& colour = colours.elements.at(0).members.at(1).value;
    return colour.members.at(0).value.text;
}

// The game looks the names up with its own suffixes: the generated paths
// are exactly those, each variant a darker shade on the weaker tiers, and
// the list names every material by the last part of its path.
TEST(MaterialGeneratorTest, EachLineBecomesTheMaterialsTheGameLooksUp)
{
    ContentDescription content;
    BuildMessages messages;
    ExpandMaterialText("into \"bundle\" ids 10 shader &2\nlist \"forest_assets\"\n"
                       "fixed FixedNear 0.5 0.5 0.5\nquality env/ForestRoad 1 0.5 0  # a comment\n",
                       "a.materials", content, messages);
    // Stops here on an error, because the indexing below relies on a complete expansion.
    ASSERT_THAT(messages.errors, ElementsAre());
    ASSERT_EQ(content.files.size(), 1u);
    EXPECT_EQ(content.files[0].name, "bundle");
    const std::vector<ObjectDescription>& objects = content.files[0].objects;
    // One fixed material, three tiers of the quality line and the list make five.
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[0].resourcePath, "FixedNear");
    for (size_t tier = 0; tier < Game::kMaterialQualitySuffixes.size(); ++tier)
    {
        const ObjectDescription& material = objects[1 + tier];
        EXPECT_EQ(material.className, "Material");
        // The ids start at 10 and the fixed material comes first, so the tiers take 11, 12 and 13.
        EXPECT_EQ(material.localID, int64_t(11 + tier));
        EXPECT_EQ(material.resourcePath,
                  std::string("env/ForestRoad") + Game::kMaterialQualitySuffixes[tier]);
        EXPECT_EQ(Field(material, "m_Name")->text,
                  std::string("ForestRoad") + Game::kMaterialQualitySuffixes[tier]);
        EXPECT_EQ(Field(material, "m_Shader")->localID, 2);
        EXPECT_EQ(material.place.line, 4);
    }
    // The line gives red as 1: the first tier darkens it to 0.85 and the third keeps it. The
    // comparison is on the text of the number, so its written form matters too.
    EXPECT_EQ(ColourText(objects[1]), "0.85");
    EXPECT_EQ(ColourText(objects[3]), "1");
    // The list line is the second of the text, yet its object comes last, after the materials it
    // has to name.
    const ObjectDescription& list = objects[4];
    EXPECT_EQ(list.className, "TextAsset");
    EXPECT_EQ(list.resourcePath, "forest_assets");
    EXPECT_EQ(Field(list, "m_Script")->text, "FixedNear\nForestRoad_low\nForestRoad_mid\nForestRoad_high\n");
}

TEST(MaterialGeneratorTest, FaultsNameTheFileAndTheLine)
{
    const std::string into = "into \"a\" ids 1 shader &2\n";
    // 1099511627777 is 2^40 + 1, more than the line takes as an id. 1.5 is a number outside the
    // range, while nan already fails as a number: comparisons with nan are false, so a range check
    // could let it through.
    const struct
    {
        std::string text;
        std::string error;
    } cases[] = {
        {"quality Road 1 1 1\n", "a.materials:1: no data file yet"},
        {"into \"a\" ids 0 shader &2\n", "a.materials:1: expected: into"},
        {"into \"a\" ids 1 shader 2\n", "a.materials:1: expected: into"},
        {"into \"a\" ids 1 shader &2\"\n", "a.materials:1: expected: into"},
        {"into \"a\" ids 1099511627777 shader &2\n", "a.materials:1: expected: into"},
        {into + into, "a.materials:2: the data file is given twice"},
        {into + "fixed Road 1 1 1\n", "a.materials:2: Road is no material name of the game's fixed sets"},
        {into + "quality Road 1 1\n", "a.materials:2: expected: NAME R G B"},
        {into + "quality Road 1 1 1 1\n", "a.materials:2: expected: NAME R G B"},
        {into + "quality Road 1.5 1 1\n", "a.materials:2: colour parts lie between 0 and 1"},
        {into + "quality Road nan 1 1\n", "a.materials:2: expected: NAME R G B"},
        {into + "quality Ro\"ad 1 1 1\n", "a.materials:2: a material name holds"},
        {into + "list \"x y\"\n", "a.materials:2: expected: list"},
        {into + "list \"x\"\nlist \"y\"\n", "a.materials:3: the asset list is given twice"},
        {into + "colour Road 1 1 1\n", "a.materials:2: expected into, list, fixed or quality, not colour"},
    };
    for (const auto& c : cases)
    {
        // Fresh for each case, so that neither a data file nor an error of an earlier case can
        // decide this one.
        ContentDescription content;
        BuildMessages messages;
        ExpandMaterialText(c.text, "a.materials", content, messages);
        EXPECT_THAT(messages.errors, Contains(HasSubstr(c.error))) << c.text;
    }
}

// A file of a hundred thousand lines stops at its bound with one error.
TEST(MaterialGeneratorTest, AHugeFileStopsAtItsBound)
{
    std::string text = "into \"a\" ids 1 shader &2\n";
    // A quality line makes three materials, so 40,000 lines ask for 120,000, past the 100,000
    // checked below.
    for (int i = 0; i < 40000; ++i)
        text += "quality M" + std::to_string(i) + " 1 1 1\n";
    ContentDescription content;
    BuildMessages messages;
    ExpandMaterialText(text, "a.materials", content, messages);
    ASSERT_FALSE(messages.errors.empty());
    EXPECT_THAT(messages.errors[0], HasSubstr("too many materials in one file"));
    EXPECT_LE(content.files.at(0).objects.size(), 100000u);
}

// The program builds a bundle folder's generated materials into that bundle
// only: the content build around it leaves the folder to its own command.
TEST(MaterialGeneratorTest, ANestedBundleFoldersMaterialsStayInItsBundle)
{
    TestContent content;
    content.Write("globalgamemanagers.objects", "object BuildSettings 11\nobject ResourceManager 13\n");
    content.Write("resources.assets.objects", "object Shader 2 resource \"Shaders/None\"\n");
    // Adds to the data file that resources.assets.objects already describes, and refers to the
    // shader with id 2 there.
    content.Write("look.materials", "into \"resources.assets\" ids 100 shader &2\nfixed SpecialFar 1 0 0\n");
    std::filesystem::create_directories(std::filesystem::path(content.Path()) / "bundles/forest");
    // The bundle has a shader 2 of its own, so that the reference in forest.materials resolves
    // when the folder is built alone.
    content.Write("bundles/forest/bundle.objects", "object Shader 2\n");
    content.Write("bundles/forest/forest.materials",
                  "into \"bundle\" ids 10 shader &2\nlist \"forest_assets\"\nquality ForestRoad 0 1 0\n");
    TemporaryFolder data;
    const ToolRun build = content.Build(data.Path());
    ASSERT_EQ(build.status, 0) << build.errors;
    // The nested list writes into a data file named bundle; had the outer build expanded it, that
    // file would be here.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data.Path()) / "bundle"));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data.Path()) / "resources.assets"));

    TestContent bundle;
    // Makes the nested folder the root of its own content. Without the recursive option copy takes
    // only the files directly inside, which is enough here.
    std::filesystem::copy(std::filesystem::path(content.Path()) / "bundles/forest", bundle.Path());
    const ToolRun built = bundle.BuildAssetBundle(data.Path() + "/forest.bundle", "forest");
    EXPECT_EQ(built.status, 0) << built.errors;
    EXPECT_GT(std::filesystem::file_size(data.Path() + "/forest.bundle"), 0u);
}
} // namespace
