/*
 * Renders text into real OpenGL ES textures and checks the measured sizes, the texture's storage
 * and the GL state left behind. The fixture registers the script and texture classes, then creates
 * a headless device and installs it for the engine. A changed setting marks a SysFontTexture as
 * needing an update; Update queues the text, has it rendered and makes the measured sizes
 * readable. The last test skips the texture and talks to the update queue directly under an id of
 * its own.
 */
#include "Classes/Orvex/RenderingAPI.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Textures/TextureInternalCallList.h"
#include "platform/brisol/New.h"
#include "platform/gles/EGLLayer.h"
#include "platform/sdk/sysfont/SysFontTextureManager.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptlibs/SysFont/SysFontNative.h"
#include "scriptlibs/SysFont/SysFontText.h"
#include "tests/support/RecordingGfxDevice.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <GLES3/gl31.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using brisol::NewStringFromUTF8;
using SysFont::SysFontTexture;

// Script code over the OpenGL ES 3 device on Mesa.
class SysFontOnMesa : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        SysFont::RegisterSysFontClasses();
        ScriptedSceneTest::SetUp();
        ::Texture::InitializeClass();
        RegisterTextureInternalCalls();
        // The player's answer, which this program does not link.
        RegisterInternalCall(
            "OrvexEngine.Application::get_isEditor", +[]() -> int32_t { return 0; });
        // Headless mode and the rendering API are chosen before the device is created, since
        // creation depends on them.
        gles::SetHeadless(true);
        SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
        m_Device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(kGfxRendererOpenGLES3x)));
        // Stops the set-up here, so that a null device is not installed.
        ASSERT_NE(m_Device, nullptr);
        SetGfxDevice(m_Device.get());
    }
    void TearDown() override
    {
        // The scene goes first, while its objects can still reach the device; then the engine's
        // pointer is cleared before the device it points to is deleted.
        ScriptedSceneTest::TearDown();
        SetGfxDevice(nullptr);
        m_Device.reset();
    }
    void RegisterScriptedSceneClasses() override { RegisterTextureClasses(); }

    GLApi& Api() { return m_Device->GetApi(); }

    ScopedGraphicsCaps m_Caps;
    std::unique_ptr<GfxDeviceGLES> m_Device;
};

TEST_F(SysFontOnMesa, ANewTextureNeedsAnUpdateAndRightAfterOneNoneUntilASettingChanges)
{
    brisol::Ref<SysFontTexture> texture = brisol::New<SysFontTexture>();
    EXPECT_TRUE(texture->NeedsUpdate());
    texture->set_Text(NewStringFromUTF8("Bilm"));
    texture->Update();
    EXPECT_FALSE(texture->NeedsUpdate());
    // A new string object with the same characters: settings are compared by content, so this is
    // no change.
    texture->set_Text(NewStringFromUTF8("Bilm"));
    EXPECT_FALSE(texture->NeedsUpdate());
    texture->set_IsItalic(true);
    EXPECT_TRUE(texture->NeedsUpdate());
    texture->Destroy();
    EXPECT_FALSE(texture->get_Texture());
    // Never made: nothing to release.
    brisol::New<SysFontTexture>()->Destroy();
}

TEST_F(SysFontOnMesa, TheMeasuredSizesArePowersOfTwoAroundTheTextAndTheGLLayersCacheStaysTrue)
{
    brisol::Ref<SysFontTexture> texture = brisol::New<SysFontTexture>();
    // A hundred wide letters and five line breaks exceed both limits set below, so the measured
    // size is cut to 300 x 40 and the texture rounds up to 512 x 64.
    texture->set_Text(NewStringFromUTF8((std::string(100, 'W') + "\n\n\n\n\n").c_str()));
    texture->set_MaxWidthPixels(300);
    texture->set_MaxHeightPixels(40);
    // The texture exists; the next update only renders into it.
    texture->Update();
    // Any changed setting would do; it makes the next update render again.
    texture->set_IsBold(true);
    // The GL layer's state as a draw left it: two units bound, unit 3 active.
    GLApi& api = Api();
    GLuint other[2] = {api.CreateTexture(2, 0, 1, 4, 4, 1), api.CreateTexture(2, 0, 1, 4, 4, 1)};
    // Bound through the GL layer, so its cache records both units; the rendering below must not
    // leave GL disagreeing with it.
    api.BindTexture(0, other[0], 2);
    api.BindTexture(3, other[1], 2);
    GLint activeBefore = 0;
    api.gl.GetIntegerv(GL_ACTIVE_TEXTURE, &activeBefore);
    texture->Update();

    EXPECT_EQ(texture->get_TextWidthPixels(), 300);
    EXPECT_EQ(texture->get_TextHeightPixels(), 40);
    EXPECT_EQ(texture->get_WidthPixels(), 512);
    EXPECT_EQ(texture->get_HeightPixels(), 64);
    // The record was rendered and removed.
    EXPECT_EQ(SysFont::Native::GetUpdateValue(texture->get_Texture()->GetNativeTextureID(), 1), -1);
    // Native answers -1 when there is no record; the outer function gives 1 for the same id and
    // key.
    EXPECT_EQ(SysFont::GetUpdateValue(texture->get_Texture()->GetNativeTextureID(), 1), 1);

    GLint active = 0, unpack = 0;
    api.gl.GetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, activeBefore);
    // Asks GL for the real binding of each unit and compares it with the layer's cached one. If
    // they differed, a later bind could be skipped as redundant and a draw would use the wrong
    // texture.
    for (int unit : {0, 3})
    {
        GLint bound = 0;
        api.gl.ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        api.gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), api.GetBoundTexture(unit)) << unit;
    }
    // The loop switched units behind the layer's back, so the active one is put back.
    api.gl.ActiveTexture(static_cast<GLenum>(active));
    api.gl.GetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    // GL starts with an alignment of 4; after the update it has to be 1.
    EXPECT_EQ(unpack, 1);
    texture->Destroy();
    api.DeleteTexture(other[0]);
    api.DeleteTexture(other[1]);
}

