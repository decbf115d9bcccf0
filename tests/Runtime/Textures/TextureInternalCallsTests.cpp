/*
 * Calls the native functions behind the script texture classes straight from C++, using small
 * script classes declared here. A test makes a script object, a Create call builds the native
 * texture and links it to that object, and later calls take the script object and find the texture
 * through the link. Outcomes show up in the native texture, as script exceptions, as captured log
 * messages or as read-backs recorded by the device. Global switches that a test sets are put back
 * before it ends.
 */
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Mono/EngineScriptObject.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Textures/TextureInternalCallList.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Registration.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace TextureScripts
{
// OrvexEngine.Object's link words and the texture classes, enough to stand for them.
class EngineObject : public EngineScriptObject
{
    BRISOL_CLASS(EngineObject, brisol::Object)
};
// The texture classes add no fields of their own; the link to the native object is inherited from
// EngineObject, and only their place in the hierarchy matters.
class Texture : public EngineObject
{
    BRISOL_CLASS(Texture, EngineObject)
};
class Texture2D : public Texture
{
    BRISOL_CLASS(Texture2D, Texture)
};
class RenderTexture : public Texture
{
    BRISOL_CLASS(RenderTexture, Texture)
};

// The script name is given explicitly because it is Object, not the C++ name EngineObject.
BRISOL_REGISTER_NAMED(EngineObject, "OrvexEngine", "OrvexEngine", "Object")
void EngineObject::Bind(brisol::ClassBuilder<EngineObject>& c)
{
    // Both link words are bound once, on the base class, which is why the Bind functions of the
    // derived classes are empty.
    c.Field("m_InstanceID", &EngineObject::m_InstanceID);
    c.Field("m_NativeObjectPtr", &EngineObject::m_NativeObjectPtr);
}
BRISOL_REGISTER(Texture, "OrvexEngine", "OrvexEngine")
void Texture::Bind(brisol::ClassBuilder<Texture>&) {}
BRISOL_REGISTER(Texture2D, "OrvexEngine", "OrvexEngine")
void Texture2D::Bind(brisol::ClassBuilder<Texture2D>&) {}
BRISOL_REGISTER(RenderTexture, "OrvexEngine", "OrvexEngine")
void RenderTexture::Bind(brisol::ClassBuilder<RenderTexture>&) {}
} // namespace TextureScripts

namespace
{
// Remembers the rectangle each read-back asks for.
class ReadbackRecordingDevice : public RecordingGfxDevice
{
public:
    // Writes no pixels and reports success, so the caller goes on as if the read had happened.
    bool ReadbackImage(ImageReference&, int left, int bottom, int width, int height, int destX, int destY) override
    {
        reads.push_back({left, bottom, width, height, destX, destY});
        return true;
    }
    // Each entry is left, bottom, width, height, destX, destY. Entries add up over a test until it
    // clears them.
    std::vector<std::array<int, 6>> reads;
};

class TextureInternalCallsTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        // The script classes are registered before the base SetUp runs, while the device and its
        // capabilities are set only after it.
        brisol::RegisterClasses<TextureScripts::EngineObject, TextureScripts::Texture,
                                TextureScripts::Texture2D, TextureScripts::RenderTexture>();
        ScriptedSceneTest::SetUp();
        ::Texture::InitializeClass();
        SetGfxDevice(&device);
        // Fixed capabilities keep the results independent of the machine: sizes up to 4096, render
        // textures and every format are accepted.
        caps->npotSupport = 2;
        caps->maxTextureSize = 4096;
        caps->hasRenderTextures = true;
        for (bool& supported : caps->supportsTextureFormat)
            supported = true;
    }
    void TearDown() override
    {
        ScriptedSceneTest::TearDown();
        // The device is removed last, so whatever the base TearDown does still finds one. It is a
        // member of the fixture and must not stay installed once the fixture is gone.
        SetGfxDevice(nullptr);
    }
    void RegisterScriptedSceneClasses() override { RegisterTextureClasses(); }

    static ScriptingObjectRef NewScriptObject(ScriptingClassPtr scriptClass)
    {
        return ScriptingObjectNew(scriptClass);
    }

    ScopedGraphicsCaps caps;
    ReadbackRecordingDevice device;
};

