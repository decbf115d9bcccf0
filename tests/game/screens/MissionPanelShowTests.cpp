// The missions panel shown at moments its page does not expect: while the
// page is switched off, which starts no routine there, and with the level's
// reward popup taken away while it shows.

#include "game/data/ChallengeDefinition.h"
#include "game/data/ObjectiveDefinition.h"
#include "game/hud/MissionPanel.h"
#include "tests/game/screens/EndOfRunFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::MissionPanel;

class MissionPanelShowTest : public EndOfRunTest
{
protected:
    void AddParts() override
    {
        m_Record->ChallengeSlots->Clear();
        m_Record->CompletedObjectives->Clear();
        m_Mission = brisol::New<Game::ChallengeDefinition>(Ref<Game::JsonObject>());
        m_Mission->ChallengeId = 1;
        const Ref<Game::ObjectiveDefinition> goal = brisol::New<Game::ObjectiveDefinition>();
        goal->targetId = 5;
        m_Mission->Goals->Add(goal);
        m_Record->ChallengeSlots->Add(m_Mission);
        m_GameOver->rewardPopup = Page("Reward");
        m_GameOver->rewardPopup->SetActive(false);
    }

    Ref<Game::ChallengeDefinition> m_Mission;
};

TEST_F(MissionPanelShowTest, AShowWhileThePageIsOffStillPlaysTheResultsWhenThePageIsShown)
{
    MissionPanel::MarkPending();
    m_GameOver->Show();
    m_GameOver->levelPage->SetActive(false);
    m_Level->Show();
    Frame(0.02);
    m_GameOver->ShowLevelPage();
    EXPECT_TRUE(FramesUntil([&] { return m_GameOver->showingSummary; }));
    EXPECT_FALSE(*MissionPanel::ResultsPending);
}

// The level-up's popup taken away while it slides in: the slide never ends,
// yet the results still end and hand over to the summary.
TEST_F(MissionPanelShowTest, APopupDestroyedWhileItSlidesInStillLetsTheResultsEnd)
{
    m_Mission->Goals->get_Item(0)->count = 5;
    for (int32_t id = 100; id < 100 + m_Record->EntriesPerLevel - 1; ++id)
        m_Record->CompletedObjectives->Add(id);
    MissionPanel::MarkPending();
    m_GameOver->Show();
    m_GameOver->ShowLevelPage();
    ASSERT_TRUE(FramesUntil([&] { return m_GameOver->rewardPopup->get_activeSelf(); }));
    OrvexEngine::Object::DestroyImmediate(m_GameOver->rewardPopup);
    EXPECT_TRUE(FramesUntil([&] { return m_GameOver->showingSummary; }));
    EXPECT_FALSE(*MissionPanel::ResultsPending);
}
} // namespace
