#include "game/common/GameClasses.h"
#include "game/gameplay/NoticeBanner.h"
#include "platform/brisol/New.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class NoticeBannerTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterGameClasses();
        ScriptedSceneTest::SetUp();
    }
};

// Until its first showing, a banner keeps both positions at the origin, all
// three components exactly zero.
TEST_F(NoticeBannerTest, ANewBannerHasBothPositionsAtTheOrigin)
{
    const brisol::Ref<Game::NoticeBanner> banner = brisol::New<Game::NoticeBanner>();
    const OrvexEngine::Vector3 origin(0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(banner->hiddenPosition == origin);
    EXPECT_TRUE(banner->shownPosition == origin);
    EXPECT_EQ(std::memcmp(&banner->hiddenPosition, &origin, sizeof(origin)), 0);
    EXPECT_EQ(std::memcmp(&banner->shownPosition, &origin, sizeof(origin)), 0);
    EXPECT_FALSE(banner->showing);
    EXPECT_FALSE(banner->root);
    EXPECT_FALSE(banner->label);
}

} // namespace
