// Which of the bundle's rendering APIs the shell tries, by the device profile:
// Metal is tried only where the profile offers it on a system of 8.0 or later,
// and taken when the system default device exists.
#include "Classes/Orvex/RenderingAPI.h"
#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/ShellCallbacksInstaller.h"
#include "Classes/UI/ShellPlatform.h"
#include "tests/support/engine/RecordingEngine.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/gles/EGLLayer.h"
#include "platform/metal/Device.h"
#include "platform/metal/Faults.h"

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
        metalkit::ResetFaults();
    }
};

TEST_F(RenderingAPISelection, MetalIsTriedOnlyWhereTheProfileOffersItOnANewEnoughSystem)
{
    const struct
    {
        bool metalOffered;
        const char* systemVersion;
        bool noDevice;
        bool refusalPrinted;
        int selected;
    } cases[] = {
        {false, "9.3", false, false, 3},
        {true, "7.1", false, false, 3},
        {true, "8.0", false, false, 4},
        // Without a system default device Metal is refused and OpenGL ES follows.
        {true, "8.0", true, true, 3},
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
        metalkit::Faults().noDevice = c.noDevice;

        testing::internal::CaptureStderr();
        OrvexAppController controller;
        controller.SelectRenderingAPI();
        const std::string errors = testing::internal::GetCapturedStderr();

        EXPECT_EQ(errors.find("rendering API 4: no device") != std::string::npos, c.refusalPrinted) << errors;
        EXPECT_EQ(GetShellRenderingAPI(), c.selected);
        EXPECT_EQ(GetSelectedRenderingAPI(), c.selected);
        // The engine reaches the device only through the shell's callback.
        metalkit::Device* device = recording_engine::GetShellCallbacks().getMetalDevice();
        if (c.selected == 4)
        {
            ASSERT_NE(device, nullptr);
            EXPECT_EQ(device->name(), metalkit::kDeviceName);
        }
        else
            EXPECT_EQ(device, nullptr);
        EXPECT_EQ(GetEAGLContext() != nullptr, c.selected == 3);
    }
}
} // namespace
