/*
 * Drives Texture2D and RenderTexture through the script API and checks the result on the native
 * objects behind the wrappers. Failures surface in two ways, as a raised script exception or as a
 * logged message with the texture left unchanged, and the tests tell the two apart. Messages are
 * drained from m_Log before a checked call, so that what is read afterwards belongs to that call.
 * The fixture declares texture formats supported, so no test depends on the capabilities of a real
 * device.
 */
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "platform/brisol/Array.h"
#include "scriptapi/Color32.h"
#include "scriptapi/OrvexException.h"
#include "scriptapi/RenderTexture.h"
#include "scriptapi/Texture2D.h"
#include "tests/scriptapi/Materials/MaterialSceneFixture.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
using brisol::Ref;
using OrvexEngine::TextureFormat;

size_t LiveTexture2DCount()
{
    dynamic_array<::Object*> found;
    FindObjectsOfClassID(ClassID::Texture2D, found, false);
    return found.size();
}

// The cast is unchecked: Native must be the class that really backs the wrapper, and the wrapper
// must still have its native object.
template <typename Native, typename Script>
Native& NativeOf(const Ref<Script>& script)
{
    return *static_cast<Native*>(ScriptingObjectGetNativePtr(script.Get()));
}

class TextureFromScripts : public MaterialSceneTest
{
protected:
    void SetUp() override
    {
        // The base class sets up first, so the capabilities written here are the ones the tests
        // see.
        MaterialSceneTest::SetUp();
        for (bool& supported : GetGraphicsCaps().supportsTextureFormat)
            supported = true;
        GetGraphicsCaps().maxTextureSize = 4096;
        GetGraphicsCaps().npotSupport = 2;
    }
};

TEST_F(TextureFromScripts, ARefusedSizeLogsRaisesAndLeavesNoTexture)
{
    // A baseline is taken instead of expecting zero, as other textures may already be alive.
    const size_t before = LiveTexture2DCount();
    m_Log.Take();
    // The width lies far above the fixture's limit of 4096. The log names the precise reason,
    // while the exception carries only the general message.
    const RaisedScriptException raised = CatchRaised([] { brisol::New<OrvexEngine::Texture2D>(16385, 1); });
    EXPECT_EQ(raised.exceptionClass, brisol::ClassOf<OrvexEngine::OrvexException>());
    EXPECT_EQ(raised.message, "Failed to create texture because of invalid parameters.");
    const std::vector<std::string> logged = m_Log.TakeMessages();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "Texture has out of range width / height");
    // The constructor raised, so no wrapper is left to own a native texture; one still counted
    // here would have leaked.
    EXPECT_EQ(LiveTexture2DCount(), before);
}

TEST_F(TextureFromScripts, ANewTextureIsBoundAndReportsTheRequestedFormat)
{
    auto texture = brisol::New<OrvexEngine::Texture2D>(4, 2, TextureFormat::RGBA32, false);
    ::Texture2D& native = NativeOf<::Texture2D>(texture);
    // NativeOf went from wrapper to native object; this goes back, so the link is checked in both
    // directions.
    EXPECT_EQ(ScriptingWrapperFor(&native).Get(), texture.Get());
    EXPECT_EQ(texture->get_format(), TextureFormat::RGBA32);
    EXPECT_EQ(texture->get_width(), 4);
    EXPECT_EQ(texture->get_height(), 2);
    // The last constructor argument, false, asks for no mip chain, which leaves the single base
    // level.
    EXPECT_EQ(texture->get_mipmapCount(), 1);
    EXPECT_EQ(native.GetStoredColorSpace(), 1) << "script textures hold sRGB colours";

    auto defaults = brisol::New<OrvexEngine::Texture2D>(4, 4);
    EXPECT_EQ(defaults->get_format(), TextureFormat::ARGB32);
    // Without that argument a full chain is made: 4 x 4, 2 x 2 and 1 x 1 give 3 levels.
    EXPECT_EQ(defaults->get_mipmapCount(), 3);
    EXPECT_NE(CatchRaised([&] { defaults->set_width(8); }).exceptionClass, nullptr) << "sizes are fixed";
    EXPECT_EQ(defaults->get_width(), 4);
}

