// Levels whose data says what no editor would write: a component listed twice,
// by two game objects or by one it does not name, a child listed by two
// parents or by one it does not name as its father, fathers in a cycle.
// The builder refuses each description, naming file and line; written anyway
// (by the builder's library without those checks), each is repaired as the
// player loads it, with an error, and the scene runs and shuts down cleanly.
#include "tests/content/BilmRun.h"
#include "tests/support/ContentBundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Two game objects with transforms 901 and 911 and a mesh filter; each case
// links them wrongly in one way. Appended to the demo's level0.
std::string CraftedObjects(const std::string& firstComponents, const std::string& secondComponents,
                           const std::string& firstTransformLinks, const std::string& secondTransformLinks)
{
    return R"(
object GameObject 900
  m_Name: "Crafted A"
  m_IsActive: true
  m_Component: )" +
           firstComponents +
           R"(
object Transform 901
  m_GameObject: &900
)" + firstTransformLinks +
           R"(
object MeshFilter 902
  m_GameObject: &900
  m_Mesh: &sharedassets0.assets:4
object GameObject 910
  m_Name: "Crafted B"
  m_IsActive: true
  m_Component: )" +
           secondComponents +
           R"(
object Transform 911
  m_GameObject: &910
)" + secondTransformLinks;
}

constexpr const char* kPlainA = "[{first: @Transform, second: &901}, {first: @MeshFilter, second: &902}]";
constexpr const char* kPlainB = "[{first: @Transform, second: &911}]";

struct CraftedLevel
{
    const char* name;
    std::string objects;
    const char* faultyLine;   // the end of the line the builder names, as its last match in the text
    const char* builderError; // how the builder's one error begins, after "level0.objects:LINE: "
    const char* playerError;  // what the player logs as it repairs the level
};

std::vector<CraftedLevel> CraftedLevels()
{
    return {
        {"one game object lists a component twice",
         CraftedObjects("[{first: @Transform, second: &901}, {first: @MeshFilter, second: &902}, "
                        "{first: @MeshFilter, second: &902}]",
                        kPlainB, "", ""),
         "{first: @MeshFilter, second: &902}]", "the game object lists component &level0:902 twice",
         "Object GameObject (named 'Crafted A') has multiple entries of the same MeshFilter component. "
         "Removing it!"},
        {"two game objects list one component",
         CraftedObjects(kPlainA, "[{first: @Transform, second: &911}, {first: @MeshFilter, second: &902}]",
                        "", ""),
         "{first: @Transform, second: &911}, {first: @MeshFilter, second: &902}]",
         "component &level0:902 is listed by another game object too",
         "Failed to load component (MeshFilter)! Removing it!"},
        {"two parents list one child",
         CraftedObjects(kPlainA, kPlainB, "  m_Children: [&921]\n", "  m_Children: [&921]\n") + R"(
object GameObject 920
  m_Name: "Crafted Child"
  m_IsActive: true
  m_Component: [{first: @Transform, second: &921}]
object Transform 921
  m_GameObject: &920
  m_Father: &901
)",
         "m_Children: [&921]", "child &level0:921 is listed by another parent too",
         "CheckConsistency: Transform child has another parent"},
        {"a transform lists its own father as a child",
         CraftedObjects(kPlainA, kPlainB, "  m_Children: [&911]\n", "  m_Father: &901\n  m_Children: [&901]\n"),
         "object Transform 901", "&level0:901 names another father than &level0:911",
         "CheckConsistency: Transform child has another parent"},
        {"a game object lists the transform of another",
         CraftedObjects("[{first: @Transform, second: &901}, {first: @MeshFilter, second: &902}, "
                        "{first: @Transform, second: &911}]",
                        "[]", "", ""),
         "m_GameObject: &910", "&level0:911 names another game object than &level0:900",
         "Failed to load component (Transform)! Removing it!"},
        {"a component names a game object that does not list it",
         CraftedObjects("[{first: @Transform, second: &901}]", kPlainB, "", ""), "m_GameObject: &900",
         "the component is not listed by its game object &level0:900",
         "CheckConsistency: GameObject does not reference component MeshFilter. Fixing."},
        {"a game object lists its transform twice",
         CraftedObjects("[{first: @Transform, second: &901}, {first: @MeshFilter, second: &902}, "
                        "{first: @Transform, second: &901}]",
                        kPlainB, "", ""),
         "{first: @Transform, second: &901}]", "the game object lists component &level0:901 twice",
         "Object GameObject (named 'Crafted A') has multiple entries of the same Transform component. "
         "Removing it!"},
        {"two transforms are each other's father",
         CraftedObjects(kPlainA, kPlainB, "  m_Father: &911\n  m_Children: [&911]\n",
                        "  m_Father: &901\n  m_Children: [&901]\n"),
         "m_Father: &901", "m_Father closes a cycle of fathers through &level0:901",
         "CheckConsistency: Transform parent closes a cycle"},
        {"a transform is its own father",
         CraftedObjects(kPlainA, kPlainB, "  m_Father: &901\n  m_Children: [&901]\n", ""),
         "m_Father: &901", "the transform is its own father", "CheckConsistency: Transform parent closes a cycle"},
        {"three transforms make a cycle of fathers",
         CraftedObjects(kPlainA, kPlainB, "  m_Father: &921\n", "  m_Father: &901\n") + R"(
object GameObject 920
  m_Name: "Crafted Third"
  m_IsActive: true
  m_Component: [{first: @Transform, second: &921}]
object Transform 921
  m_GameObject: &920
  m_Father: &911
)",
         "m_Father: &901", "m_Father closes a cycle of fathers through &level0:901",
         "CheckConsistency: Transform parent closes a cycle"},
    };
}

