/*
 * Builds a banner outside any scene file and checks its starting values, then reads the class's
 * field list and checks names and order. The fixture registers the script API's classes and then
 * the game's before the base set-up, so both sets are known by the time that runs.
 */
#include "game/common/GameClasses.h"
#include "game/gameplay/NoticeBanner.h"
#include "platform/brisol/New.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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
    // A float comparison takes -0.0 as equal to 0.0, so the bytes are compared as well: a
    // component of -0.0 has its sign bit set and would pass above but fail here.
    EXPECT_EQ(std::memcmp(&banner->hiddenPosition, &origin, sizeof(origin)), 0);
    EXPECT_EQ(std::memcmp(&banner->shownPosition, &origin, sizeof(origin)), 0);
    EXPECT_FALSE(banner->busy);
    EXPECT_FALSE(banner->ownTransform);
    EXPECT_FALSE(banner->label);
}

// Scenes and messages reach the fields by these names, in this order.
TEST_F(NoticeBannerTest, ItsFieldsAreKnownByTheirSceneNamesInOrder)
{
    std::vector<std::string> names;
    for (const brisol::Field& field : brisol::ClassOf<Game::NoticeBanner>()->GetFields())
        if (field.declaringClass == brisol::ClassOf<Game::NoticeBanner>())
            names.emplace_back(field.name);
    // The vectors must agree in length and at each index, so adding, renaming or moving a field of
    // this class fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"busy", "hiddenPosition", "shownPosition", "ownTransform", "label"}));
}

} // namespace
