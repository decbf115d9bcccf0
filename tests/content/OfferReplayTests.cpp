// The power-up panel's two introductions, on the built game bundle: the
// replay content/replays/offers.input on fresh homes whose player is past
// the tutorial and, from earlier runs, owns an upgrade, holds an item, or
// both (a save in content/replays/offers-saves). The run's start shows the
// panel's button and the offer's text box introduces it while time stands
// still; a run introduces one column only, the upgrades first.
#include "platform/foundation/UserDefaults.h"
#include "tests/content/DemoScene.h"
#include "tests/content/LabelReplay.h"
#include "tests/content/RoadRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>

namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kOffers = kReplays + "/offers.input";

// A screenshot's channels beside the colour, alpha aside: the frames keep the
// blending's alpha, which the screen does not show.
bool NearRgb(const Rgba8& pixel, const Rgba8& colour, int tolerance)
{
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(pixel[channel] - colour[channel]) > tolerance)
            return false;
    return true;
}

// A panel button's attention pulse runs its fill towards white and back: a
// pixel of the button lies on that way, all its channels the same share of
// the way along.
bool OnTheWayToWhite(const Rgba8& pixel, const Rgba8& fill)
{
    float least = 2.0f, most = -2.0f;
    for (int channel = 0; channel < 3; ++channel)
    {
        const float span = 255.0f - fill[channel];
        if (span < 20.0f)
            continue;
        const float share = (pixel[channel] - fill[channel]) / span;
        least = std::min(least, share);
        most = std::max(most, share);
    }
    return least >= -0.05f && most <= 1.05f && most - least <= 0.1f;
}

// The offer's board, dark in every channel however much of the road shows
// through it.
bool OnTheBoard(const Rgba8& pixel)
{
    return pixel[0] < 64 && pixel[1] < 64 && pixel[2] < 64;
}

constexpr Rgba8 kOfferButtonFill = {51, 204, 76, 255};
constexpr Rgba8 kPointerFill = {255, 217, 178, 255};
constexpr Rgba8 kUpgradeZeroFill = {230, 51, 51, 255};
constexpr Rgba8 kItemZeroFill = {140, 76, 230, 255};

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
        std::future<std::unique_ptr<RoadRun>> item =
            std::async(std::launch::async, PlayWithSave, "item-held.json");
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

    static Picture Offer(const RoadRun& road) { return ReadPicture(road.shots / "frame-00300-offer.png"); }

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

// What the offer shows around its words, in pixels of the marked frame: the
// parts it brings forward stand in front of the interface camera, each part
// drawn from its own panel, and the panel's fade-in brings back its buttons
// but none of the pickup hints, which stay hidden until a pickup asks for
// one. The upgrade owner's box keeps its button, and the pinned upgrade
// button pulses above the gem counter with the pointer still below the
// screen; the item holder's pointer has flown onto the pinned item button.
TEST_F(OfferReplay, TheOfferShowsItsButtonThePinnedButtonAndThePointerAndNoPickupHint)
{
    const struct
    {
        const RoadRun* road;
        const char* history;
        int x, y;
        std::function<bool(const Rgba8&)> shows;
        const char* what;
    } probes[] = {
        {s_Upgrade.get(), "upgrade owner", 320, 627,
         [](const Rgba8& p) { return NearRgb(p, kOfferButtonFill, 6); }, "the box's own button"},
        {s_Upgrade.get(), "upgrade owner", 64, 993,
         [](const Rgba8& p) { return OnTheWayToWhite(p, kUpgradeZeroFill); }, "the pinned upgrade button"},
        {s_Upgrade.get(), "upgrade owner", 320, 570, OnTheBoard, "the board at the box's centre"},
        {s_Item.get(), "item holder", 575, 993, [](const Rgba8& p) { return NearRgb(p, kPointerFill, 6); },
         "the pointer on the pinned item button"},
        {s_Item.get(), "item holder", 545, 962,
         [](const Rgba8& p) { return OnTheWayToWhite(p, kItemZeroFill); },
         "the pinned item button beside the pointer"},
        {s_Item.get(), "item holder", 320, 570, OnTheBoard, "the board at the box's centre"},
    };
    for (const auto& probe : probes)
    {
        const Picture picture = Offer(*probe.road);
        ASSERT_EQ(picture.width, 640) << probe.history;
        ASSERT_EQ(picture.height, 1136) << probe.history;
        const Rgba8 pixel = picture.At(probe.x, probe.y);
        EXPECT_TRUE(probe.shows(pixel))
            << probe.history << ": " << probe.what << " at (" << probe.x << ", " << probe.y << ") is "
            << int(pixel[0]) << ", " << int(pixel[1]) << ", " << int(pixel[2]);
    }
}
} // namespace
