// The power-up panel's two introductions, on the built game bundle: the
// replay content/replays/offers.input on fresh homes whose player is past
// the tutorial and, from earlier runs, owns an upgrade, holds an item, or
// both (a save in content/replays/offers-saves). The run's start shows the
// panel's button and the offer's text box introduces it while time stands
// still; a run introduces one column only, the upgrades first.
#include "platform/foundation/UserDefaults.h"
#include "tests/content/LabelReplay.h"
#include "tests/content/RoadRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <memory>
#include <string>

namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kOffers = kReplays + "/offers.input";

// The player's history: the tutorial's end kept with the preferences, the
// named save as the game wrote it.
std::unique_ptr<RoadRun> PlayWithSave(const std::string& save)
{
    auto road = std::make_unique<RoadRun>();
    const std::filesystem::path home = road->home.Path();
    std::filesystem::create_directories(home / "Library/Preferences");
    foundation::UserDefaults preferences((home / "Library/Preferences/com.orvex.bilm.defaults").string());
    preferences.SetObject("tutorial.state", foundation::Number::Integer(2, foundation::NumberType::SInt32));
    preferences.Synchronize();
    std::filesystem::create_directories(home / "Documents");
    std::filesystem::copy_file(kReplays + "/offers-saves/" + save, home / "Documents/progress.json");
    PlayRoadOn(*road, kOffers);
    return road;
}

class OfferReplay : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::future<std::unique_ptr<RoadRun>> item = std::async(std::launch::async, PlayWithSave, "item-held.json");
        std::future<std::unique_ptr<RoadRun>> both =
            std::async(std::launch::async, PlayWithSave, "upgrade-and-item.json");
        s_Upgrade = PlayWithSave("upgrade-owned.json");
        s_Item = item.get();
        s_Both = both.get();
    }
    static void TearDownTestSuite()
    {
        s_Upgrade.reset();
        s_Item.reset();
        s_Both.reset();
    }

    static ToolRun Check(const char* labels, const RoadRun& road)
    {
        return CheckReplayLabels(kReplays + "/" + labels, road.shots.Path());
    }

    static inline std::unique_ptr<RoadRun> s_Upgrade;
    static inline std::unique_ptr<RoadRun> s_Item;
    static inline std::unique_ptr<RoadRun> s_Both;
};

TEST_F(OfferReplay, EachPlayerHistoryPlaysToTheTerminateWithoutTheTutorialAndWithoutAnException)
{
    for (const RoadRun* road : {s_Upgrade.get(), s_Item.get(), s_Both.get()})
    {
        const std::string& output = road->run.output;
        ASSERT_EQ(road->run.status, 0) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
        EXPECT_THAT(output, HasSubstr("Analytics event RunStart"));
        EXPECT_THAT(output, Not(HasSubstr("fails its digest check")));
        EXPECT_THAT(output, Not(HasSubstr("xception")));
        EXPECT_TRUE(std::filesystem::exists(road->shots / "frame-00300-offer.png"));
    }
}

// The label check on each history's marked frame: the owned upgrade's
// introduction, the held item's, in white words on the offer's board.
TEST_F(OfferReplay, TheUpgradeOwnersFrameShowsTheUpgradeOfferAndTheItemHoldersTheItemOffer)
{
    const ToolRun upgrade = Check("offers-upgrade.labels", *s_Upgrade);
    EXPECT_EQ(upgrade.status, 0) << upgrade.errors;
    const ToolRun item = Check("offers-item.labels", *s_Item);
    EXPECT_EQ(item.status, 0) << item.errors;
}

// A player with both introduces the upgrade column; the item column waits
// for a later run.
TEST_F(OfferReplay, APlayerWithBothIsOfferedTheUpgradeAndNotTheItem)
{
    const ToolRun upgrade = Check("offers-upgrade.labels", *s_Both);
    EXPECT_EQ(upgrade.status, 0) << upgrade.errors;
    const ToolRun item = Check("offers-item.labels", *s_Both);
    EXPECT_EQ(item.status, 1) << item.errors;
    EXPECT_THAT(item.errors, HasSubstr("label hud.offer.item"));
}
} // namespace
