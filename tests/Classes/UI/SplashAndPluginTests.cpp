/*
 * Pins the launch image names expected for a set of device queries, and the way an array delegate
 * passes render events on to its elements. For the second part each element appends a word to its
 * own log. The array is driven by direct calls and by a posted notification, and the logs are then
 * compared word for word, so order counts as well as content.
 */
#include "Classes/UI/DisplayManager.h"
#include "Classes/UI/RenderPluginDelegate.h"
#include "Classes/UI/SplashScreen.h"

#include "platform/foundation/Application.h"

#include <gtest/gtest.h>

namespace
{
TEST(SplashScreen, LaunchImageNamesFollowIdiomHeightVersionOrientationAndScale)
{
    // Scale 3 at height 667 still expects the @2x file, so the suffix does not simply copy the
    // query's scale. Both iPad rows share one asset name whatever their orientation and scale.
    const struct
    {
        LaunchImageQuery query;
        const char* file;
        const char* asset;
    } cases[] = {
        {{false, 375, 667, 2, true, ""}, "LaunchImage-800-667h@2x", "LaunchImage~667h"},
        {{false, 375, 667, 3, true, ""}, "LaunchImage-800-667h@2x", "LaunchImage~667h"},
        {{false, 414, 736, 3, true, "-Portrait"}, "LaunchImage-800-Portrait-736h@3x", "LaunchImage~736h"},
        {{false, 320, 568, 2, true, ""}, "LaunchImage-700-568h@2x", "LaunchImage~568h"},
        {{false, 320, 480, 1, false, ""}, "LaunchImage", "LaunchImage"},
        {{true, 1024, 768, 2, true, "-Landscape"}, "LaunchImage-700-Landscape@2x~ipad", "LaunchImage~iPad"},
        {{true, 1024, 768, 1, false, "-Portrait"}, "LaunchImage-Portrait~ipad", "LaunchImage~iPad"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(LaunchImageFileName(c.query), c.file);
        EXPECT_EQ(LaunchImageAssetName(c.query), c.asset);
    }
}

class Recorder : public RenderPluginDelegate
{
public:
    explicit Recorder(std::vector<std::string>& log, bool frameOnly) : m_Log(log), m_FrameOnly(frameOnly) {}
    // Records only: an element registering itself would hear notifications twice.
    void MainDisplayInited(OrvexDisplaySurfaceBase* surface) override
    {
        m_Log.push_back("inited");
        mainDisplaySurface = surface;
    }
    bool RespondsToFrameResolved() const override { return true; }
    bool RespondsToDidBecomeActive() const override { return !m_FrameOnly; }
    void OnFrameResolved() override { m_Log.push_back("frame"); }
    void DidBecomeActive(const foundation::Notification&) override { m_Log.push_back("active"); }

private:
    std::vector<std::string>& m_Log;
    bool m_FrameOnly;
};

TEST(RenderPluginArrayDelegate, FansOutOnlyWhatEachElementTakes)
{
    std::vector<std::string> full, frameOnly;
    static RenderPluginArrayDelegate array; // observers live for the process
    // The null in the middle has to be skipped without cutting off the element after it.
    array.delegateArray = {std::make_shared<Recorder>(full, false), nullptr,
                           std::make_shared<Recorder>(frameOnly, true)};
    OrvexDisplaySurfaceBase surface;
    array.MainDisplayInited(&surface);
    array.OnFrameResolved();
    // Recorder does not override this call, so it must leave no word in either log.
    array.OnAfterMainDisplaySurfaceRecreate();
    foundation::NotificationCenter::Default().Post(foundation::kApplicationDidBecomeActiveNotification);
    EXPECT_EQ(array.mainDisplaySurface, &surface);
    EXPECT_EQ(full, (std::vector<std::string>{"inited", "frame", "active"}));
    EXPECT_EQ(frameOnly, (std::vector<std::string>{"inited", "frame"}));
    // The array is static but the logs are locals, so the recorders that refer to them must go
    // before the test returns.
    array.delegateArray.clear();
    array.OnFrameResolved();
    EXPECT_EQ(frameOnly.size(), 2u);
}
} // namespace
