#include "tests/Runtime/GameCenter/GameCenterFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

// Copies the percentages in the order the service holds them, so the size counts the reports and
// back() is the latest one.
std::vector<double> ReportedPercents()
{
    std::vector<double> percents;
    for (const gamecentre::kit::Achievement& achievement : gamecentre::kit::ReportedAchievements())
        percents.push_back(achievement.percentComplete);
    return percents;
}

// Gives its tests a known cached value, so that a report can be placed below, at or above it.
class GameCenterAchievementTest : public GameCenterTest
{
protected:
    // The service holds "bilm.run" at 60, and this process has loaded it.
    void CacheRunAt60()
    {
        SignIn();
        GameCenterReportProgress("bilm.run", 60.0);
        ASSERT_THAT(Settle(), ElementsAre("ProgressCallbackWrapper(1)"));
        // Drops the layer's own state but not the service's. The load below therefore has to fetch
        // the 60 back, and its answer proves that the cache came from the service and not from the
        // report above.
        ResetGameCenterState();
        GameCenterLoadAchievements();
        ASSERT_THAT(Settle(), ElementsAre("AchievementCallbackWrapper([bilm.run|60|0|0])"));
    }
};

TEST_F(GameCenterAchievementTest, ProgressIsReportedOnlyWhenItRaisesTheCachedAchievement)
{
    CacheRunAt60();
    // The report of 60 made by the setup is already in this list, so the totals below are compared
    // as differences.
    const size_t before = ReportedPercents().size();
    // The rows run in order against the same achievement. From a cached 60, the values 50 and 60
    // are answered 0 and not sent, then 70 and 100 are sent. 120 is a larger number than 100, yet
    // it is answered 0 and not sent.
    const struct
    {
        double progress;
        const char* answer;
        bool sent;
    } steps[] = {
        {50.0, "ProgressCallbackWrapper(0)", false},
        {60.0, "ProgressCallbackWrapper(0)", false},
        {70.0, "ProgressCallbackWrapper(1)", true},
        {100.0, "ProgressCallbackWrapper(1)", true},
        {120.0, "ProgressCallbackWrapper(0)", false},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.progress);
        const size_t reported = ReportedPercents().size();
        GameCenterReportProgress("bilm.run", step.progress);
        EXPECT_THAT(Settle(), ElementsAre(step.answer));
        // A fatal check, because after a missing report back() would read the percentage of an
        // earlier one.
        ASSERT_EQ(ReportedPercents().size(), reported + (step.sent ? 1 : 0));
        if (step.sent)
            EXPECT_EQ(ReportedPercents().back(), step.progress);
    }
    // The two additions are 70 and 100.
    EXPECT_EQ(ReportedPercents().size(), before + 2);
}

TEST_F(GameCenterAchievementTest, TheFirstReportLoadsTheAchievementsAndAFailedLoadAnswersNothing)
{
    SignIn();
    Control("fail", "achievements offline");
    // Nothing is loaded yet, so this report depends on a load that fails. The script gets no
    // answer, not even a 0, and the service receives no report.
    GameCenterReportProgress("bilm.run", 10.0);
    EXPECT_THAT(Settle(), IsEmpty());
    EXPECT_THAT(ReportedPercents(), IsEmpty());

    Control("succeed", "achievements");
    // Set before the report, since the flag is read back from the reported achievement itself.
    GameCenterShowDefaultAchievementBanner(true);
    GameCenterReportProgress("bilm.run", 10.0);
    EXPECT_THAT(Settle(), ElementsAre("ProgressCallbackWrapper(1)"));
    ASSERT_EQ(gamecentre::kit::ReportedAchievements().size(), 1u);
    EXPECT_TRUE(gamecentre::kit::ReportedAchievements()[0].showsCompletionBanner);

    // Now the report itself fails and not the load. 20 is above the 10 just accepted, so the 0
    // comes from the service's refusal and not from the comparison with the cache.
    Control("fail", "achievement refused");
    GameCenterReportProgress("bilm.run", 20.0);
    EXPECT_THAT(Settle(), ElementsAre("ProgressCallbackWrapper(0)"));
}

TEST_F(GameCenterAchievementTest, AFailedAchievementLoadHandsAnEmptyArrayAndLogs)
{
    SignIn();
    // The first word picks the operation that fails, and the rest is the error text that turns up
    // at the end of the log line.
    Control("fail", "achievements offline");
    GameCenterLoadAchievements();
    EXPECT_THAT(Settle(), ElementsAre("AchievementCallbackWrapper([])"));
    EXPECT_THAT(m_Log, testing::Contains(testing::HasSubstr("Failed to load achievements offline")));
}