TEST_F(SysFontOnMesa, TheTextLandsInTheDevicesAlphaTextureAtTheMeasuredSize)
{
    brisol::Ref<SysFontTexture> texture = brisol::New<SysFontTexture>();
    texture->set_Text(NewStringFromUTF8("Bilm"));
    GLApi& api = Api();
    // GL keeps error flags until they are read, so old ones are drained first and the check after
    // Update sees just its own.
    while (api.gl.GetError() != GL_NO_ERROR)
    {
    }
    // The device makes the texture first, at 1 x 1, in the storage it
    // chooses for alpha textures.
    texture->Update();
    EXPECT_EQ(api.gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));

    GLint active = 0, bound = 0, width = 0, height = 0;
    // The queries below call GL directly, past the layer's cache, so the active unit and its
    // binding are saved here and restored afterwards.
    api.gl.GetIntegerv(GL_ACTIVE_TEXTURE, &active);
    api.gl.ActiveTexture(GL_TEXTURE0);
    api.gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    api.gl.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture->get_Texture()->GetNativeTextureID()));
    // Level queries came to OpenGL ES with 3.1, hence the gl31 header.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    api.gl.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    api.gl.ActiveTexture(static_cast<GLenum>(active));
    // Rules out the initial 1 x 1 texture, which would also satisfy a mere comparison of sizes.
    EXPECT_GT(texture->get_WidthPixels(), 1);
    EXPECT_EQ(width, texture->get_WidthPixels());
    EXPECT_EQ(height, texture->get_HeightPixels());
    texture->Destroy();
}

TEST_F(SysFontOnMesa, ASingleLineTextLosesItsLineBreaksAndANullOneRaises)
{
    // Just a key for the queue; no texture stands behind it, because the height is measured when
    // the text is queued.
    const int32_t id = 4242;
    // With the multi-line flag false the breaks are removed, leaving "abc" on one line, as tall as
    // the plain "abc" queued next with the flag on.
    SysFont::QueueTextureUpdate(NewStringFromUTF8("a\nb\r\nc"), nullptr, 0, false, false, 0, false, 2048,
                                2048, id);
    const int32_t singleLineHeight = SysFont::GetUpdateValue(id, sysfont::kTextHeight);
    SysFont::QueueTextureUpdate(NewStringFromUTF8("abc"), nullptr, 0, false, false, 0, true, 2048, 2048, id);
    EXPECT_EQ(SysFont::GetUpdateValue(id, sysfont::kTextHeight), singleLineHeight);
    // Queueing under the same id again replaces the measurements, so this reads the new text's two
    // lines.
    SysFont::QueueTextureUpdate(NewStringFromUTF8("a\nb"), nullptr, 0, false, false, 0, true, 2048, 2048, id);
    EXPECT_EQ(SysFont::GetUpdateValue(id, sysfont::kTextHeight), 2 * singleLineHeight);
    // Removes the record so that nothing stays queued under this id.
    SysFont::Native::DequeueUpdate(id);
    EXPECT_THROW(SysFont::QueueTextureUpdate(nullptr, nullptr, 0, false, false, 0, false, 2048, 2048, id),
                 brisol::ScriptException);
    EXPECT_EQ(SysFont::Native::GetUpdateValue(id, 99), -1);
}
} // namespace
