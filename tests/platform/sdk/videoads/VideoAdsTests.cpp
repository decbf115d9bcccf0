// The in-stream video-ad SDK's stand-in: a loader's answer a turn later by
// the catalogue, and none once the loader is gone.

#include "platform/foundation/RunLoop.h"
#include "platform/sdk/videoads/VideoAds.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

class Heard : public videoads::AdsLoaderDelegate
{
public:
    void AdsLoaded(const std::shared_ptr<videoads::AdsManager>& loaded) override
    {
        manager = loaded;
        heard.push_back("loaded");
    }
    void AdsFailedToLoad(const std::string& message) override { heard.push_back(message); }
    std::shared_ptr<videoads::AdsManager> manager;
    std::vector<std::string> heard;
};

class VideoAdsTest : public ::testing::Test
{
protected:
    VideoAdsTest()
    {
        EXPECT_TRUE(
            videoads::LoadCatalogue(std::string(ORVEX_TEST_FIXTURES) + "/adnexa/video-ads-catalogue.txt"));
    }
    ~VideoAdsTest() override { videoads::Reset(); }
    static void NextTurn() { foundation::RunLoop::Main().RunTurn(); }

    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_F(VideoAdsTest, ATagOfTheCatalogueLoadsAManagerAndAnotherFailsWithAMessage)
{
    const auto loader = std::make_shared<videoads::AdsLoader>();
    loader->delegate = heard;
    loader->RequestAds({"https://ads.example.test/tag?unit=7", {}});
    loader->RequestAds({"https://ads.example.test/other", {}});
    EXPECT_TRUE(heard->heard.empty());
    NextTurn();
    EXPECT_THAT(heard->heard, ElementsAre("loaded", "No ads for tag https://ads.example.test/other"));
    ASSERT_NE(heard->manager, nullptr);
    EXPECT_FALSE(heard->manager->IsInitialized());
}

TEST_F(VideoAdsTest, ALoaderGoneBeforeItsAnswerHearsNothing)
{
    auto loader = std::make_shared<videoads::AdsLoader>();
    loader->delegate = heard;
    loader->RequestAds({"https://ads.example.test/tag?unit=7", {}});
    loader.reset();
    NextTurn();
    EXPECT_TRUE(heard->heard.empty());
}
} // namespace