TEST_F(TextureFromScripts, PixelsWrittenByScriptsReachTheNativeTexture)
{
    auto texture = brisol::New<OrvexEngine::Texture2D>(2, 2, TextureFormat::ARGB32, false);
    texture->SetPixel(1, 0, OrvexEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    texture->Apply();
    ColorRGBA32 read;
    // Reads the 1 x 1 block at (1, 0) of level 0. The colour comes back red first although the
    // texture is ARGB32.
    ASSERT_TRUE(NativeOf<::Texture2D>(texture).GetPixels(1, 0, 1, 1, 0, 0, &read));
    EXPECT_EQ(read, ColorRGBA32(255, 0, 0, 255));
    auto png = texture->EncodeToPNG();
    ASSERT_NE(png.Get(), nullptr);
    // A PNG file opens with an 8-byte signature, so a longer array holds more than that.
    EXPECT_GT(png->GetLength(), 8u);
}

TEST_F(TextureFromScripts, PixelAccessOnAnUnreadableTextureRaisesWithItsName)
{
    auto texture = brisol::New<OrvexEngine::Texture2D>(2, 2);
    texture->set_name(brisol::NewStringFromUTF8("Sky"));
    // The second argument makes the texture unreadable for scripts; from here on each access in
    // the list has to raise, a further Apply included.
    texture->Apply(false, true);
    const std::string expected = "Texture 'Sky' is not readable, the texture memory can not be accessed from "
                                 "scripts. You can make the texture readable in the Texture Import Settings.";
    const std::function<void()> accesses[] = {
        [&] { texture->SetPixel(0, 0, OrvexEngine::Color(1.0f, 1.0f, 1.0f)); },
        [&] { texture->Apply(); },
        [&] { texture->EncodeToPNG(); },
        [&] { texture->ReadPixels(OrvexEngine::Rect(0, 0, 1, 1), 0, 0); },
    };
    for (const auto& access : accesses)
    {
        const RaisedScriptException raised = CatchRaised(access);
        EXPECT_EQ(raised.exceptionClass, brisol::ClassOf<OrvexEngine::OrvexException>());
        EXPECT_EQ(raised.message, expected);
    }
}

// An 8 x 2 chain: 8 x 2, 4 x 1, 2 x 1, 1 x 1. From level 1 on the height
// shifts to 0 and must be raised to 1, or nothing would be written; each
// array holds exactly the level's pixels, so a larger block is refused and a
// smaller one leaves pixels unwritten.
TEST_F(TextureFromScripts, AMipLevelBlockIsTheShiftedSizeAndAtLeastOnePixel)
{
    auto texture = brisol::New<OrvexEngine::Texture2D>(8, 2);
    const ::Texture2D& native = NativeOf<::Texture2D>(texture);
    ASSERT_EQ(texture->get_mipmapCount(), 4);
    const std::array<std::pair<int, int>, 4> levels = {{{8, 2}, {4, 1}, {2, 1}, {1, 1}}};
    m_Log.Take();
    for (int32_t mip = 0; mip < 4; ++mip)
    {
        const auto [width, height] = levels[mip];
        // The levels get 40, 80, 120 and 160, so a block written to the wrong level leaves a
        // colour that does not match. Dividing by 255 lets the float colour convert back to the
        // same byte.
        const uint8_t shade = static_cast<uint8_t>(40 * (mip + 1));
        auto colors = brisol::NewArray(brisol::ClassOf<OrvexEngine::Color>(), width * height);
        for (int i = 0; i < width * height; ++i)
            *static_cast<OrvexEngine::Color*>(colors->GetElementAddress(i)) =
                OrvexEngine::Color(shade / 255.0f, 0.0f, 0.0f, 1.0f);
        texture->SetPixels(colors, mip);
        // A refused block is reported in the log and not by an exception, so silence here means
        // that the write was accepted.
        EXPECT_TRUE(m_Log.TakeMessages().empty()) << "mip " << mip;
        std::vector<ColorRGBA32> read(static_cast<size_t>(width * height));
        ASSERT_TRUE(native.GetPixels(0, 0, width, height, mip, 0, read.data()));
        for (const ColorRGBA32& pixel : read)
            EXPECT_EQ(pixel, ColorRGBA32(shade, 0, 0, 255)) << "mip " << mip;
    }
    // Levels the chain lacks, shifts beyond the size's bits among them, are refused.
    for (const int32_t mip : {4, 40, -1})
    {
        // One colour is enough for a 1 x 1 block, so the refusal is due to the level and not to
        // the array. Shifting a 32-bit size by 40 or -1 is undefined in C++, so the level has to
        // be checked before it is used as a shift count.
        texture->SetPixels(brisol::NewArray(brisol::ClassOf<OrvexEngine::Color>(), 1), mip);
        EXPECT_EQ(m_Log.TakeMessages(), std::vector<std::string>{"Invalid mip level"}) << "mip " << mip;
    }
}

// The row reads 16 bytes a colour: a Color32 array of the texture's pixel
// count (a quarter of the bytes) or a byte array of all the bytes holds no
// colours, and nothing is read from it or written.
TEST_F(TextureFromScripts, AnArrayOfOtherElementsHoldsNoColours)
{
    auto texture = brisol::New<OrvexEngine::Texture2D>(4, 4, TextureFormat::ARGB32, false);
    texture->SetPixel(0, 0, OrvexEngine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    const ::Texture2D& native = NativeOf<::Texture2D>(texture);
    std::array<ColorRGBA32, 16> before;
    ASSERT_TRUE(native.GetPixels(0, 0, 4, 4, 0, 0, before.data()));
    auto color32s = brisol::NewArray(brisol::ClassOf<OrvexEngine::Color32>(), 16);
    // This array has 16 * 16 = 256 elements and the other has 16, so both would pass a test that
    // only compares the element count with the 16 pixels. The element type has to be part of the
    // check.
    auto bytes = brisol::NewArray(brisol::ClassOf<uint8_t>(), 16 * sizeof(OrvexEngine::Color));
    for (const auto& colors : {color32s, bytes})
    {
        // Taken over as byte colours, these elements would be white and would change at least the
        // green pixel in the snapshot.
        memset(colors->GetElementAddress(0), 0xFF, colors->GetLength() * colors->GetElementSize());
        m_Log.Take();
        texture->SetPixels(colors);
        EXPECT_EQ(m_Log.TakeMessages(), std::vector<std::string>{"Array size must be at least width*height"});
        std::array<ColorRGBA32, 16> after;
        ASSERT_TRUE(native.GetPixels(0, 0, 4, 4, 0, 0, after.data()));
        EXPECT_EQ(after, before);
    }
}

// The internal call is registered as a plain function address, which cannot carry captured state,
// so each case hands its colour space over through this global.
int32_t g_ActiveColorSpace = kGammaColorSpace;
int32_t ActiveColorSpace()
{
    return g_ActiveColorSpace;
}

TEST_F(TextureFromScripts, ARenderTextureTakesItsSizeDepthFormatAndColourMode)
{
    RegisterInternalCall("OrvexEngine.QualitySettings::get_activeColorSpace", &ActiveColorSpace);
    using OrvexEngine::RenderTextureFormat;
    using OrvexEngine::RenderTextureReadWrite;
    // Here depth is the bit count a script passes and depthFormat the native value expected for
    // it: 24 gives 2, 16 gives 1 and 0 gives 0. Linear and sRGB fix the colour mode whatever the
    // project uses, while Default follows colorSpace: true in the linear row, false in the gamma
    // row.
    struct Case
    {
        int32_t depth;
        RenderTextureReadWrite readWrite;
        int32_t colorSpace;
        int32_t depthFormat;
        bool sRGB;
    };
    const Case cases[] = {
        {24, RenderTextureReadWrite::Linear, kLinearColorSpace, 2, false},
        {16, RenderTextureReadWrite::Default, kLinearColorSpace, 1, true},
        {0, RenderTextureReadWrite::Default, kGammaColorSpace, 0, false},
        {0, RenderTextureReadWrite::sRGB, kLinearColorSpace, 0, true},
    };
    for (const Case& c : cases)
    {
        // Set before the texture is constructed, because the Default mode depends on it.
        g_ActiveColorSpace = c.colorSpace;
        // The native side stores sRGB only where the project renders linear colours.
        SetPlayerSettingsColorSpaceSource(
            [](int& colorSpace)
            {
                // The native side is told linear in the gamma row too, so the false expected there
                // must come from the mode chosen on the script side.
                colorSpace = kLinearColorSpace;
                return true;
            });
        SetSRGBReadWriteSource([] { return true; });
        auto texture =
            brisol::New<OrvexEngine::RenderTexture>(64, 32, c.depth, RenderTextureFormat::RGB565, c.readWrite);
        // Both sources are global, so they are removed before any check can fail and cannot affect
        // later tests. The checks below read what the texture stored when it was made.
        SetPlayerSettingsColorSpaceSource(nullptr);
        SetSRGBReadWriteSource(nullptr);
        ::RenderTexture& native = NativeOf<::RenderTexture>(texture);
        EXPECT_EQ(ScriptingWrapperFor(&native).Get(), texture.Get());
        EXPECT_EQ(texture->get_width(), 64);
        EXPECT_EQ(texture->get_height(), 32);
        EXPECT_EQ(texture->get_format(), RenderTextureFormat::RGB565);
        EXPECT_EQ(native.GetDepthFormat(), c.depthFormat) << c.depth << " bits";
        EXPECT_EQ(native.GetSRGBReadWrite(), c.sRGB) << "mode " << static_cast<int>(c.readWrite);
    }
}

} // namespace