std::string DemoLevelText()
{
    std::ifstream file(TestContent::DemoSceneFolder() + "/level0.objects", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The number of the line whose text ends with `fragment`, its last such line.
int LineEndingWith(const std::string& text, const std::string& fragment)
{
    const size_t end = text.rfind(fragment + "\n");
    if (end == std::string::npos)
        return 0;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

TEST(CraftedLevel, TheBuilderRefusesEachNamingTheLine)
{
    for (const CraftedLevel& level : CraftedLevels())
    {
        SCOPED_TRACE(level.name);
        const TestContent content(TestContent::Start::kDemo);
        const std::string text = DemoLevelText() + level.objects;
        content.Write("level0.objects", text);
        TemporaryFolder bundle;
        const ToolRun build = content.Build(bundle / "Data");
        EXPECT_EQ(build.status, 1);
        const std::string place =
            content.Path() + "/level0.objects:" + std::to_string(LineEndingWith(text, level.faultyLine)) + ": ";
        EXPECT_THAT(build.errors, StartsWith(place + level.builderError));
        EXPECT_EQ(std::count(build.errors.begin(), build.errors.end(), '\n'), 1) << "one error";
    }
}

TEST(CraftedLevel, ThePlayerRepairsEachOnLoadAndRunsFiveFrames)
{
    for (const CraftedLevel& level : CraftedLevels())
    {
        SCOPED_TRACE(level.name);
        const TestContent content(TestContent::Start::kDemo);
        content.Write("level0.objects", DemoLevelText() + level.objects);
        TemporaryFolder bundle;
        TemporaryFolder home;
        TemporaryFolder errors;
        const ToolRun build = RunToolProgram(BUILD_WITHOUT_LINK_CHECKS, {content.Path(), bundle / "Data"},
                                             errors / "errors.txt");
        ASSERT_EQ(build.status, 0) << build.errors;

        // A load that never ends is cut short, so the test reports it.
        const ToolRun run = RunBilm(bundle.Path(), home.Path(), "--frames 5", 120);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_THAT(run.output, Not(HasSubstr("ERROR: AddressSanitizer")));
        EXPECT_THAT(run.output, Not(HasSubstr("runtime error")));
        EXPECT_THAT(run.output, HasSubstr(level.playerError));
        // The demo's own script component still runs its frames.
        EXPECT_THAT(run.output, HasSubstr("Update: Hello from level0"));
    }
}
} // namespace
