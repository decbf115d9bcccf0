/*
 * Draws with baked shaders on a real GLES device and checks the pixels that come back. The fixture
 * builds the shader tables and a headless device for each test; a test then bakes and loads a
 * shader, puts it in a material, sets a target, draws one quad over all of it and reads the target
 * back. The device is also installed as the global one, so setup and teardown must keep the order
 * written in the fixture. One test checks a solid colour over a colour and depth pair, the other a
 * pattern that shows misplaced rows and columns.
 */
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/Runtime/GfxDevice/GLES/EndToEnd/BakedShaderLoad.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/PngRoundTrip.h"

#include <cstring>
#include <vector>

namespace
{
// Both variants draw the material's colour over whatever the matrices place.
const char* const kRedUnlit = R"(Shader "Test/RedUnlit" {
Properties { _Color ("Color", Color) = (1, 0, 0, 1) }
SubShader {
  Pass {
    Program "vp" {
      SubProgram "gles " {
        Bind "vertex" Vertex
        "uniform highp mat4 glstate_matrix_mvp;
uniform lowp vec4 _Color;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
void main()
{
    gl_FragColor = _Color;
}
#endif
"
      }
      SubProgram "gles3 " {
        Bind "vertex" Vertex
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform lowp vec4 _Color;
#ifdef VERTEX
in highp vec4 in_POSITION0;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
out lowp vec4 orvex_FragColor;
void main()
{
    orvex_FragColor = _Color;
}
#endif
"
      }
    }
    Program "fp" {
      SubProgram "gles " { "" }
      SubProgram "gles3 " { "" }
    }
  }
}
Fallback Off
})";

// Every pixel a different colour from its neighbours: x, y and their sum in
// the channels, so a row or a column out of place shows.
const char* const kPattern = R"(Shader "Test/Pattern" {
SubShader {
  Pass {
    Cull Off
    Program "vp" {
      SubProgram "gles " {
        Bind "vertex" Vertex
        "uniform highp mat4 glstate_matrix_mvp;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
void main()
{
    highp vec2 p = floor(gl_FragCoord.xy);
    gl_FragColor = vec4(mod(p.x, 8.0) / 7.0, p.y / 31.0, mod(p.x + p.y, 5.0) / 4.0, (p.x + 1.0) / 64.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Bind "vertex" Vertex
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
#ifdef VERTEX
in highp vec4 in_POSITION0;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
out highp vec4 orvex_FragColor;
void main()
{
    highp vec2 p = floor(gl_FragCoord.xy);
    orvex_FragColor = vec4(mod(p.x, 8.0) / 7.0, p.y / 31.0, mod(p.x + p.y, 5.0) / 4.0, (p.x + 1.0) / 64.0);
}
#endif
"
      }
    }
    Program "fp" {
      SubProgram "gles " { "" }
      SubProgram "gles3 " { "" }
    }
  }
}
Fallback Off
})";

// Width and height of the colour and depth surfaces in the red test; a row read back is 64 * 4 =
// 256 bytes.
constexpr int kSize = 64;

