// The zone-based video network's stand-in SDK: zone statuses after the
// configuration's answer, rewarded availability and plays.

#include "platform/foundation/RunLoop.h"
#include "platform/sdk/zonevideoads/ZoneVideoAds.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

class Heard : public zonevideoads::Delegate, public zonevideoads::AdDelegate
{
public:
    void ZoneAvailabilityChanged(bool available, const std::string& zone) override
    {
        heard.push_back(zone + (available ? " on" : " off"));
    }
    void VirtualCurrencyReward(bool success, const std::string& name, int amount,
                               const std::string& zone) override
    {
        heard.push_back(zone + " reward " + name + " " + std::to_string(amount) + (success ? "" : " failed"));
    }
    void AdStarted(const std::string& zone) override { heard.push_back(zone + " started"); }
    void AdAttemptFinished(bool shown, const std::string& zone) override
    {
        heard.push_back(zone + (shown ? " finished" : " not shown"));
    }
    std::vector<std::string> heard;
};

class ZoneVideoAdsTest : public ::testing::Test
{
protected:
    ZoneVideoAdsTest()
    {
        zonevideoads::Reset();
        EXPECT_TRUE(zonevideoads::LoadCatalogue(std::string(ORVEX_TEST_FIXTURES) +
                                                "/adnexa/zone-video-catalogue.txt"));
    }
    ~ZoneVideoAdsTest() override { zonevideoads::Reset(); }
    static void NextTurn() { foundation::RunLoop::Main().RunTurn(); }

    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_F(ZoneVideoAdsTest, ConfiguredZonesOfTheCatalogueBecomeActiveATurnLater)
{
    zonevideoads::Configure("app", {"vz-inter", "vz-reward", "vz-none"}, heard, false);
    const struct
    {
        const char* zone;
        int before;
        int after;
        bool rewardAfter;
    } zones[] = {
        {"vz-inter", zonevideoads::kZoneStatusLoading, zonevideoads::kZoneStatusActive, false},
        {"vz-reward", zonevideoads::kZoneStatusLoading, zonevideoads::kZoneStatusActive, true},
        {"vz-none", zonevideoads::kZoneStatusLoading, zonevideoads::kZoneStatusLoading, false},
        {"unconfigured", zonevideoads::kZoneStatusUnknown, zonevideoads::kZoneStatusUnknown, false},
    };
    for (const auto& z : zones)
        EXPECT_EQ(zonevideoads::ZoneStatus(z.zone), z.before) << z.zone;
    NextTurn();
    for (const auto& z : zones)
    {
        EXPECT_EQ(zonevideoads::ZoneStatus(z.zone), z.after) << z.zone;
        EXPECT_EQ(zonevideoads::IsVirtualCurrencyRewardAvailable(z.zone), z.rewardAfter) << z.zone;
    }
    EXPECT_THAT(heard->heard, ElementsAre("vz-inter on", "vz-reward on"));
}

TEST_F(ZoneVideoAdsTest, APlayStartsATurnLaterAndEndsOnlyOnce)
{
    zonevideoads::Configure("app", {"vz-reward"}, heard, false);
    NextTurn();
    zonevideoads::PlayRewardedVideoAd("vz-reward", heard, true, false);
    NextTurn();
    zonevideoads::GrantReward("vz-reward", true, "gold", 3);
    zonevideoads::FinishAttempt("vz-reward", true);
    zonevideoads::FinishAttempt("vz-reward", true);
    EXPECT_THAT(heard->heard, ElementsAre("vz-reward on", "vz-reward started", "vz-reward reward gold 3",
                                          "vz-reward finished"));
}

TEST_F(ZoneVideoAdsTest, AResetDropsTheConfigurationsAnswer)
{
    zonevideoads::Configure("app", {"vz-inter"}, heard, false);
    zonevideoads::Reset();
    EXPECT_TRUE(
        zonevideoads::LoadCatalogue(std::string(ORVEX_TEST_FIXTURES) + "/adnexa/zone-video-catalogue.txt"));
    zonevideoads::Configure("app", {"vz-inter"}, heard, false);
    NextTurn();
    EXPECT_THAT(heard->heard, ElementsAre("vz-inter on")) << "only the second configuration's";
}
} // namespace
