#include "NativeImageFixture.h"

#include "publisher/AdnexaSDK/Internal/MPNativeAdRendererImageHandler.h"
#include "publisher/AdnexaSDK/Internal/MPNativeCache.h"
#include "publisher/AdnexaSDK/MPNativeAdRenderingImageLoader.h"
#include "tests/support/LoopbackHttpServer.h"

#include <deque>

namespace
{
using namespace adnexa;

// Answers the handler's question from a script, the last answer repeated:
// an ad view that leaves its hierarchy between two questions.
class ScriptedHierarchy : public MPNativeAdRendererImageHandlerDelegate
{
public:
    explicit ScriptedHierarchy(std::deque<bool> answers) : m_Answers(std::move(answers)) {}

    bool nativeAdViewInViewHierarchy() override
    {
        ++questions;
        if (whenAsked)
            whenAsked();
        const bool answer = m_Answers.front();
        if (m_Answers.size() > 1)
            m_Answers.pop_front();
        return answer;
    }

    int questions = 0;
    std::function<void()> whenAsked;

private:
    std::deque<bool> m_Answers;
};

class ImageHandlerTests : public NativeImageTest
{
protected:
    ImageHandlerTests() { MPNativeCache::sharedCache().removeAllDataFromCache(); }

    std::shared_ptr<MPNativeAdRendererImageHandler>
    Handler(const std::shared_ptr<ScriptedHierarchy>& hierarchy)
    {
        auto handler = std::make_shared<MPNativeAdRendererImageHandler>();
        handler->delegate = hierarchy;
        return handler;
    }

    void Cache(const std::string& url, const std::string& bytes)
    {
        MPNativeCache::sharedCache().storeData(std::make_shared<const MPData>(bytes.begin(), bytes.end()),
                                               url);
    }

    LoopbackHttpServer server;
    std::shared_ptr<foundation::ImageView> imageView = std::make_shared<foundation::ImageView>();
};

TEST_F(ImageHandlerTests, ACachedImageIsSetWhileTheAdViewIsShown)
{
    const std::string url = server.Url("/main.png");
    Cache(url, Png(6, 3));
    auto hierarchy = std::make_shared<ScriptedHierarchy>(std::deque<bool>{true});
    imageView->image = std::make_shared<foundation::RgbaImage>();
    MPNativeAdRenderingImageLoader loader(Handler(hierarchy));
    loader.loadImageForURL(url, imageView);
    EXPECT_EQ(imageView->image, nullptr);
    ASSERT_TRUE(TurnUntil([&] { return imageView->image != nullptr; }));
    EXPECT_EQ(imageView->image->width, 6);
    EXPECT_EQ(imageView->image->height, 3);
    EXPECT_TRUE(server.Requests().empty());
}

// The ad view left its hierarchy while the image was fetched (a recycled
// cell): the view stays empty.
TEST_F(ImageHandlerTests, AnImageIsNotSetOnceTheAdViewLeftItsHierarchy)
{
    const struct
    {
        const char* name;
        std::deque<bool> answers;
        const char* line;
    } cases[] = {
        {"before the fetch", {false}, "Cell was recycled. Don't bother rendering the image."},
        {"during the fetch", {true, false}, "Cell was recycled. Don't bother setting the image."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        server.Answer("/icon.png", LoopbackReply{200, "OK", {}, Png(4, 4)});
        MPNativeCache::sharedCache().removeAllDataFromCache();
        auto hierarchy = std::make_shared<ScriptedHierarchy>(c.answers);
        const auto handler = Handler(hierarchy);
        const size_t before = lines->CountContaining(c.line);
        handler->loadImageForURL(server.Url("/icon.png"), imageView);
        ASSERT_TRUE(TurnUntil([&] { return lines->CountContaining(c.line) > before; }));
        EXPECT_EQ(imageView->image, nullptr);
    }
}

TEST_F(ImageHandlerTests, ACacheMissDownloadsTheImageAgain)
{
    server.Answer("/lost.png", LoopbackReply{200, "OK", {}, Png(5, 5)});
    auto hierarchy = std::make_shared<ScriptedHierarchy>(std::deque<bool>{true});
    const auto handler = Handler(hierarchy);
    const std::string url = server.Url("/lost.png");
    handler->loadImageForURL(url, imageView);
    ASSERT_TRUE(TurnUntil([&] { return imageView->image != nullptr; }));
    EXPECT_EQ(imageView->image->width, 5);
    EXPECT_EQ(lines->CountContaining("Cache miss on " + url + ". Re-downloading..."), 1u);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(ImageHandlerTests, AFailedDownloadOnACacheMissGivesUp)
{
    auto hierarchy = std::make_shared<ScriptedHierarchy>(std::deque<bool>{true});
    const auto handler = Handler(hierarchy);
    const std::string url = server.Url("/missing.png");
    handler->loadImageForURL(url, imageView);
    ASSERT_TRUE(TurnUntil(
        [&] {
            return lines->CountContaining("Failed to download " + url +
                                          " on cache miss. Giving up for now.") > 0;
        }));
    EXPECT_EQ(imageView->image, nullptr);
}

// The renderer may let its handler go from inside the handler's question.
TEST_F(ImageHandlerTests, TheHandlerMayBeReleasedFromInsideItsDelegatesAnswer)
{
    const std::string url = server.Url("/main.png");
    Cache(url, Png(2, 2));
    auto hierarchy = std::make_shared<ScriptedHierarchy>(std::deque<bool>{true});
    auto handler = Handler(hierarchy);
    hierarchy->whenAsked = [&] { handler.reset(); };
    handler->loadImageForURL(url, imageView);
    ASSERT_TRUE(TurnUntil([&] { return hierarchy->questions >= 2; }));
    EXPECT_EQ(handler, nullptr);
    // The delegate still shows the ad: the decoded image is set regardless.
    EXPECT_NE(imageView->image, nullptr);
}
} // namespace
