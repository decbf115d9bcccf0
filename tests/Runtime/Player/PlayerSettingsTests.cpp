/*
 * Checks how a PlayerSettings record is read, clamped, written and queried. The fixture registers
 * the player's classes and runs the class init callbacks, and each test then makes its own
 * settings object. Some tests put values out of range and expect CheckConsistency or a read
 * followed by AwakeFromLoad to bring them back. Others pass the record through bytes, either from
 * an older layout matched by field names or from the current layout checked by size and offset.
 */
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/OlderRecordRead.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using ByteArray = dynamic_array<uint8_t>;

class PlayerSettingsRecord : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterPlayerClasses(); }
    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        RunClassInitCallbacks();
    }
};

// A record written by an older version, under the names it used then.
struct OlderPlayerSettings
{
    // This value and the next lie above what the current record accepts, so the test can tell
    // clamping from plain copying: 7 has to end as 3, and 5 as 1.
    int32_t m_RenderingPath = 7;
    int32_t m_ActiveColorSpace = 5;
    // Comes back through GetSubmitAnalytics, so the read has to map this old name to a field that
    // is now called something else.
    bool enableHWStatistics = false;
    EngineString iPhoneBundleIdentifier = "com.example.older";

    // Answers with the current class's type name, so that the reader takes these fields for those
    // of a PlayerSettings.
    static const char* GetTypeString() { return "PlayerSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_RenderingPath, "m_RenderingPath");
        transfer.Transfer(m_ActiveColorSpace, "m_ActiveColorSpace");
        transfer.Transfer(enableHWStatistics, "enableHWStatistics");
        // Two ints and a bool leave the stream at 9 bytes; aligning moves it to 12, where the
        // string begins.
        transfer.Align();
        transfer.Transfer(iPhoneBundleIdentifier, "iPhoneBundleIdentifier");
    }
};

TEST_F(PlayerSettingsRecord, AnOlderRecordIsReadUnderTheCurrentNamesAndClamped)
{
    OlderPlayerSettings older;
    PlayerSettings* settings = Make<PlayerSettings>();
    // Has to come before the read: the read replaces only what it finds in the older record, and
    // the rest keeps the values set here.
    settings->Reset();
    SafeReadOlderRecord(older, *settings);
    settings->AwakeFromLoad(kDidLoadFromDisk);

    EXPECT_EQ(settings->m_RenderingPath, 3);
    EXPECT_EQ(settings->m_ActiveColorSpace, 1);
    EXPECT_FALSE(settings->GetSubmitAnalytics());
    EXPECT_STREQ(settings->bundleIdentifier.c_str(), "com.example.older");
    // Fields the older record lacks keep their defaults.
    EXPECT_EQ(settings->accelerometerFrequency, 60);
    EXPECT_STREQ(settings->bundleVersion.c_str(), "1.0");
}

TEST_F(PlayerSettingsRecord, LoadedSettingsGiveCamerasTheMobileRenderingPath)
{
    // The render manager has to exist before the settings awaken, since the awakening is expected
    // to hand it the path.
    CreateRenderManager();
    PlayerSettings* settings = Make<PlayerSettings>();
    settings->Reset();
    // The two paths differ so that the result names its source: 0 can only be the mobile path, 3
    // would be the other one.
    settings->m_MobileRenderingPath = 0;
    settings->m_RenderingPath = 3;
    settings->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(GetRenderManager().GetPlayerRenderingPath(), 0);
    DestroyRenderManager();
}

TEST_F(PlayerSettingsRecord, ConsistencyClampsPathAndColourSpace)
{
    // The rows lie above, below and inside the ranges, which are 0 to 3 for the path and 0 to 1
    // for the colour space; the last row has to come through unchanged.
    const struct
    {
        int32_t path, colorSpace, clampedPath, clampedColorSpace;
    } cases[] = {{7, 5, 3, 1}, {-2, -1, 0, 0}, {2, 1, 2, 1}};
    PlayerSettings* settings = Make<PlayerSettings>();
    for (const auto& c : cases)
    {
        settings->m_RenderingPath = c.path;
        settings->m_ActiveColorSpace = c.colorSpace;
        settings->CheckConsistency();
        EXPECT_EQ(settings->m_RenderingPath, c.clampedPath) << c.path;
        EXPECT_EQ(settings->m_ActiveColorSpace, c.clampedColorSpace) << c.colorSpace;
    }
}

TEST_F(PlayerSettingsRecord, TheDefaultRecordHasItsPaddedStreamForm)
{
    PlayerSettings* settings = Make<PlayerSettings>();
    settings->Reset();
    ByteArray bytes(kMemTempAlloc);
    // The expected size is odd because of the unpadded last bool: 293 bytes are 73 words of four
    // bytes and one byte more.
    WriteObjectToVector(*settings, bytes);
    // The padding rules: bools share a word up to the next aligned field,
    // strings pad their bytes, and the last bool is not padded.
    EXPECT_EQ(bytes.size(), 293u);
    // The three bools 19-21 fill one word after the seven ints 12-18.
    const uint8_t renderingBools[4] = {1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes.data() + 92, renderingBools, 4), 0);
    PlayerSettings* copy = Make<PlayerSettings>();
    ReadObjectFromVector(*copy, bytes);
    EXPECT_STREQ(copy->bundleIdentifier.c_str(), "com.Company.ProductName");
    EXPECT_TRUE(copy->m_SupportedAspectRatios.others);
    EXPECT_EQ(copy->defaultScreenOrientation, 4);
}

TEST_F(PlayerSettingsRecord, AutorotationFlagsByOrientationIndex)
{
    PlayerSettings* settings = Make<PlayerSettings>();
    settings->allowedAutorotateToLandscapeRight = false;
    EXPECT_TRUE(settings->GetAutoRotationAllowed(0));
    EXPECT_FALSE(settings->GetAutoRotationAllowed(2));
    // Index 4 is past the last orientation. It is answered with false and one logged error, and
    // the capture starts here so that it holds nothing else.
    LogCapture log;
    EXPECT_FALSE(settings->GetAutoRotationAllowed(4));
    EXPECT_EQ(log.Take(), (std::vector<LogCapture::Entry>{{"orientation out of range", kLogTypeError}}));
    // The argument decides whether the stored colour space counts: with 1 stored, false still
    // gives 0 and true gives 1.
    settings->m_ActiveColorSpace = 1;
    EXPECT_EQ(settings->GetDesiredColorSpace(false), 0);
    EXPECT_EQ(settings->GetDesiredColorSpace(true), 1);
}
} // namespace
