// The turn hint at a returning player's first environment fork, on the
// built game bundle: content/replays/fork-turn.input on a fresh home whose
// player is past the tutorial (the preferences keep its end, the save in
// content/replays/fork-turn-save.json holds no upgrade nor item, so no
// power-up offer stops the run). The replay's swipes steer the runner
// through the minute or more of running the track needs before it lays a
// fork to another environment; as the fork comes near, the hint tells the
// player to swipe for it.
#include "platform/foundation/UserDefaults.h"
#include "tests/content/LabelReplay.h"
#include "tests/content/RoadRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

const std::filesystem::path kPreferences = "Library/Preferences/com.orvex.bilm.defaults";

class ForkTurnReplay : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Road = std::make_unique<RoadRun>();
        const std::filesystem::path home = s_Road->home.Path();
        std::filesystem::create_directories(home / kPreferences.parent_path());
        foundation::UserDefaults preferences((home / kPreferences).string());
        preferences.SetObject("tutorial.state", foundation::Number::Integer(2, foundation::NumberType::SInt32));
        preferences.Synchronize();
        std::filesystem::create_directories(home / "Documents");
        std::filesystem::copy_file(kReplays + "/fork-turn-save.json", home / "Documents/progress.json");
        PlayRoadOn(*s_Road, kReplays + "/fork-turn.input");
    }
    static void TearDownTestSuite() { s_Road.reset(); }

    static inline std::unique_ptr<RoadRun> s_Road;
};

// The runner lives to the fork: the hint is the run's, not a death's.
TEST_F(ForkTurnReplay, TheReturningPlayerRunsToTheTerminateWithoutATutorialOrADeath)
{
    const std::string& output = s_Road->run.output;
    ASSERT_EQ(s_Road->run.status, 0) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
    EXPECT_THAT(output, HasSubstr("Analytics event RunStart"));
    EXPECT_THAT(output, Not(HasSubstr("fails its digest check")));
    EXPECT_THAT(output, Not(HasSubstr("Analytics event Death")));
    EXPECT_THAT(output, Not(HasSubstr("xception")));
}

// The marked frame shows the hint's words, and the hint is kept as shown:
// a later run's fork comes without it.
TEST_F(ForkTurnReplay, TheForksFrameShowsTheTurnHintAndTheHintIsStoredAsShown)
{
    const ToolRun check = CheckReplayLabels(kReplays + "/fork-turn.labels", s_Road->shots.Path());
    EXPECT_EQ(check.status, 0) << check.errors;
    foundation::UserDefaults preferences(s_Road->home / kPreferences);
    const std::optional<foundation::Value> shown = preferences.ObjectForKey("hint.turn");
    ASSERT_TRUE(shown.has_value());
    ASSERT_NE(shown->As<foundation::Number>(), nullptr);
    EXPECT_EQ(shown->As<foundation::Number>()->AsInteger(), 0);
}
} // namespace
