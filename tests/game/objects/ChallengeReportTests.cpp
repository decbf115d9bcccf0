#include "game/common/GameIds.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/StatTracker.h"
#include "game/objects/RunMessagePopup.h"
#include "tests/game/GameCentreStandIn.h"
#include "tests/game/data/RecordTestSupport.h"
#include "tests/game/objects/PickupFrameFixture.h"
#include "toolkit/UISprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace
{
using Game::StatTracker;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// A completed challenge tells the run's challenge popup, and game centre
// and analytics where the controller allows it.
class ChallengeReportTest : public PickupFrameTest
{
protected:
    void SetUp() override
    {
        PickupFrameTest::SetUp();
        m_GameCentre.SignIn();
        Ref<OrvexEngine::GameObject> holder = Make("ChallengePopup");
        Ref<OrvexEngine::GameObject> label = Under(holder, Game::RunMessagePopup::kLabelChildName);
        label->AddComponent<Toolkit::UITextLabel>();
        m_Popup = holder->AddComponent<Game::RunMessagePopup>();
        m_Popup->Id = Game::kChallengeMessagePopupId;
        m_Popup->Background = Under(holder, "Background")->get_transform();
        m_Popup->Icon = Under(holder, "Icon")->AddComponent<Toolkit::UISprite>();
        // The frame runs before the log is emptied below, so messages from starting the popup are
        // not taken for a test's own.
        Frame(0.02);
        m_Record = m_Registry->GetPlayerRecord();
        Game::ContentManager::Achievements()->Clear();
        m_Log.Take();
    }

    // Builds a challenge with one single-run goal. Its name is "c" and the id, so 921 is found in
    // the log as "c921". The statistic and the goal kind are set on the goal afterwards, as the
    // record text carries only value and target.
    static Ref<Game::ChallengeDefinition> Challenge(int32_t id, int32_t statistic, int32_t target)
    {
        Ref<Game::ChallengeDefinition> challenge = brisol::New<Game::ChallengeDefinition>(
            RecordOf("{\"id\": " + std::to_string(id) + ", \"name\": \"c" + std::to_string(id) +
                     "\", \"goals\": [{\"value\": 1, \"target\": " + std::to_string(target) + "}]}"));
        challenge->Goals->get_Item(0)->kind = static_cast<Game::StatIndex>(statistic);
        challenge->Goals->get_Item(0)->flag = Game::GoalKind::SingleRun;
        return challenge;
    }

    void Watch(const Ref<Game::ChallengeDefinition>& achievement)
    {
        Game::ContentManager::Achievements()->Add(achievement);
        // The index is built from the list, so this has to follow the Add.
        Game::ContentManager::BuildAchievementIndex(m_Record);
    }

    // Takes the entries out of the capture, so a second call returns only what was logged since
    // the first. The check that a line is absent depends on this.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (const LogCapture::Entry& entry : m_Log.Take())
            lines.push_back(entry.message);
        return lines;
    }

    std::string Icon() const
    {
        const Ref<brisol::String> name = m_Popup->Icon->get_spriteName();
        return name.IsNull() ? std::string() : name->ToUTF8();
    }

    Ref<Game::RunMessagePopup> m_Popup;
    ScopedGameCentre m_GameCentre;
    Ref<Game::StateRecord> m_Record;
};

TEST_F(ChallengeReportTest, AnAchievementGoesToGameCentreAndAnalyticsOnlyAtControllerState3)
{
    const Ref<Game::ChallengeDefinition> reported = Challenge(911, 5, 2);
    reported->AchievementPoints = 10;
    Watch(reported);
    m_Controller->runState = 3;
    // The goals count within a single run, so the run's statistics are reset before the first one
    // is raised.
    StatTracker::ResetRun();
    // Adding 2 meets the target of 2 in one step.
    StatTracker::AddStat(5, 2.0f);
    ASSERT_TRUE(m_Record->AchievedRewards->Contains(911));
    ASSERT_FALSE(StatTracker::AchievementIds().empty());
    const std::string identifier = StatTracker::AchievementIds().back();
    EXPECT_FLOAT_EQ(gamecentre::ReportedPercent(identifier), 100.0f);
    EXPECT_THAT(Lines(), Contains(HasSubstr("AchievementCompleted")));
    EXPECT_EQ(Icon(), "icon_achievement_done");

    // In a run the completion is noted and shown, not reported.
    const Ref<Game::ChallengeDefinition> inRun = Challenge(912, 6, 1);
    inRun->AchievementPoints = 5;
    Watch(inRun);
    m_Controller->runState = 1;
    // Both completions expect the same icon name, so the first one's is replaced; otherwise the
    // last check would pass on a leftover.
    m_Popup->Icon->set_spriteName(Text(""));
    StatTracker::AddStat(6, 1.0f);
    ASSERT_TRUE(m_Record->AchievedRewards->Contains(912));
    EXPECT_FLOAT_EQ(gamecentre::ReportedPercent(StatTracker::AchievementIds().back()), -1.0f);
    EXPECT_THAT(Lines(), Not(Contains(HasSubstr("AchievementCompleted"))));
    EXPECT_EQ(Icon(), "icon_achievement_done");
}

TEST_F(ChallengeReportTest, DownloadedAndEventChallengesLogTheirNameAndShowTheirOwnIcon)
{
    Ref<OrvexEngine::GameObject> root = Make("Content");
    Ref<Game::ChallengeCache> cache = root->AddComponent<Game::ChallengeCache>();
    Ref<Game::ContentManager> content = root->AddComponent<Game::ContentManager>();
    Game::ServiceRegistry::Register("Game.ContentManager", content);
    content->DownloadCache = cache;
    cache->MainChallenges->Add(Challenge(921, 7, 1));
    StatTracker::ResetRun();
    StatTracker::SetStat(7, 1.0f);
    EXPECT_TRUE(cache->GrantedMainIds->Contains(921));
    EXPECT_THAT(Lines(), Contains(HasSubstr("c921")));
    EXPECT_EQ(Icon(), "icon_challenge_done");

    // Added only after the main challenge is done, and on another statistic, so each SetStat
    // completes one challenge.
    cache->EventChallenges->Add(Challenge(922, 8, 1));
    StatTracker::SetStat(8, 1.0f);
    EXPECT_TRUE(cache->CompletedEventIds->Contains(922));
    EXPECT_THAT(Lines(), Contains(HasSubstr("c922")));
    EXPECT_EQ(Icon(), "icon_event_done");
}
} // namespace