TEST_F(TextureInternalCallsTest, AScriptMadeTexture2DAnswersItsCalls)
{
    ScriptingObjectRef script = NewScriptObject(TextureScripts::Texture2D::StaticClass());
    // The two ones after the format ask for a mip chain and for linear data; the checks below
    // confirm both.
    Texture2DCreate(script.Get(), 4, 2, kTexFormatRGBA32, 1, 1, 0);
    ::Texture2D* texture = static_cast<::Texture2D*>(ScriptingObjectGetNativePtr(script.Get()));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetStoredColorSpace(), 0) << "linear data";
    EXPECT_EQ(TextureGetWidth(script.Get()), 4);
    EXPECT_EQ(TextureGetHeight(script.Get()), 2);
    // A 4x2 texture has the levels 4x2, 2x1 and 1x1.
    EXPECT_EQ(Texture2DGetMipmapCount(script.Get()), 3);
    EXPECT_EQ(Texture2DGetFormat(script.Get()), kTexFormatRGBA32);
    Vector2f texel;
    TextureGetTexelSize(script.Get(), &texel);
    // The texel size is one over each side: 1 / 4 and 1 / 2.
    EXPECT_EQ(texel, Vector2f(0.25f, 0.5f));
    TextureSetFilterMode(script.Get(), 0);
    TextureSetWrapMode(script.Get(), 1);
    TextureSetMipMapBias(script.Get(), 0.5f);
    EXPECT_EQ(texture->GetSettings().m_FilterMode, 0);
    EXPECT_EQ(texture->GetSettings().m_WrapMode, 1);
    EXPECT_EQ(texture->GetSettings().m_MipBias, 0.5f);

    const ColorRGBAf red(1, 0, 0, 1);
    Texture2DSetPixel(script.Get(), 1, 0, &red);
    Texture2DApply(script.Get(), 0, 0);
    ColorRGBA32 read;
    // Reads back the same 1x1 area that SetPixel wrote, as bytes: float 1 becomes 255.
    ASSERT_TRUE(texture->GetPixels(1, 0, 1, 1, 0, 0, &read));
    EXPECT_EQ(read, ColorRGBA32(255, 0, 0, 255));
    ScriptingArrayRef png = Texture2DEncodeToPNG(script.Get());
    // A PNG file starts with an 8-byte signature, so a real image is longer than that. The
    // assertion also makes the element access below valid.
    ASSERT_GT(ScriptingArrayGetLength(png.Get()), 8u);
    // The second byte of the PNG signature is the letter P; the first is not a letter.
    EXPECT_EQ(*static_cast<uint8_t*>(ScriptingArrayGetElementAddress(png.Get(), 1)), 'P');
}

TEST_F(TextureInternalCallsTest, RefusedParametersUnreadableTexturesAndNullObjectsRaise)
{
    ScriptingObjectRef refused = NewScriptObject(TextureScripts::Texture2D::StaticClass());
    {
        // The capture lives only in this block, so it takes just the messages of the refused
        // creation.
        LogCapture log;
        EXPECT_THROW(Texture2DCreate(refused.Get(), 16385, 4, kTexFormatRGBA32, 0, 0, 0),
                     brisol::ScriptException);
    }
    // A failed creation must leave the script object unlinked, or later calls would reach a
    // texture that was never set up.
    EXPECT_EQ(ScriptingObjectGetNativePtr(refused.Get()), nullptr) << "nothing was bound";

    ScriptingObjectRef script = NewScriptObject(TextureScripts::Texture2D::StaticClass());
    Texture2DCreate(script.Get(), 2, 2, kTexFormatRGBA32, 0, 0, 0);
    // The last argument gives up the readable copy once the pixels are applied, which is what
    // makes SetPixel and EncodeToPNG raise below.
    Texture2DApply(script.Get(), 0, 1);
    const ColorRGBAf red(1, 0, 0, 1);
    EXPECT_THROW(Texture2DSetPixel(script.Get(), 0, 0, &red), brisol::ScriptException);
    EXPECT_THROW(Texture2DEncodeToPNG(script.Get()), brisol::ScriptException);
    // The calls treat null differently: asking for the width raises, while encoding answers null.
    EXPECT_THROW(TextureGetWidth(nullptr), brisol::ScriptException);
    EXPECT_EQ(Texture2DEncodeToPNG(nullptr).Get(), nullptr) << "a null object encodes to null";

    // Script rectangles of any floats read within the texture (UBSan sees the casts).
    ScriptingObjectRef target = NewScriptObject(TextureScripts::Texture2D::StaticClass());
    Texture2DCreate(target.Get(), 4, 4, kTexFormatARGB32, 0, 0, 0);
    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Converting NaN or a float beyond the int range to int is undefined in C++, so these
    // rectangles only have to pass without a sanitizer report. The resulting reads are compared in
    // the NaN test further down.
    for (const Rectf& rect : {Rectf{nan, 0, 4, nan}, Rectf{-1e30f, 1e30f, 1e30f, 2}, Rectf{0, 0, -1e30f, 4}})
        Texture2DReadPixels(target.Get(), &rect, 0, 0, 0);
}

