/*
 * Exercises grab passes against a recording device and a fake camera and texture pool. The fixture
 * installs callbacks that report the camera, create temporaries and record releases; applying a
 * pass then leads to a request, a grab on the device and a texture bound in the global property
 * sheet. Tests compare these three traces to tell a fresh grab from a reuse or a refusal.
 * Callbacks reach the running test through a static pointer, so setup and teardown order matters.
 */
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/GrabPass.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Textures/RenderTexture.h"
#include "tests/Runtime/Textures/TextureTestDevice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Shaderform;

namespace
{
// A camera that may be rendering and a pool that hands out new textures
// (or none when told to), keeping what it was asked.
class GrabPassTest : public TextureTest
{
protected:
    // Field order must match the brace list in the getTemporary callback, which fills this struct
    // by position.
    struct Request
    {
        int width, height, depthFormat, colorFormat;
        uint32_t flags;
        int readWrite, antiAliasing;
    };

    void SetUp() override
    {
        TextureTest::SetUp();
        caps->hasRenderTextures = true;
        caps->maxRenderTextureSize = 2048;
        caps->npotRenderTextureSupport = 2;
        caps->supportsRenderTextureFormat[kRTFormatARGB32] = true;
        backBuffer.colorSurface = 1;
        backBuffer.width = 320;
        backBuffer.height = 200;
        device.SetBackBufferColorDepthSurface(&backBuffer, &backBufferDepth);
        // The callbacks capture nothing and go through s_Test, so it has to be set before any of
        // them can be called.
        s_Test = this;
        GrabPassCameraServices services;
        // Returning false leaves the output untouched and stands for "no camera is rendering".
        services.describeCurrentCamera = [](GrabPassCamera& out)
        {
            if (!s_Test->camera)
                return false;
            out = *s_Test->camera;
            return true;
        };
        services.getTemporary = [](int w, int h, int depth, int color, uint32_t flags, int rw, int aa) {
            return s_Test->GetTemporary({w, h, depth, color, flags, rw, aa});
        };
        services.releaseTemporary = [](RenderTexture* texture) { s_Test->released.push_back(texture); };
        SetGrabPassCameraServices(services);
        // Passes publish their texture in this sheet, and Bound looks it up there.
        global.properties = &globalSheet;
    }
    void TearDown() override
    {
        // Grab state outlives a single test, so it is dropped first. The callbacks are then
        // removed before s_Test becomes null, since a later call through them would dereference
        // it.
        ForgetGrabPassTextures();
        SetGrabPassCameraServices({});
        s_Test = nullptr;
        unnamedPass->Release();
        namedPass->Release();
        TextureTest::TearDown();
    }

    RenderTexture* GetTemporary(const Request& request)
    {
        // Recorded before the pool is checked, so a refused request still counts: two refused
        // passes give two requests and no grab.
        requests.push_back(request);
        if (poolIsEmpty)
            return nullptr;
        RenderTexture* texture = Make<RenderTexture>();
        texture->SetWidth(request.width);
        texture->SetHeight(request.height);
        texture->SetFilterMode(0); // binding must make it bilinear
        return texture;
    }

    // Returns 0 both when the property was never set and when it holds no texture, so a 0 result
    // means nothing usable is bound under that name.
    TextureID Bound(const char* name)
    {
        const int offset =
            globalSheet.FindPropertyOffset(FastPropertyName(name), ShaderPropertySheet::kTexture);
        return offset < 0 ? 0 : globalSheet.GetTextureValue(offset).texture.textureID;
    }
    int Grabs() const { return device.CountCalls("GrabIntoRenderTexture"); }

    static GrabPassTest* s_Test;
    RenderSurfaceBase backBuffer{};
    RenderSurfaceBase backBufferDepth{};
    // The fractional size shows the rounding: 99.6 by 50.4 has to become a request for 100 by 50.
    std::optional<GrabPassCamera> camera = GrabPassCamera{99.6f, 50.4f, {0, 0, 100, 50}, false};
    bool poolIsEmpty = false;
    std::vector<Request> requests;
    // Holds pointers for comparison only; a released texture is not destroyed, so its address can
    // still be checked afterwards.
    std::vector<RenderTexture*> released;
    ShaderPropertySheet globalSheet{kMemShader};
    GlobalShaderState global;
    Pass* unnamedPass = NewShaderObject<Pass>(Pass::kGrab);
    // Setting a texture name is the sole difference from unnamedPass, whose result appears under
    // "_GrabTexture".
    Pass* namedPass = []
    {
        Pass* pass = NewShaderObject<Pass>(Pass::kGrab);
        pass->grabTextureName = FastPropertyName("_GPBackground").index;
        return pass;
    }();
};
GrabPassTest* GrabPassTest::s_Test = nullptr;

TEST_F(GrabPassTest, AnUnnamedGrabPassGrabsEveryTimeIntoAFreshTemporary)
{
    EXPECT_EQ(unnamedPass->ApplyPass(0, nullptr, global, nullptr), nullptr);
    ASSERT_EQ(requests.size(), 1u);
    const Request& request = requests[0];
    EXPECT_EQ(request.width, 100) << "the pixel rectangle's size, rounded";
    EXPECT_EQ(request.height, 50);
    EXPECT_EQ(request.depthFormat, 2);
    EXPECT_EQ(request.colorFormat, 7) << "the device's default format without HDR";
    EXPECT_EQ(request.flags, 0u);
    EXPECT_EQ(request.readWrite, 0);
    EXPECT_EQ(request.antiAliasing, 1);
    EXPECT_EQ(Grabs(), 1);
    // With no active render texture the size had to come from the camera; the next test covers the
    // other case.
    ASSERT_EQ(RenderTexture::GetActive(0), nullptr);

    const TextureID first = Bound("_GrabTexture");
    ASSERT_NE(first, 0);
    RenderTexture* texture = static_cast<RenderTexture*>(Texture::FindTextureByID(first));
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->GetName(), "GrabPass Temp");
    EXPECT_EQ(texture->GetSettings().m_FilterMode, 1);
    EXPECT_TRUE(released.empty());