// Draws a quad over the whole current target with the material's first pass.
void DrawFullTargetQuad(GfxDevice& device, Material& material)
{
    // With all three matrices set to identity the positions below are already clip coordinates, so
    // corners at -1 and 1 reach the edges of a target of any size.
    const Matrix4x4f identity;
    device.SetProjectionMatrix(identity.GetPtr());
    device.SetViewMatrix(identity.GetPtr());
    device.SetWorldMatrix(identity.GetPtr());
    // SetPass selects the programs and returns the channel bindings that the draw call below has
    // to be given.
    const BindingSlotSet* channels = material.SetPass(0, GetGlobalShaderState(), 0);
    ASSERT_NE(channels, nullptr);
    // Clockwise triangles: front-facing for the engine.
    const float positions[4][3] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // Both triangles share the diagonal from corner 0 to corner 2, so together they cover the
    // square without a gap or an overlap.
    const uint16_t indices[6] = {0, 2, 1, 0, 3, 2};
    GfxBuffer* vertices = device.CreateVertexBuffer();
    GfxBuffer* elements = device.CreateIndexBuffer();
    device.UpdateBuffer(vertices, 0, 0, sizeof(positions), positions, 0);
    device.UpdateBuffer(elements, 0, 0, sizeof(indices), indices, 0);
    VertexChannelLayout layout{};
    layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
    // The stride is one position, 3 floats or 12 bytes, which matches the 3 components given in
    // the layout.
    const VertexStreamSource stream{vertices, sizeof(positions[0])};
    // The 6 and the 4 must follow the sizes of the index and position arrays above.
    const DrawBuffersRange range{kPrimitiveTriangles, 0, 6, 0, 0, 4, 1};
    device.DrawBuffers(elements, &stream, 1, &range, 1, device.GetVertexDeclaration(layout), *channels);
    device.DeleteBuffer(vertices);
    device.DeleteBuffer(elements);
}

// Gives each test a fresh device together with the keyword, tag and object tables that shaders
// need. The parameter is the API level: 1 runs on OpenGL ES 2, 2 on OpenGL ES 3.
class RedMaterialOnMesa : public ObjectTablesFixture, public ::testing::WithParamInterface<int>
{
protected:
    void RegisterTestClasses() override
    {
        RegisterShaderClasses();
        RegisterTextureClasses();
    }

    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        ShaderKeywords::Create();
        InitializeShaderTags();
        // Headless mode and the rendering API are chosen before the device is created, and the API
        // must agree with the renderer passed to CreateGfxDeviceGLES.
        gles::SetHeadless(true);
        const bool es2 = GetParam() == 1;
        SetShellRenderingAPI(es2 ? kOrvexRenderingAPIOpenGLES2 : kOrvexRenderingAPIOpenGLES3);
        m_Device.reset(
            static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(es2 ? kGfxRendererOpenGLES20 : kGfxRendererOpenGLES3x)));
        ASSERT_NE(m_Device, nullptr);
        SetGfxDevice(m_Device.get());
    }

    void TearDown() override
    {
        // Pending shader changes are worked off first, while the objects, the keywords and the
        // device all still exist. The objects go next, then the global shader tables, and the
        // device last.
        Shader::ProcessPendingShaderChanges();
        ObjectTablesFixture::TearDown();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
        // The global pointer is cleared before the device is destroyed, so it does not point at a
        // freed object.
        SetGfxDevice(nullptr);
        m_Device.reset();
    }

    // The source baked as the bundle builder bakes it and loaded back.
    Shader* LoadBakedShader(const std::string& source)
    {
        Shader* shader = Make<Shader>();
        // Null tells the test that baking or loading failed; the reason has already been reported
        // by ReadBakedShader.
        return ReadBakedShader("red.shader", source, *shader) ? shader : nullptr;
    }

    // Owns the device; SetGfxDevice is given only the raw pointer.
    std::unique_ptr<GfxDeviceGLES> m_Device;
};

