// The player on the demo bundle, as the build makes it from content/: bilm
// loads level0 as its first scene and the demo's script component logs the
// engine messages it gets, with its serialized text, whether the data files
// lie loose in Data/ or inside the player data archive.
#include "tests/content/BilmRun.h"
#include "tests/support/ContentBundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::Not;

// The demo's text, as level0.objects gives it to the component.
constexpr const char* kDemoText = "Hello from level0";

// The messages the component logged ("Awake", "Update", ...), in order.
std::vector<std::string> LoggedMessages(const std::string& output)
{
    const std::string suffix = std::string(": ") + kDemoText;
    std::vector<std::string> messages;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.size() > suffix.size() &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            messages.push_back(line.substr(0, line.size() - suffix.size()));
    return messages;
}

TEST(DemoBundle, BilmLoadsLevel0AndTheComponentLogsAwakeOnEnableStartThenUpdateEachFrame)
{
    const TestContent content(TestContent::Start::kDemo);
    for (const bool archive : {false, true})
    {
        SCOPED_TRACE(archive ? "data.orvex3d" : "loose files");
        TemporaryFolder bundle;
        TemporaryFolder home;
        const ToolRun build = content.Build(bundle / "Data", archive);
        ASSERT_EQ(build.status, 0) << build.errors;

        const ToolRun run = RunBilm(bundle.Path(), home.Path(), "--frames 5");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_THAT(run.output, Not(HasSubstr("ERROR: AddressSanitizer")));
        // Every stored texture, the default font's empty one too, reads whole.
        EXPECT_EQ(run.output.find("inconsistent image fields"), std::string::npos);
        // Every built-in resource the player asks for at start-up is there.
        EXPECT_THAT(run.output, Not(HasSubstr("could not be loaded from the resource file")));
        // The first scene (mode 2) is told nothing about a level load.
        EXPECT_THAT(run.output, Not(HasSubstr("OnLevelWasLoaded")));
        const std::vector<std::string> messages = LoggedMessages(run.output);
        // Awake, OnEnable and Start once, in that order, before any frame
        // message; then Update in every frame (the frame's other messages
        // and the shutdown's are logged as well).
        std::vector<std::string> asked;
        size_t lateUpdates = 0;
        for (const std::string& message : messages)
        {
            if (message == "Awake" || message == "OnEnable" || message == "Start" || message == "Update")
                asked.push_back(message);
            lateUpdates += message == "LateUpdate" ? 1 : 0;
        }
        ASSERT_GE(asked.size(), 3u + 5u) << run.output;
        EXPECT_THAT(std::vector<std::string>(asked.begin(), asked.begin() + 3),
                    ElementsAre("Awake", "OnEnable", "Start"));
        EXPECT_THAT(std::vector<std::string>(asked.begin() + 3, asked.end()), Each(Eq("Update")));
        EXPECT_EQ(asked.size() - 3, lateUpdates);
        EXPECT_EQ(messages.front(), "Awake");
    }
}

// Data can name a component that is not there (a reference to nothing, or to
// an object the file lacks): the game object keeps an empty place, and
// nothing that walks its components, its destruction at shutdown included,
// may step on it.
TEST(DemoBundle, AGameObjectWithAnEmptyComponentPlaceRunsAndShutsDown)
{
    const TestContent content(TestContent::Start::kDemo);
    content.Write("level0.objects", R"(scene "Assets/Scenes/Main.orvex"
object GameObject 1
  m_Name: "Holes"
  m_IsActive: true
  m_Component: [{first: @Transform, second: &2}, {first: @MonoBehaviour, second: null}, {first: @Camera, second: &3}]
object Transform 2
  m_GameObject: &1
object Camera 3
  m_GameObject: &1
)");
    TemporaryFolder bundle;
    TemporaryFolder home;
    const ToolRun build = content.Build(bundle / "Data");
    ASSERT_EQ(build.status, 0) << build.errors;
    const ToolRun run = RunBilm(bundle.Path(), home.Path(), "--frames 3");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, Not(HasSubstr("ERROR: AddressSanitizer")));
    EXPECT_THAT(
        run.output,
        HasSubstr("Component MonoBehaviour could not be loaded when loading game object. Cleaning up!"));
}
} // namespace