    // The camera is read again on each grab, so a change between two passes shows up in the second
    // request.
    camera->hdr = true;
    unnamedPass->ApplyPass(0, nullptr, global, nullptr);
    EXPECT_EQ(Grabs(), 2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].colorFormat, 9) << "the default HDR format for an HDR camera";
    ASSERT_EQ(released.size(), 1u) << "the previous temporary goes back first";
    EXPECT_EQ(released[0], texture);
    // The pool creates a new texture per request, so a different ID shows that the second grab was
    // bound and the first binding did not linger.
    EXPECT_NE(Bound("_GrabTexture"), first);
}

TEST_F(GrabPassTest, AnActiveRenderTextureGivesTheTemporarysSize)
{
    // 64 by 32 differs from the camera's 100 by 50, so the request reveals which source was used.
    RenderTexture* target = Make<RenderTexture>();
    target->SetWidth(64);
    target->SetHeight(32);
    ASSERT_TRUE(RenderTexture::SetActive(target, 0, -1, 0));
    unnamedPass->ApplyPass(0, nullptr, global, nullptr);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].width, 64);
    EXPECT_EQ(requests[0].height, 32);
    // The active target is shared state, so it is cleared before the fixture tears down and the
    // texture goes away.
    RenderTexture::SetActive(nullptr, 0, -1, 0);
}

TEST_F(GrabPassTest, ANamedGrabPassGrabsOncePerCameraRender)
{
    // The first pass requests, grabs and binds; the second finds the name already listed and binds
    // the same texture without a request.
    namedPass->ApplyPass(0, nullptr, global, nullptr);
    const TextureID first = Bound("_GPBackground");
    namedPass->ApplyPass(0, nullptr, global, nullptr);
    EXPECT_EQ(Grabs(), 1) << "the second pass of that name reuses the first grab";
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(Bound("_GPBackground"), first);
    EXPECT_EQ(Bound("_GrabTexture"), 0) << "a named grab publishes only its own name";

    // Marks the end of a camera render: the named temporary goes back to the pool and the name is
    // free to be grabbed again.
    ReleaseGrabPassTextures();
    ASSERT_EQ(released.size(), 1u);
    namedPass->ApplyPass(0, nullptr, global, nullptr);
    EXPECT_EQ(Grabs(), 2) << "a new camera render grabs again";
}

TEST_F(GrabPassTest, WithoutACameraOrATemporaryNothingIsGrabbedOrBound)
{
    // Without a camera, passes stop before asking the pool, so there are no requests at all. With
    // a camera and an empty pool, each pass asks once and then gives up.
    camera.reset();
    unnamedPass->ApplyPass(0, nullptr, global, nullptr);
    namedPass->ApplyPass(0, nullptr, global, nullptr);
    EXPECT_TRUE(requests.empty());

    camera = GrabPassCamera{32.0f, 32.0f, {0, 0, 32, 32}, false};
    poolIsEmpty = true;
    unnamedPass->ApplyPass(0, nullptr, global, nullptr);
    namedPass->ApplyPass(0, nullptr, global, nullptr);
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(Grabs(), 0);
    EXPECT_EQ(Bound("_GrabTexture"), 0);
    EXPECT_EQ(Bound("_GPBackground"), 0);

    // The name is listed without a texture: the next pass of that name gets
    // a temporary and grabs into it, rather than binding an empty texture.
    poolIsEmpty = false;
    namedPass->ApplyPass(0, nullptr, global, nullptr);
    EXPECT_EQ(Grabs(), 1);
    EXPECT_NE(Bound("_GPBackground"), 0);
    ReleaseGrabPassTextures();
    // The unnamed pass was refused and not applied again, so the single release belongs to the
    // named one.
    EXPECT_EQ(released.size(), 1u) << "one temporary was handed out, one goes back";
}

TEST_F(GrabPassTest, ATemporaryDestroyedBehindTheGrabIsNeitherBoundNorGivenBack)
{
    namedPass->ApplyPass(0, nullptr, global, nullptr);
    unnamedPass->ApplyPass(0, nullptr, global, nullptr);
    ASSERT_EQ(requests.size(), 2u);
    const TextureID named = Bound("_GPBackground");
    // Destroying the textures directly leaves the grab code holding references to objects that no
    // longer exist, without any release through the pool.
    DestroyObjectByInstanceID(Texture::FindTextureByID(named)->GetInstanceID());
    DestroyObjectByInstanceID(Texture::FindTextureByID(Bound("_GrabTexture"))->GetInstanceID());

    namedPass->ApplyPass(0, nullptr, global, nullptr);
    // Two grabs came from the first pair of passes; the third shows that a listed name is reused
    // only while its texture is alive.
    EXPECT_EQ(Grabs(), 3) << "the destroyed grab is replaced by a new one";
    EXPECT_NE(Bound("_GPBackground"), named);
    // Cleared so that the count covers this release alone. The new named temporary is returned,
    // while the destroyed unnamed one is skipped.
    released.clear();
    ReleaseGrabPassTextures();
    EXPECT_EQ(released.size(), 1u) << "only the living temporary goes back";
}
} // namespace