TEST_F(TextureInternalCallsTest, EncodingADestroyedTextureAnswersNullWithAnError)
{
    ScriptingObjectRef script = NewScriptObject(TextureScripts::Texture2D::StaticClass());
    Texture2DCreate(script.Get(), 2, 2, kTexFormatRGBA32, 0, 0, 0);
    // The id is taken while the texture is alive, because destruction works by id.
    const int32_t instanceID = ScriptingObjectGetInstanceID(script.Get());
    DestroyObjectByInstanceID(instanceID);
    // The script object outlives its native texture, and its pointer must read null instead of
    // dangling.
    ASSERT_EQ(ScriptingObjectGetNativePtr(script.Get()), nullptr);

    LogCapture log;
    EXPECT_EQ(Texture2DEncodeToPNG(script.Get()).Get(), nullptr);
    const std::vector<LogCapture::Entry> reported = log.Take();
    // Exactly one entry is expected, so the cause is reported once and nothing else is logged.
    ASSERT_EQ(reported.size(), 1u) << "a picture that is never written says why";
    EXPECT_EQ(reported[0].type, kLogTypeError);
    EXPECT_NE(reported[0].message.find("destroyed"), std::string::npos) << reported[0].message;
}

TEST_F(TextureInternalCallsTest, ReadPixelsTruncatesTheScriptRectangle)
{
    ScriptingObjectRef target = NewScriptObject(TextureScripts::Texture2D::StaticClass());
    Texture2DCreate(target.Get(), 16, 16, kTexFormatARGB32, 0, 0, 0);
    LogCapture log;
    // Each field is cut toward zero by itself: 0.9 becomes 0 and 10.7 becomes 10. Rounding would
    // give 1 and 11.
    const Rectf fractional{0.9f, 0.9f, 10.7f, 10.7f};
    Texture2DReadPixels(target.Get(), &fractional, 2, 3, 0);
    ASSERT_EQ(device.reads.size(), 1u);
    // The destination 2, 3 passes through. The area ends at 12 and 13, inside the 16x16 target, so
    // nothing is clipped.
    EXPECT_EQ(device.reads[0], (std::array{0, 0, 10, 10, 2, 3}));
}

// A NaN coordinate reads as 0 and a huge one is held at the integers' end, so
// the rectangle the texture checks is the one the script meant: a cast alone
// would turn both into the most negative integer.
TEST_F(TextureInternalCallsTest, ReadPixelsMapsNaNToZeroAndSaturatesHugeCoordinates)
{
    ScriptingObjectRef target = NewScriptObject(TextureScripts::Texture2D::StaticClass());
    Texture2DCreate(target.Get(), 16, 16, kTexFormatARGB32, 0, 0, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // An empty reads list means the device must not be asked at all. A width of 1e30 saturates and
    // is then clipped to the 16 pixels of the target. A NaN height becomes 0, so there is nothing
    // to read and no complaint, while -1e30 stays negative and is reported.
    const struct
    {
        Rectf rect;
        std::vector<std::array<int, 6>> reads;
        bool negative;
    } cases[] = {
        {{nan, nan, 4, 4}, {{0, 0, 4, 4, 0, 0}}, false},
        {{0, 0, 1e30f, 4}, {{0, 0, 16, 4, 0, 0}}, false},
        {{0, 0, 4, nan}, {}, false},
        {{0, 0, -1e30f, 4}, {}, true},
    };
    for (const auto& c : cases)
    {
        // The device is shared by all rows, so the reads of the previous row have to go first.
        device.reads.clear();
        LogCapture log;
        Texture2DReadPixels(target.Get(), &c.rect, 0, 0, 0);
        EXPECT_EQ(device.reads, c.reads) << c.rect.x << ", " << c.rect.y << ", " << c.rect.width << ", "
                                         << c.rect.height;
        bool negative = false;
        // Looks only for the negative-rectangle message; other log output does not affect the row.
        for (const std::string& message : log.TakeMessages())
            negative |= message.find("Negative read pixels rectangle") != std::string::npos;
        EXPECT_EQ(negative, c.negative) << c.rect.width;
    }
}

TEST_F(TextureInternalCallsTest, ScreenReadsOnceForbiddenRaiseASecurityError)
{
    ScriptingObjectRef target = NewScriptObject(TextureScripts::Texture2D::StaticClass());
    Texture2DCreate(target.Get(), 4, 4, kTexFormatARGB32, 0, 0, 0);
    const Rectf rect{0, 0, 4, 4};
    LogCapture log;
    // This switch is global. It is turned off again below, both for later tests and for the last
    // read of this one.
    ForbidScreenReads(true);
    try
    {
        Texture2DReadPixels(target.Get(), &rect, 0, 0, 0);
        // Records the failure without leaving the function, so the switch is still reset when
        // nothing is thrown.
        ADD_FAILURE() << "the read went through";
    }
    catch (const brisol::ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetMessageUTF8(),
                  "Reading from the screen is not allowed when you have used a downloaded texture without proper "
                  "crossdomain.xml authorization");
        EXPECT_STREQ(raised.GetException()->GetClass()->GetName(), "SecurityException");
    }
    ForbidScreenReads(false);
    EXPECT_TRUE(device.reads.empty()) << "nothing was read";
    // The same call goes through once reads are allowed, which shows that the switch, not the
    // rectangle, caused the refusal.
    Texture2DReadPixels(target.Get(), &rect, 0, 0, 0);
    EXPECT_EQ(device.reads.size(), 1u);
}

