// The cameras a device profile describes: what the "cameras" key accepts and
// what it refuses, keeping the cameras the profile had.
#include "platform/foundation/CameraProfile.h"
#include "platform/foundation/DeviceProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using foundation::CameraDescription;

TEST(CameraProfile, CamerasFormatsAndRangesReadInOrder)
{
    const auto cameras =
        foundation::ParseCameras(" Back Camera ; 640x480 2-30 ; 1280x720 2-30 2-60.5 | Front Camera; 352x288 1-15 | Old");
    ASSERT_TRUE(cameras.has_value());
    const std::vector<CameraDescription> expected = {
        {"Back Camera", {{640, 480, {{2, 30}}}, {1280, 720, {{2, 30}, {2, 60.5}}}}},
        {"Front Camera", {{352, 288, {{1, 15}}}}},
        {"Old", {}},
    };
    EXPECT_EQ(*cameras, expected);
    EXPECT_EQ(foundation::ParseCameras("")->size(), 0u) << "no camera";
    EXPECT_EQ(foundation::DefaultCameras().size(), 1u);
}

TEST(CameraProfile, MalformedCamerasAreRefusedAndTheOldOnesStay)
{
    const char* const refused[] = {
        "; 640x480 2-30",          // no name
        "Back; 640480 2-30",       // no size
        "Back; 0x480 2-30",        // empty width
        "Back; 9000x480 2-30",     // beyond any camera
        "Back; 640.5x480 2-30",    // a fraction of a pixel
        "Back; 640x480 30-2",      // min above max
        "Back; 640x480 0-30",      // a rate of 0
        "Back; 640x480 2-2000",    // beyond any rate
        "Back; 640x480 2_30",      // no range
        "Back; 640x480 -2-30",     // a sign
        "Back; 640x480 2-30 |",    // an empty camera
    };
    for (const char* value : refused)
    {
        EXPECT_FALSE(foundation::ParseCameras(value).has_value()) << value;
        foundation::DeviceProfile profile;
        std::vector<std::string> problems;
        foundation::ParseDeviceProfile(std::string("cameras = ") + value + "\n", profile, &problems);
        EXPECT_EQ(problems.size(), 1u) << value;
        EXPECT_EQ(profile.cameras, foundation::DefaultCameras()) << value;
    }
    foundation::DeviceProfile profile;
    foundation::ParseDeviceProfile("cameras = Rear; 1280x720 2-30\n", profile, nullptr);
    ASSERT_EQ(profile.cameras.size(), 1u);
    EXPECT_EQ(profile.cameras[0].name, "Rear");
}
} // namespace
