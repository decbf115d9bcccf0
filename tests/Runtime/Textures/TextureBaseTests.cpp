/*
 * Checks the state that textures share statically (anisotropy mode and limits, global mip limit,
 * id registry) and the function that drops top mip levels before an upload. Results are mostly
 * read off the recording device: a test clears its call log, acts, then counts or parses the
 * calls. The static settings outlive a single texture, so the fixture restores the mode and the
 * mip limit after each test, and the sRGB test clears the two sources it installs.
 */
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Runtime/Textures/TextureTestDevice.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
class TextureBase : public TextureTest
{
protected:
    void TearDown() override
    {
        // The static settings go back before the base TearDown, which uninstalls the device, so
        // both calls still run with a device in place.
        Texture::SetAnisotropicFilteringMode(1, true);
        Texture::SetGlobalMipLimit(0, false);
        TextureTest::TearDown();
    }

    // The anisotropy the last settings call sent.
    int SentAniso(Texture2D& texture)
    {
        // With the log emptied first, back() is the last call this ApplySettings made.
        // ApplySettings must send at least one call, as back() on an empty vector is undefined.
        device.calls.clear();
        texture.ApplySettings();
        const std::string& call = device.calls.back();
        // SetTextureParams(id, dimension, filter, wrap, anisotropy, ...
        std::vector<std::string> fields;
        std::string field;
        for (char c : call.substr(call.find('(') + 1))
        {
            // The closing parenthesis ends a field too, so the last argument is not lost. "(7, 2,
            // 1, 0, 9)" gives five fields, and index 4 is "9".
            if (c == ',' || c == ')')
            {
                fields.push_back(field);
                field.clear();
            }
            else if (c != ' ')
                field += c;
        }
        // at() throws when the call has fewer than five arguments, so a changed call format fails
        // the test instead of reading past the vector.
        return std::stoi(fields.at(4));
    }
};

TEST_F(TextureBase, EffectiveAnisotropyFollowsFilterLevelAndMode)
{
    struct Case
    {
        int mode, filter, level, sent;
    };
    // The last row is the plain one: level 4 lies within the limits and is sent unchanged. Level 2
    // becomes 9 only because mode 2 is forced.
    const Case cases[] = {
        {1, 0, 8, 1},   // point filtering never filters anisotropically
        {1, 1, 0, 1},   // level 0 means none
        {2, 1, 2, 9},   // forced mode lifts to its minimum
        {0, 1, 8, 1},   // disabled
        {1, 1, 32, 16}, // capped at the maximum
        {1, 2, 4, 4},
    };
    Texture2D& texture = *Make<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(4, 4, kTexFormatRGBA32, 0));
    for (const Case& c : cases)
    {
        Texture::SetAnisotropicFilteringMode(c.mode, true);
        // The settings are changed in place, and the ApplySettings inside SentAniso is what sends
        // them.
        texture.GetSettingsNoApply().m_FilterMode = c.filter;
        texture.GetSettingsNoApply().m_Aniso = c.level;
        EXPECT_EQ(SentAniso(texture), c.sent)
            << "mode " << c.mode << " filter " << c.filter << " level " << c.level;
    }
}

TEST_F(TextureBase, SettersTouchTheDeviceOnlyOnChange)
{
    Texture2D& texture = *Make<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(4, 4, kTexFormatRGBA32, 0));
    device.calls.clear();
    texture.SetFilterMode(2);
    texture.SetFilterMode(2);
    texture.SetWrapMode(0);
    // Three setters give one call: the first changes the filter to 2, the second repeats it, and
    // wrap mode 0 is what the new texture already had.
    EXPECT_EQ(device.CountCalls("SetTextureParams"), 1);
}

TEST_F(TextureBase, AnisoLimitsOutOfRangeAreReportedAndKept)
{
    LogCapture log;
    Texture::SetAnisoLimits(0, 17);
    int minimum = 0, maximum = 0;
    Texture::GetAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 17);
    // ElementsAre also fixes the order: the minimum is reported before the maximum.
    EXPECT_THAT(log.TakeMessages(), ElementsAre("gUserMinAniso < 1", "gUserMaxAniso > 16"));
}

TEST_F(TextureBase, TheIdRegistryMapsUploadedTexturesBack)
{
    Texture2D& texture = *Make<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(4, 4, kTexFormatRGBA32, 0));
    // The texture can give its id before it is registered; the lookup succeeds only after
    // UploadTexture.
    EXPECT_EQ(Texture::FindTextureByID(texture.GetTextureID()), nullptr);
    texture.UploadTexture(false);
    EXPECT_EQ(Texture::FindTextureByID(texture.GetTextureID()), &texture);
    Texture::RegisterTextureID(texture.GetTextureID(), nullptr);
    EXPECT_EQ(Texture::FindTextureByID(texture.GetTextureID()), &texture)
        << "an existing id keeps its texture";
    Texture::UnregisterTextureID(texture.GetTextureID());
    // The second call checks that unregistering an id no longer in the registry does no harm.
    Texture::UnregisterTextureID(texture.GetTextureID());
    EXPECT_EQ(Texture::FindTextureByID(texture.GetTextureID()), nullptr);
}

