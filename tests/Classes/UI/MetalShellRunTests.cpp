// The application run with Metal selected, against the recording engine: the
// shell's start-up, frames and presents take the Metal paths end to end, and
// none of them asks a Metal display for its OpenGL ES record.
#include "tests/Classes/UI/ShellRunFixture.h"

#include "Classes/Orvex/RenderingAPI.h"
#include "Classes/UI/OrvexAppController.h"

#include "platform/foundation/AssertionHandler.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/metal/Faults.h"
#include "platform/metal/MetalLayer.h"

#include <string>
#include <vector>

namespace
{
// Runs the whole application on top of ShellRun with a device that offers Metal. The profile is
// installed before the base set-up, while the API preference is set after it, and TearDown lets
// the base finish before it clears the API and the profile.
class MetalShellRun : public ShellRun
{
protected:
    void SetUp() override
    {
        foundation::DeviceProfile profile;
        profile.metalOffered = true;
        profile.systemVersion = "8.0";
        foundation::SetDeviceProfile(profile);
        metalkit::ResetFaults();
        ShellRun::SetUp();
        // Drops failures recorded up to here, so the empty list expected at the end of the test
        // speaks for the run alone.
        foundation::TakeAssertionFailures();
        // Metal stands first with OpenGL ES 3 behind it, and the test expects the first entry to
        // be selected.
        recording_engine::GetKnobs().preferredAPIs = {kOrvexRenderingAPIMetal, kOrvexRenderingAPIOpenGLES3};
    }
    void TearDown() override
    {
        ShellRun::TearDown();
        SetShellRenderingAPI(kOrvexRenderingAPINone);
        foundation::SetDeviceProfile(foundation::DeviceProfile());
        InitShellPlatformFlags();
    }
};

TEST_F(MetalShellRun, StartUpAndFramesRunOnTheMainDisplaysMetalRecord)
{
    BilmAppController controller;
    // Set inside the scripted step. If the step at frame 3 were never reached, its checks would be
    // skipped silently, and this flag turns that into a failure.
    bool checked = false;
    Run(controller, 3,
        {{3, [&]
          {
              checked = true;
              EXPECT_EQ(GetSelectedRenderingAPI(), kOrvexRenderingAPIMetal);
              EXPECT_TRUE(FrameMultisampleSupported);
              DisplayConnection* main = DisplayManager::Instance()->MainDisplay();
              const OrvexDisplaySurfaceMTL* surface = main->SurfaceMTL();
              // A fatal assertion inside the lambda leaves only the lambda; the run itself carries
              // on.
              ASSERT_NE(surface, nullptr);
              EXPECT_EQ(surface->screenshotsEnabled, 1);
              ASSERT_NE(surface->layer, nullptr);
              EXPECT_GT(surface->layer->drawableSize.width, 0);
              EXPECT_EQ(surface->systemWidth, static_cast<uint32_t>(surface->layer->drawableSize.width));
              EXPECT_NE(surface->engineColorBuffer, nullptr);
              EXPECT_NE(surface->engineDepthBuffer, nullptr);
              EXPECT_EQ(GetMainDisplayColorSurface(), surface->engineColorBuffer);
              EXPECT_EQ(recording_engine::GetShellCallbacks().getMetalCommandQueue(), surface->commandQueue.get());
          }}});
    EXPECT_TRUE(checked);
    EXPECT_EQ(foundation::TakeAssertionFailures(), std::vector<std::string>{});
}
} // namespace