TEST_F(GameCenterAchievementTest, ResetAnswersThroughTheQueueAndKeepsTheCache)
{
    CacheRunAt60();
    GameCenterResetAllAchievements();
    EXPECT_THAT(Settle(), ElementsAre("TriggerResetAchievementCallback(1)"));
    // 55 is below the cached 60, so it is answered 0 even though the service has just accepted a
    // reset. With an emptied cache it would count as a raise.
    GameCenterReportProgress("bilm.run", 55.0);
    EXPECT_THAT(Settle(), ElementsAre("ProgressCallbackWrapper(0)")) << "the cache still holds 60";
    Control("fail", "reset refused");
    GameCenterResetAllAchievements();
    EXPECT_THAT(Settle(), ElementsAre("TriggerResetAchievementCallback(0)"));
}

// Starts each test signed in, with three descriptions known to the service.
class GameCenterDescriptionTest : public GameCenterTest
{
protected:
    void SetUp() override
    {
        GameCenterTest::SetUp();
        // The words are the id, two numbers and the title. The script receives them as
        // bilm.a|First|10|0, followed by the index of the description in the list.
        Control("description", "bilm.a 10 0 First");
        Control("description", "bilm.b 20 1 Second");
        Control("description", "bilm.c 30 0 Third");
        SignIn();
    }
};

TEST_F(GameCenterDescriptionTest, ThreeDescriptionsAreSetAndTriggerOnceAfterTheirImagesWhetherOrNotTheyLoaded)
{
    // Both passes share one fixture, so the second also shows that a repeated load clears and sets
    // the descriptions again.
    for (const bool imagesFail : {false, true})
    {
        SCOPED_TRACE(imagesFail ? "images fail" : "images load");
        Control(imagesFail ? "fail" : "succeed", imagesFail ? "image gone" : "image");
        GameCenterLoadAchievementDescriptions();
        Drain();
        std::vector<std::string> expected = {"ClearAchievementDescriptions(3)",
                                             "SetAchievementDescription(bilm.a|First|10|0, 0)",
                                             "SetAchievementDescription(bilm.b|Second|20|1, 1)",
                                             "SetAchievementDescription(bilm.c|Third|30|0, 2)"};
        // A failed image produces no image call at all, but it still counts towards completion, so
        // the trigger below comes in both passes.
        if (!imagesFail)
            for (const char* image : {"SetAchievementDescriptionImage(8x8, 0)", "SetAchievementDescriptionImage(8x8, 1)",
                                      "SetAchievementDescriptionImage(8x8, 2)"})
                expected.push_back(image);
        EXPECT_EQ(Calls(), expected);
        // One frame would deliver the trigger. The other two would show a second one.
        Frames(3);
        EXPECT_THAT(Calls(), ElementsAre("TriggerAchievementDescriptionCallback()"));
    }
}

TEST_F(GameCenterDescriptionTest, InterleavedDescriptionLoadsTriggerOnceEachWhenAllTheirImagesAreIn)
{
    // Keeps the image answers back until they are released by name below, which leaves both loads
    // open at the same time.
    Control("hold", "1");
    GameCenterLoadAchievementDescriptions();
    GameCenterLoadAchievementDescriptions();
    Drain();
    // Takes the calls made so far out of the record, so that the lists below start with the image
    // answers.
    Calls();
    // Each image answer reaches both loads: neither has all three yet.
    Control("answer", "image bilm.a");
    Control("answer", "image bilm.b");
    const std::vector<std::string> early = Settle();
    // Two images for two loads make four answers by now. A count shared between the loads would
    // already have passed three, so zero triggers here means that each load counts its own.
    EXPECT_EQ(std::count(early.begin(), early.end(), "TriggerAchievementDescriptionCallback()"), 0);
    Control("answer", "image bilm.c");
    const std::vector<std::string> late = Settle();
    EXPECT_EQ(std::count(late.begin(), late.end(), "TriggerAchievementDescriptionCallback()"), 2);
}

TEST_F(GameCenterDescriptionTest, AFailedOrEmptyDescriptionLoadClearsAndTriggersThroughTheQueue)
{
    // On a failure both the clear and the trigger are queued: nothing after the completions, the
    // clear on the first frame, the trigger on the second.
    Control("fail", "metadata offline");
    GameCenterLoadAchievementDescriptions();
    Drain();
    EXPECT_THAT(Calls(), IsEmpty());
    Frames(1);
    EXPECT_THAT(Calls(), ElementsAre("ClearAchievementDescriptions(0)"));
    Frames(1);
    EXPECT_THAT(Calls(), ElementsAre("TriggerAchievementDescriptionCallback()"));
    EXPECT_THAT(m_Log, testing::Contains(testing::HasSubstr("Failed to load achievement descriptions offline")));

    // Removes the descriptions added in SetUp(), so the next load succeeds with an empty list. The
    // service must then be made available and signed in to again.
    gamecentre::ResetStandIn();
    Control("available", "1");
    SignIn();
    GameCenterLoadAchievementDescriptions();
    Drain();
    // For an empty but successful load the clear is made while the completions run, and only the
    // trigger waits for a frame.
    EXPECT_THAT(Calls(), ElementsAre("ClearAchievementDescriptions(0)"));
    Frames(1);
    EXPECT_THAT(Calls(), ElementsAre("TriggerAchievementDescriptionCallback()"));
}
} // namespace
