// Which of the bundle's rendering APIs the shell tries, by the device profile:
// Metal is tried only where the profile offers it on a system of 8.0 or later.
#include "Classes/Orvex/RenderingAPI.h"
#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/ShellCallbacksInstaller.h"
#include "Classes/UI/ShellPlatform.h"
#include "tests/support/engine/RecordingEngine.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/gles/EGLLayer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class RenderingAPISelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        recording_engine::Reset();
        ResetRenderingState();
        gles::SetHeadless(true);
        InstallShellCallbacks();
    }
    void TearDown() override
    {
        ResetRenderingState();
        foundation::SetDeviceProfile(foundation::DeviceProfile());
        InitShellPlatformFlags();
        gles::Context::ClearCurrent();
    }
};

TEST_F(RenderingAPISelection, MetalIsTriedOnlyWhereTheProfileOffersItOnANewEnoughSystem)
{
    const struct
    {
        bool metalOffered;
        const char* systemVersion;
        bool metalTried;
    } cases[] = {
        {false, "9.3", false},
        {true, "7.1", false},
        {true, "8.0", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("metal ") + (c.metalOffered ? "offered" : "not offered") + " on " +
                     c.systemVersion);
        ResetRenderingState();
        foundation::DeviceProfile profile;
        profile.metalOffered = c.metalOffered;
        profile.systemVersion = c.systemVersion;
        foundation::SetDeviceProfile(profile);
        InitShellPlatformFlags();
        recording_engine::GetKnobs().preferredAPIs = {gles::kRenderingAPIMetal, 3};

        testing::internal::CaptureStderr();
        OrvexAppController controller;
        controller.SelectRenderingAPI();
        const std::string errors = testing::internal::GetCapturedStderr();

        // A Metal attempt shows as the refusal of the one platform that is
        // here; whichever way, the selection ends on OpenGL ES 3.
        EXPECT_EQ(errors.find("rendering API 4:") != std::string::npos, c.metalTried) << errors;
        EXPECT_EQ(GetShellRenderingAPI(), 3);
    }
}
} // namespace