TEST_F(TextureBase, SameGlobalMipLimitReloadsNothing)
{
    Texture2D& texture = *Make<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(64, 64, kTexFormatRGBA32, kTextureCreateMipMaps));
    texture.UploadTexture(false);
    device.calls.clear();
    // TearDown leaves the limit at 0, so this sets the value already in force and must not reload,
    // even with true passed.
    Texture::SetGlobalMipLimit(0, true);
    EXPECT_TRUE(device.calls.empty());
    Texture::SetGlobalMipLimit(1, true);
    EXPECT_EQ(device.CountCalls("DeleteTexture"), 1);
    EXPECT_EQ(device.CountCalls("UploadTexture2D"), 1);
}

// One row: the full size and the number of top levels to skip, then the size and level count that
// should reach the device.
struct MipLimitCase
{
    int width, height, limit;
    int uploadedWidth, uploadedHeight, uploadedLevels;
};

TEST(UploadTexture2DWithMipLimit, SkipsLevelsButKeepsTheTopAtLeastEight)
{
    ScopedGraphicsCaps caps;
    // Larger than any side in the table, so only the limit argument can drop levels.
    caps->maxTextureSize = 4096;
    // 64x64 has 7 levels. Limit 3 skips 64, 32 and 16 and sends 8, 4, 2, 1; limits 4 and 6 stop at
    // the same level. 16x4 is sent whole, because one skip would leave a short side of 2.
    const MipLimitCase cases[] = {
        {64, 64, 3, 8, 8, 4}, {64, 64, 4, 8, 8, 4},   {64, 64, 6, 8, 8, 4},
        {16, 4, 1, 16, 4, 5}, {64, 64, 0, 64, 64, 7},
    };
    for (const MipLimitCase& c : cases)
    {
        TextureRecordingDevice device;
        const int levels = CalculateMipCount(c.width, c.height, 1);
        std::vector<uint8_t> chain(CalculateMipMapsSize(c.width, c.height, kTexFormatRGBA32, levels));
        UploadTexture2DWithMipLimit(11, chain.data(), chain.size(), c.width, c.height, levels,
                                    kTexFormatRGBA32, 3, 0, 0, c.limit, device);
        ASSERT_EQ(device.uploads.size(), 1u);
        const TextureRecordingDevice::Upload& upload = device.uploads[0];
        EXPECT_EQ(upload.width, c.uploadedWidth) << c.width << "x" << c.height << " limit " << c.limit;
        EXPECT_EQ(upload.height, c.uploadedHeight);
        EXPECT_EQ(upload.mipCount, c.uploadedLevels);
        // Only the remaining levels' bytes are sent: 8x8 with 4 levels is 4 * (64 + 16 + 4 + 1) =
        // 340.
        EXPECT_EQ(upload.bytes.size(),
                  static_cast<size_t>(CalculateMipMapsSize(c.uploadedWidth, c.uploadedHeight,
                                                           kTexFormatRGBA32, c.uploadedLevels)));
    }
}

TEST(UploadTexture2DWithMipLimit, TooLargeForTheDeviceUploadsThePlaceholderTexel)
{
    ScopedGraphicsCaps caps;
    // A single 32x32 level has no smaller one to fall back on when the device takes at most 8.
    caps->maxTextureSize = 8;
    TextureRecordingDevice device;
    std::vector<uint8_t> level(CalculateImageSize(32, 32, kTexFormatRGBA32));
    UploadTexture2DWithMipLimit(11, level.data(), level.size(), 32, 32, 1, kTexFormatRGBA32, 3, 0, 0, 0,
                                device);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].format, kTexFormatARGB32);
    // ARGB32 stores alpha first, so this texel is opaque with red and green 0x80 and blue 0xFF.
    EXPECT_THAT(device.uploads[0].bytes, ElementsAre(0xFF, 0x80, 0x80, 0xFF));

    // With a chain, the first level that fits is sent instead.
    std::vector<uint8_t> chain(CalculateMipMapsSize(32, 32, kTexFormatRGBA32, 6));
    // The limit is 0 here, so the device maximum alone skips 32 and 16, leaving 8, 4, 2, 1.
    UploadTexture2DWithMipLimit(11, chain.data(), chain.size(), 32, 32, 6, kTexFormatRGBA32, 3, 0, 0, 0,
                                device);
    EXPECT_EQ(device.uploads[1].width, 8);
    EXPECT_EQ(device.uploads[1].mipCount, 4);
}
} // namespace

namespace
{
bool LinearSettings(int& colorSpace)
{
    colorSpace = kLinearColorSpace;
    return true;
}

bool GammaSettings(int& colorSpace)
{
    colorSpace = kGammaColorSpace;
    return true;
}

bool HasSRGB()
{
    return true;
}

TEST_F(TextureBase, TheSRGBFlagIsTheStoredColorSpaceOnlyInLinearRendering)
{
    Texture2D& texture = *Make<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(4, 4, kTexFormatRGBA32, 0));
    texture.SetStoredColorSpaceNoApply(1);
    SetSRGBReadWriteSource(&HasSRGB);
    SetPlayerSettingsColorSpaceSource(&LinearSettings);
    EXPECT_EQ(texture.GetSRGBFlag(), 1);
    SetPlayerSettingsColorSpaceSource(&GammaSettings);
    EXPECT_EQ(texture.GetSRGBFlag(), 0);
    // Both sources are global, so they are cleared to keep later tests from seeing linear
    // rendering.
    SetPlayerSettingsColorSpaceSource(nullptr);
    SetSRGBReadWriteSource(nullptr);
}
} // namespace
