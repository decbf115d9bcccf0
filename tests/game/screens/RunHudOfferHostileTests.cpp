// The run HUD's slow-motion offer against a HUD that goes down while it
// drives the time scale, and against an offer asked for with nothing to
// point at: neither may leave the game slowed or frozen for what runs next.

#include "game/services/UpgradeDefinition.h"
#include "scriptapi/Object.h"
#include "tests/game/screens/HudFrameFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
// Where the offer's ramp stands when the HUD goes.
struct OfferMoment
{
    std::string name;
    double beforeResume;
    bool resumed;
    double afterResume;
};

void PrintTo(const OfferMoment& moment, std::ostream* out)
{
    *out << moment.name;
}

class RunHudOfferHostileTest : public HudFrameTest
{
protected:
    void SetUp() override
    {
        HudFrameTest::SetUp();
        ASSERT_TRUE(Game::UpgradeDefinition::LoadFromText(WrappedTable(
            "[{\"id\": 0, \"name\": \"upgrade0\", \"price\": 1, \"stat\": \"Kind21\", \"currency\": \"Gems\"}]")));
        while (record->UpgradeLevels->get_Count() < 1)
            record->UpgradeLevels->Add(0);
        // One owned upgrade: the offer points at its button.
        record->UpgradeLevels->set_Item(0, 1);
        controller->upgradeOfferDone = false;
        controller->itemOfferDone = true;
        StartRun();
        hud->powerUpPanel->ShowForRun();
    }
};

class RunHudGoneMidOfferTest : public RunHudOfferHostileTest, public testing::WithParamInterface<OfferMoment>
{
};

// Wherever the ramp stands, time runs at full speed once the HUD is gone.
TEST_P(RunHudGoneMidOfferTest, AHudDestroyedDuringTheOfferGivesTimeBack)
{
    const OfferMoment& moment = GetParam();
    hud->BeginOffer(false);
    ASSERT_TRUE(hud->offerActive);
    Step(moment.beforeResume);
    if (moment.resumed)
        hud->Resume();
    Step(moment.afterResume);
    ASSERT_LT(TimeScale(), 1.0f);

    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(hud->get_gameObject().Get()));
    m_Manager->runHud = nullptr;
    hud = nullptr;
    Step(1.0);
    EXPECT_EQ(TimeScale(), 1.0f);
}

// An offer asked for with no button to point at (none pinned, the pinned one
// gone, or for the upgrade offer one that names no upgrade) could never be
// taken: it must not stop time in the first place.
TEST_F(RunHudOfferHostileTest, AnOfferWithNoButtonToPointAtLeavesTimeRunning)
{
    enum class Button
    {
        None,
        Destroyed,
        Unnamed
    };
    const struct
    {
        const char* what;
        bool second;
        Button button;
    } cases[] = {
        {"the upgrade offer, nothing pinned", false, Button::None},
        {"the upgrade offer, its button destroyed", false, Button::Destroyed},
        {"the upgrade offer, its button naming no upgrade", false, Button::Unnamed},
        {"the item offer, nothing pinned", true, Button::None},
        {"the item offer, its button destroyed", true, Button::Destroyed},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Ref<GameObject>& pinned =
            c.second ? hud->powerUpPanel->pinnedItemButton : hud->powerUpPanel->pinnedUpgradeButton;
        pinned = c.button == Button::None ? nullptr : Make("PinnedButton");
        if (c.button == Button::Destroyed)
            OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(pinned.Get()));
        EXPECT_NO_THROW(hud->BeginOffer(c.second));
        Step(1.0);
        EXPECT_FALSE(hud->offerActive);
        EXPECT_EQ(TimeScale(), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, RunHudGoneMidOfferTest,
                         testing::Values(OfferMoment{"SlowingDown", 0.2, false, 0.0},
                                         OfferMoment{"HeldStill", 0.6, false, 0.0},
                                         OfferMoment{"SpeedingUpAgain", 0.6, true, 0.1}),
                         [](const testing::TestParamInfo<OfferMoment>& info) { return info.param.name; });
} // namespace
