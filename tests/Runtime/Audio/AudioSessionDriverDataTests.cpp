#include "Runtime/Audio/AudioSessionDriverData.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace
{
// Recording wins over keeping other apps quiet; only the latter stops them.
TEST(AudioSessionDriverData, TheSettingsChooseTheSessionCategoryAndWhetherOthersMayPlay)
{
    const struct
    {
        bool recording, overrideOthers;
        uint32_t category;
        uint8_t othersMayPlay;
    } cases[] = {{false, false, 1, 1}, {false, true, 2, 0}, {true, false, 4, 1}, {true, true, 4, 0}};
    for (const auto& c : cases)
    {
        const AudioSessionDriverData data = AudioSessionDriverDataFor(c.recording, c.overrideOthers);
        EXPECT_EQ(data.sessionCategory, c.category) << c.recording << c.overrideOthers;
        EXPECT_EQ(data.reserved, 0) << c.recording << c.overrideOthers;
        EXPECT_EQ(data.othersMayPlay, c.othersMayPlay) << c.recording << c.overrideOthers;
    }
    // The output reads a 32-bit category and then the two bytes.
    EXPECT_EQ(offsetof(AudioSessionDriverData, reserved), 4u);
    EXPECT_EQ(offsetof(AudioSessionDriverData, othersMayPlay), 5u);
}
} // namespace