// The shader's _Color is never set on the material, so the red expected here is the default (1, 0,
// 0, 1) from the Properties block, carried through baking and loading.
TEST_P(RedMaterialOnMesa, DrawnOverAColourAndDepthPairReadsBackRedEverywhere)
{
    Shader* shader = LoadBakedShader(kRedUnlit);
    ASSERT_NE(shader, nullptr);
    ASSERT_TRUE(shader->IsSupported());
    Material* material = Make<Material>();
    material->SetShader(shader);

    GfxDevice& device = *m_Device;
    RenderSurfaceBase* color =
        device.CreateRenderColorSurface(device.CreateTextureID(), kSize, kSize, 1, 1, 2, 0, 0);
    RenderSurfaceBase* depth = device.CreateRenderDepthSurface(0, kSize, kSize, 1, 2, 2, 0);
    device.SetRenderTargets(MakeRenderTargetSetup(1, &color, depth, 0, -1, 0));
    const int viewport[4] = {0, 0, kSize, kSize};
    device.SetViewport(viewport);
    const float black[4] = {0, 0, 0, 0};
    // Colour, depth and stencil are all cleared. The colour becomes transparent black, so a pixel
    // the quad misses differs from red and is counted below.
    device.Clear(1 | 2 | 4, black, 1.0f, 0);

    DrawFullTargetQuad(device, *material);

    // The buffer starts at 0x55, which is neither 255 nor 0, so a readback that succeeds without
    // writing would count all 64 * 64 = 4096 pixels as wrong.
    std::vector<uint8_t> pixels(kSize * kSize * 4, 0x55);
    ImageReference image(kSize, kSize, kSize * 4, kTexFormatRGBA32, pixels.data());
    ASSERT_TRUE(device.ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
    int wrong = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        wrong += pixels[i] != 255 || pixels[i + 1] != 0 || pixels[i + 2] != 0 || pixels[i + 3] != 255;
    EXPECT_EQ(wrong, 0) << "first pixel " << int(pixels[0]) << "," << int(pixels[1]) << "," << int(pixels[2])
                        << "," << int(pixels[3]);

    // The back buffer becomes the target again before the two surfaces are destroyed, so neither
    // is destroyed while it is active.
    RenderSurfaceBase* backBuffer = device.GetBackBufferColorSurface();
    device.SetRenderTargets(MakeRenderTargetSetup(1, &backBuffer, device.GetBackBufferDepthSurface(), 0, -1, 0));
    device.DestroyRenderSurface(color);
    device.DestroyRenderSurface(depth);
}

// A render texture the device drew, read back (rows bottom-up), written as
// PNG (top row first) and loaded into a texture (rows bottom-up again): not
// one pixel changes on the way.
TEST_P(RedMaterialOnMesa, ARenderTextureItDrewKeepsEveryPixelThroughAPngRoundTrip)
{
    Shader* shader = LoadBakedShader(kPattern);
    ASSERT_NE(shader, nullptr);
    ASSERT_TRUE(shader->IsSupported());
    Material* material = Make<Material>();
    material->SetShader(shader);
    // The width and the height differ, so swapping them anywhere on the way would show.
    constexpr int kWidth = 37, kHeight = 23;
    RenderTexture* target = Make<RenderTexture>();
    target->SetWidth(kWidth);
    target->SetHeight(kHeight);
    target->SetDepthFormat(0);
    ASSERT_TRUE(RenderTexture::SetActive(target, 0, -1, 0));
    DrawFullTargetQuad(*m_Device, *material);

    Image readBack(kWidth, kHeight, kTexFormatRGBA32);
    ASSERT_TRUE(m_Device->ReadbackImage(readBack, 0, 0, kWidth, kHeight, 0, 0));
    // If the first and last rows were equal, an image turned upside down could pass unnoticed.
    // Green is 0 in row 0 and about 181 in row 22, so they differ.
    ASSERT_NE(memcmp(readBack.GetRowPtr(0), readBack.GetRowPtr(kHeight - 1), kWidth * 4), 0)
        << "the pattern tells the rows apart";
    EXPECT_EQ(PixelsChangedByPngRoundTrip(readBack, *Make<Texture2D>()), 0);
    // The drawn pattern itself: pixel (x, y) as the shader computed it.
    const uint8_t* corner = readBack.GetRowPtr(kHeight - 1) + 3 * 4;
    // Red is 3 / 7 of 255, about 109.3, and green is 22 / 31 of 255, about 181. The integer
    // divisions truncate to 109 and 180, and the tolerance of 1 takes up that difference and the
    // rounding of the target.
    EXPECT_NEAR(corner[0], 3 * 255 / 7, 1);
    EXPECT_NEAR(corner[1], 22 * 255 / 31, 1);
    // The render texture stops being the active target before the fixture tears the objects down.
    RenderTexture::SetActive(nullptr, 0, -1, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, RedMaterialOnMesa, ::testing::Values(1, 2), LevelName);
} // namespace
