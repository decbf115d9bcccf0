// Camera capture over the profile's cameras on Mesa: the preset and frame
// rate picked for a request, permission, and frames reaching the engine's
// web-cam record as textures on the main queue.
#include "Classes/UI/CameraCapture.h"
#include "MesaVideoFixture.h"

#include "platform/foundation/DeviceProfile.h"

#include <sstream>

namespace
{
// Drives a CameraCaptureController with cameras written as text: a test parses a camera list into
// the device profile, hands the first device to initCapture, and reads back the session, device
// and output it set up. The profile is shared by the whole process, so it is saved before each
// test and put back afterwards. Frames advance with Turns, and what reaches the engine is read
// from the recorded calls.
class CameraOnMesa : public MesaVideo
{
protected:
    void SetUp() override
    {
        MesaVideo::SetUp();
        // Kept whole, so that Camera() can start from it and replace nothing but the camera list
        // and the permission.
        saved = foundation::GetDeviceProfile();
    }
    void TearDown() override
    {
        foundation::SetDeviceProfile(saved);
        MesaVideo::TearDown();
    }
    // The profile's cameras from its text form, the first one's device.
    std::shared_ptr<media::CaptureDevice> Camera(const std::string& cameras,
                                                 foundation::CaptureAuthorizationStatus status =
                                                     foundation::CaptureAuthorizationStatus::Authorized)
    {
        foundation::DeviceProfile profile = saved;
        profile.cameras = foundation::ParseCameras(cameras).value();
        profile.videoCaptureStatus = status;
        foundation::SetDeviceProfile(profile);
        // Listed after the profile is set, because the devices come from the profile's cameras.
        // Each call replaces the previous list, so a device belongs to the latest text.
        const auto devices = media::CaptureDevice::VideoDevices();
        return devices.empty() ? nullptr : devices[0];
    }
    static std::vector<std::string> WebCamUpdates()
    {
        return recording_engine::CallsStartingWith("UpdateWebCamTexture");
    }