TEST_F(TextureInternalCallsTest, ScriptRenderTexturesTakeTheirFieldsAndDepthBits)
{
    ScriptingObjectRef script = NewScriptObject(TextureScripts::RenderTexture::StaticClass());
    RenderTextureCreate(script.Get());
    ::RenderTexture* texture = static_cast<::RenderTexture*>(ScriptingObjectGetNativePtr(script.Get()));
    ASSERT_NE(texture, nullptr);
    // Creation takes no size; width and height are set afterwards, one call each.
    RenderTextureSetWidth(script.Get(), 64);
    RenderTextureSetHeight(script.Get(), 32);
    EXPECT_EQ(RenderTextureGetWidth(script.Get()), 64);
    EXPECT_EQ(RenderTextureGetHeight(script.Get()), 32);
    // Linear rendering and sRGB support are both reported while the flag is set and read. The
    // sources are global, so they are cleared right after.
    SetPlayerSettingsColorSpaceSource(
        [](int& colorSpace)
        {
            colorSpace = kLinearColorSpace;
            return true;
        });
    SetSRGBReadWriteSource([] { return true; });
    RenderTextureSetSRGBReadWrite(script.Get(), 1);
    EXPECT_TRUE(texture->GetSRGBReadWrite());
    SetPlayerSettingsColorSpaceSource(nullptr);
    SetSRGBReadWriteSource(nullptr);
    RenderTextureSetFormat(script.Get(), kRTFormatARGBHalf);
    EXPECT_EQ(RenderTextureGetFormat(script.Get()), kRTFormatARGBHalf);
    // Bits go up to the next depth format: zero or less gives 0, 1 to 16 give 1, and 17 and 24
    // give 2. The pairs 0/1 and 16/17 test the boundaries.
    const std::pair<int32_t, int32_t> depths[] = {{-8, 0}, {0, 0}, {1, 1}, {16, 1}, {17, 2}, {24, 2}};
    for (const auto& [bits, format] : depths)
    {
        RenderTextureSetDepth(script.Get(), bits);
        EXPECT_EQ(texture->GetDepthFormat(), format) << bits << " bits";
    }
    RenderTextureSetActive(nullptr); // the back buffer: no texture, no complaint
}

TEST_F(TextureInternalCallsTest, TheCallsAreRegisteredUnderTheirNames)
{
    // Registration has to come first, since the lookups below go by full name: namespace, class
    // and method.
    RegisterTextureInternalCalls();
    // One entry is compared with its function, so a name bound to the wrong function would show;
    // the others only have to resolve. Property setters are registered with a set_ prefix.
    EXPECT_EQ(ResolveInternalCall("OrvexEngine.Texture2D::Internal_Create"),
              reinterpret_cast<ScriptingInternalCall>(&Texture2DCreate));
    for (const char* name : {"OrvexEngine.Texture::Internal_GetWidth", "OrvexEngine.Texture2D::EncodeToPNG",
                             "OrvexEngine.RenderTexture::set_depth", "OrvexEngine.RenderTexture::set_active"})
        EXPECT_NE(ResolveInternalCall(name), nullptr) << name;
}
} // namespace
