// The missions panel shown at moments its page does not expect: while the
// page is switched off, which starts no routine there.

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
        const Ref<Game::ChallengeDefinition> mission = brisol::New<Game::ChallengeDefinition>(Ref<Game::JsonObject>());
        mission->ChallengeId = 1;
        const Ref<Game::ObjectiveDefinition> goal = brisol::New<Game::ObjectiveDefinition>();
        goal->targetId = 5;
        mission->Goals->Add(goal);
        m_Record->ChallengeSlots->Add(mission);
    }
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
} // namespace
