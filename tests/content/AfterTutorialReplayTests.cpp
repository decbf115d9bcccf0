// A new player's first run past the tutorial's end, on the built game
// bundle: content/replays/after-tutorial.input on a fresh home and the
// replays' device profile. The replay passes the tutorial and takes the
// junction after it; the run goes on as an ordinary one and the
// after-tutorial hint comes up over the road.
#include "platform/foundation/UserDefaults.h"
#include "tests/content/LabelReplay.h"
#include "tests/content/RoadRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

class AfterTutorialReplay : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_Road = PlayRoad(kReplays + "/after-tutorial.input"); }
    static void TearDownTestSuite() { s_Road.reset(); }

    static inline std::unique_ptr<RoadRun> s_Road;
};

// The hint belongs to the run after the tutorial's end: the tutorial's end
// is stored, and the run is still going at the mark.
TEST_F(AfterTutorialReplay, TheTutorialEndsAndTheRunGoesOnToTheTerminateWithoutADeath)
{
    const std::string& output = s_Road->run.output;
    ASSERT_EQ(s_Road->run.status, 0) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
    EXPECT_THAT(output, HasSubstr("Analytics event RunStart"));
    EXPECT_THAT(output, Not(HasSubstr("Analytics event Death")));
    EXPECT_THAT(output, Not(HasSubstr("xception")));
    foundation::UserDefaults preferences(s_Road->home / "Library/Preferences/com.orvex.bilm.defaults");
    const std::optional<foundation::Value> state = preferences.ObjectForKey("tutorial.state");
    ASSERT_TRUE(state.has_value());
    ASSERT_NE(state->As<foundation::Number>(), nullptr);
    EXPECT_EQ(state->As<foundation::Number>()->AsInteger(), 2);
}

// The check scripts/run ends with: every row of after-tutorial.labels shows
// its text on its marked frame.
TEST_F(AfterTutorialReplay, TheHintsFrameShowsTheHintsWords)
{
    const ToolRun check = CheckReplayLabels(kReplays + "/after-tutorial.labels", s_Road->shots.Path());
    EXPECT_EQ(check.status, 0) << check.errors;
}
} // namespace