    foundation::DeviceProfile saved;
};

const char* const kAllSizes = "Back; 352x288 2-30; 640x480 2-30; 1280x720 2-30; 1920x1080 2-30";

TEST_F(CameraOnMesa, ThePresetIsTheNearestUsableWidthTheFirstOnTies)
{
    struct Case
    {
        const char* cameras;
        int width;
        const std::string& preset;
    };
    // Widths outside the list go to its nearest end: 5000 to 1920 and 0 to 352. The last row drops
    // 1280 from the camera, so 1000 lies 360 from 640 and 920 from 1920, and 640 wins: a size the
    // camera lacks is no candidate.
    const Case cases[] = {
        {kAllSizes, 1000, media::kCaptureSessionPreset1280x720},  // 280 from 1280, 360 from 640
        {kAllSizes, 496, media::kCaptureSessionPreset352x288},    // 144 from both
        {kAllSizes, 5000, media::kCaptureSessionPreset1920x1080},
        {kAllSizes, 0, media::kCaptureSessionPreset352x288},
        {"Back; 640x480 2-30; 1920x1080 2-30", 1000, media::kCaptureSessionPreset640x480},
    };
    for (const Case& c : cases)
    {
        auto controller = std::make_shared<CameraCaptureController>();
        ASSERT_TRUE(controller->initCapture(Camera(c.cameras), c.width, 480, 30));
        EXPECT_EQ(controller->captureSession->GetSessionPreset(), c.preset) << c.cameras << " @ " << c.width;
        controller->stop();
    }
    // Checked before the odd camera below, so the one failure expected there can come from that
    // camera alone.
    EXPECT_TRUE(foundation::TakeAssertionFailures().empty());

    auto noSizes = std::make_shared<CameraCaptureController>();
    // 800x600 matches none of the sized presets. That is reported as an assertion failure but does
    // not stop the capture, which goes on with the high preset.
    ASSERT_TRUE(noSizes->initCapture(Camera("Odd; 800x600 2-30"), 640, 480, 30));
    EXPECT_EQ(noSizes->captureSession->GetSessionPreset(), media::kCaptureSessionPresetHigh);
    EXPECT_EQ(foundation::TakeAssertionFailures(), std::vector<std::string>{"Cannot pick capture preset"});
}

TEST_F(CameraOnMesa, TheFrameRateRangeIsTheOneNearestTheRequestTheFirstOnTies)
{
    struct Case
    {
        float fps;
        media::FrameRateRange range;
    };
    // The distance is to the whole range, not to its upper end: 45 is 15 from both 30 and 60, yet
    // it lies inside 2-60 and outside 2-30, so the second range wins. 1 is one below both, so the
    // first wins; 120 is 90 past the first range and 60 past the second.
    const Case cases[] = {
        {60, {2, 60}},
        {30, {2, 30}},  // both reach 30: the first
        {45, {2, 60}},
        {1, {2, 30}},
        {120, {2, 60}},
    };
    for (const Case& c : cases)
    {
        auto controller = std::make_shared<CameraCaptureController>();
        ASSERT_TRUE(controller->initCapture(Camera("Back; 640x480 2-30 2-60"), 640, 480, c.fps));
        EXPECT_EQ(controller->pickFrameRateRange(c.fps), c.range) << c.fps;
        // The device gets the picked range's own limits, not the request: 45 ends with the
        // shortest frame of 2-60. Both ranges start at 2 frames a second, so the longest frame is
        // 1/2 second in every row.
        EXPECT_EQ(controller->captureDevice->GetActiveVideoMinFrameDuration(), c.range.MinFrameDuration()) << c.fps;
        EXPECT_EQ(controller->captureDevice->GetActiveVideoMaxFrameDuration(), media::MediaTime::Make(1, 2)) << c.fps;
        EXPECT_FALSE(controller->captureOutput->GetMinFrameDuration().IsValid()) << "the device's rate rules";
        controller->stop();
    }

    // Without an active format the output's minimum frame duration carries the rate.
    auto formatless = std::make_shared<CameraCaptureController>();
    // A camera named without sizes has no format to pick from. The rate is cut to a whole number,
    // not rounded: 24.9 gives 1/24.
    ASSERT_TRUE(formatless->initCapture(Camera("Old Camera"), 640, 480, 24.9f));
    EXPECT_FALSE(formatless->pickFrameRateRange(24.9f).has_value());
    EXPECT_EQ(formatless->captureOutput->GetMinFrameDuration(), media::MediaTime::Make(1, 24));
    EXPECT_EQ(foundation::TakeAssertionFailures(), std::vector<std::string>{"Cannot pick capture preset"});
}

TEST_F(CameraOnMesa, DeniedOrRestrictedCaptureBuildsNothing)
{
    using Status = foundation::CaptureAuthorizationStatus;
    for (Status status : {Status::Denied, Status::Restricted})
    {
        auto controller = std::make_shared<CameraCaptureController>();
        EXPECT_FALSE(controller->initCapture(Camera(kAllSizes, status), 640, 480, 30));
        EXPECT_EQ(controller->captureDevice, nullptr);
        EXPECT_EQ(controller->captureSession, nullptr);
        EXPECT_EQ(controller->captureInput, nullptr);
        EXPECT_EQ(controller->captureOutput, nullptr);
    }
    // A permission not yet decided is no refusal, so the capture is still built.
    auto undecided = std::make_shared<CameraCaptureController>();
    EXPECT_TRUE(undecided->initCapture(Camera(kAllSizes, Status::NotDetermined), 640, 480, 30));
}

TEST_F(CameraOnMesa, RunningFramesReachTheEngineRecordAsTexturesOfTheCamerasPicture)
{
    auto controller = std::make_shared<CameraCaptureController>();
    int record = 0;
    // Its address alone matters: the engine call must carry it back unchanged as the target.
    controller->userData = &record;
    ASSERT_TRUE(controller->initCapture(Camera("Back; 352x288 2-30"), 352, 288, 30));
    // Six turns would be three frames' time, enough to show a capture that ran before start().
    Turns(6);
    EXPECT_TRUE(WebCamUpdates().empty()) << "not started";

    controller->start();
    // 30 frames a second on a loop that turns 60 times a second.
    Turns(5);
    const std::vector<std::string> updates = WebCamUpdates();
    // Five turns are 5/60 of a second, two and a half frame periods, so two frames have arrived.
    ASSERT_EQ(updates.size(), 2u);
    std::istringstream last(updates.back());
    std::string name;
    intptr_t texture = 0;
    uintptr_t target = 0;
    // The recorded call reads as its name, the texture and the record's address, in that order.
    last >> name >> texture >> target;
    EXPECT_EQ(target, reinterpret_cast<uintptr_t>(&record));
    ASSERT_NE(texture, 0);
    EXPECT_EQ(FirstTexel(texture), (std::vector<unsigned char>{0, 0, 1, 255})) << "the second frame's card";
    EXPECT_EQ(controller->width(), 352u);
    EXPECT_EQ(controller->height(), 288u);

    controller->pause();
    Turns(6);
    EXPECT_EQ(WebCamUpdates().size(), 2u) << "paused";
    controller->start();
    // Two turns are one frame period. A total of 3 also shows that no frame from the paused
    // stretch is delivered late.
    Turns(2);
    EXPECT_EQ(WebCamUpdates().size(), 3u);
    controller->stop();
    // Unlike pause(), after which start() resumes, stop() lets the session go.
    EXPECT_EQ(controller->captureSession, nullptr);
    Turns(6);
    EXPECT_EQ(WebCamUpdates().size(), 3u) << "stopped";
    // GL keeps an error flagged until it is read, so one check at the end covers the calls before
    // it.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace
