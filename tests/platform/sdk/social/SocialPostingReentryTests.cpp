#include "platform/sdk/social/SocialPosting.h"

#include "platform/foundation/EngineHooks.h"
#include "tests/platform/sdk/StandInHooks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
using Strings = std::vector<std::string>;

// The player's pause reaches scripts (their pause handlers run inside it), so
// a modal view's opening can call the plugin again before it returns: here
// the first pause opens the same view once more.
class SocialPostingReentryTest : public StandInHooksTest
{
protected:
    void SetUp() override
    {
        StandInHooksTest::SetUp();
        social::Reset();
        OpenAgain() = nullptr;
        foundation::EngineHooks hooks = foundation::GetEngineHooks();
        hooks.setPaused = [](bool paused)
        {
            Events().push_back(paused ? "paused" : "resumed");
            if (void (*open)() = OpenAgain(); paused && open != nullptr)
            {
                OpenAgain() = nullptr;
                open();
            }
        };
        foundation::SetEngineHooks(hooks);
    }
    void TearDown() override
    {
        social::Reset();
        StandInHooksTest::TearDown();
    }

    static void (*&OpenAgain())()
    {
        static void (*open)() = nullptr;
        return open;
    }
};

struct ReentryCase
{
    const char* name;
    void (*open)();
    const char* verb;
    const char* answer;
};

void PrintTo(const ReentryCase& reentry, std::ostream* out)
{
    *out << reentry.name;
}

class SocialPostingReentryCases : public SocialPostingReentryTest,
                                  public testing::WithParamInterface<ReentryCase>
{
};

// One view is up, so one close resumes the player; before, the second opening
// took a second pause that nothing could end.
TEST_P(SocialPostingReentryCases, AViewOpenedAgainFromThePauseItCausesIsOneViewAndOneClose)
{
    UseSystemVersion("6.0");
    social::SetSignedIn("alice");
    OpenAgain() = GetParam().open;
    GetParam().open();
    EXPECT_EQ(foundation::GetOpenModalCount(), 1);
    EXPECT_TRUE(foundation::DriveStandIn(social::kControlName, GetParam().verb, GetParam().answer));
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
    EXPECT_EQ(Events().front(), "paused");
    EXPECT_EQ(Events().at(1), "resumed");
    EXPECT_FALSE(foundation::DriveStandIn(social::kControlName, GetParam().verb, GetParam().answer))
        << "a second view was left waiting";
}

INSTANTIATE_TEST_SUITE_P(
    Views, SocialPostingReentryCases,
    testing::Values(ReentryCase{"SignInPage", [] { SocialPostingShowOauthLoginDialog(); }, "login", "cancel"},
                    ReentryCase{"TweetSheet", [] { SocialPostingShowTweetComposer("hi", "", ""); }, "sheet",
                                "cancel"}),
    [](const testing::TestParamInfo<ReentryCase>& info) { return std::string(info.param.name); });
} // namespace
