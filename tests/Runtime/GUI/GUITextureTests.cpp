/*
 * Checks GUI textures from the element's transform down to the vertex bytes that reach the device.
 * An element turns its position, scale and pixel inset into a screen rectangle, and the layer's
 * render draws that as a grid of nine parts through the built-in GUI shader, which the fixture
 * supplies as source text. The immediate drawing call and the grid writer are also tested on their
 * own. In the recorded vertices x is at byte 0, y at 4, the colour at 12, u at 16 and v at 20,
 * with 24 bytes to a vertex.
 */
#include "Runtime/GUI/DrawGUITexture.h"
#include "Runtime/GUI/GUITexture.h"
#include "Runtime/GUI/GUITextureGeometry.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Runtime/GUI/GUIFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
// Gives a shader source its vertex and fragment programs. The code word becomes part of both
// texts, which keeps the error shader's programs apart from the GUI shader's.
std::string Programs(const std::string& code)
{
    return "Program \"vp\" { SubProgram \"gles3 \" { \"" + code +
           "-vp\" } } Program \"fp\" { SubProgram \"gles3 \" { \"" + code + "-fp\" } } ";
}

// GUI textures over the built-in GUI texture shader (one pass) on the camera
// of the fixture.
class GUITextureTest : public GUIFixture
{
protected:
    void SetUp() override
    {
        GUIFixture::SetUp();
        // Keywords and tags are created before the first shader source is handed over.
        ShaderKeywords::Create();
        InitializeShaderTags();
        GetGraphicsCaps().hasRenderTextures = true;
        InstallShader("Internal-ErrorShader.shader",
                      "Shader \"Hidden/Error\" { SubShader { Pass { " + Programs("error") + "} } }");
        GetBuiltinResourceManager().SetAllowLoadingAll(true);
        // Fetched as soon as its resource is registered, before the GUI shader is installed.
        Shader::GetErrorShader();
        InstallShader("Internal-GUITexture.shader", "Shader \"Hidden/Internal-GUITexture\" { Properties { "
                                                    "_MainTex (\"Texture\", 2D) = \"white\" {} } "
                                                    "SubShader { Pass { " +
                                                        Programs("gui") + "} } }");
    }
    void TearDown() override
    {
        // Pending shader changes and the loaded resources are dealt with while the device and the
        // objects still exist. The global shader tables go last, after the base has torn down the
        // scene.
        Shader::ProcessPendingShaderChanges();
        Shader::UnloadDefaultShader();
        GetBuiltinResourceManager().UnloadAll();
        GUIFixture::TearDown();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
    }

    void InstallShader(const char* resourceName, const std::string& source)
    {
        Shader& shader = Produce<Shader>();
        shader.SetScriptText(source);
        // The resource is registered by instance id, so the shader object itself must stay alive
        // while the name is in use.
        GetBuiltinResourceManager().RegisterResource(ClassID::Shader, resourceName, shader.GetInstanceID());
    }

    Texture2D& MakeTexture(int width, int height)
    {
        Texture2D& texture = Produce<Texture2D>();
        texture.InitTexture(width, height, kTexFormatRGBA32, 0, 1, 1);
        return texture;
    }

    GUITexture& MakeGUITexture(const Vector3f& position, const Vector3f& scale)
    {
        GameObject& gameObject = MakeObject("gui texture", Listener::kNone);
        // Position and scale are fractions of the camera's rectangle: 0.5 is its middle and a
        // scale of 1 fills it.
        gameObject.GetTransform().SetPosition(position);
        gameObject.GetTransform().SetLocalScale(scale);
        auto& element = *static_cast<GUITexture*>(AddComponent(gameObject, ClassID::GUITexture));
        element.Reset();
        return element;
    }

    static Vector2f MainTexScale(const GUITexture& element)
    {
        // Reads the scale the element has stored for its main texture. The first two parts of the
        // _ST vector are the scale; the other two, the offset, are left out.
        const ShaderPropertySheet* sheet = element.GetPropertySheet();
        const int index =
            sheet->FindPropertyIndex(FastPropertyName("_MainTex_ST"), ShaderPropertySheet::kVector);
        EXPECT_GE(index, 0);
        const ShaderPropertySheet::Vector st = sheet->GetVectorAt(index);
        return Vector2f(st[0], st[1]);
    }
};

TEST_F(GUITextureTest, AZeroScaleWithAnInsetIsAnImageOfTheInsetSizeCentredInTheCamera)
{
    Camera& camera = MakeCamera();
    GUITexture& element = MakeGUITexture(Vector3f(0.5f, 0.5f, 0.0f), Vector3f(0, 0, 1));
    // The inset is added in pixels to the position. With no scale, x is 0.5 * 800 - 32 = 368 and y
    // is 0.5 * 600 - 32 = 268, and the size is the inset's own.
    element.SetPixelInset(Rectf{-32, -32, 64, 64});
    element.SetTexture(&MakeTexture(16, 16));
    const Rectf r = element.GetScreenRect(camera.GetPixelRect());
    EXPECT_EQ(r.x, 368.0f);
    EXPECT_EQ(r.y, 268.0f);
    EXPECT_EQ(r.width, 64.0f);
    EXPECT_EQ(r.height, 64.0f);

    layer->Render(camera);
    ASSERT_EQ(device.draws.size(), 1u);
    const RecordedDraw& draw = device.draws[0];
    // Four by four vertices make nine quads, and two triangles for each give 9 * 6 = 54 indices.
    // Vertex 15 is the corner opposite vertex 0: 368 + 64 = 432 and 268 + 64 = 332.
    ASSERT_EQ(draw.VertexCount(), 16);
    EXPECT_EQ(draw.indices.size(), 54u);
    EXPECT_EQ(draw.FloatAt(0, 0), 368.0f);
    EXPECT_EQ(draw.FloatAt(0, 4), 268.0f);
    EXPECT_EQ(draw.FloatAt(15, 0), 432.0f);
    EXPECT_EQ(draw.FloatAt(15, 4), 332.0f);
    EXPECT_EQ(draw.FloatAt(15, 16), 1.0f);
    // The reset colour (0.5, 0.5, 0.5, 0.5) in every vertex.
    for (int vertex = 0; vertex < 16; ++vertex)
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_EQ(draw.vertices[vertex * 24 + 12 + channel], 128) << vertex;
}

TEST_F(GUITextureTest, ColourChannelsBecomeBytesWithNaNAndNegativesAtZero)
{
    // A value is clamped to 0..1, scaled by 255 and rounded to the nearest: 0.5 gives 127.5, so
    // 128. The last two rows lie on either side of the first rounding step.
    const struct
    {
        float value;
        uint8_t byte;
    } cases[] = {{0.5f, 128},
                 {1.5f, 255},
                 {-0.2f, 0},
                 {0.0f, 0},
                 {1.0f, 255},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), 255},
                 {0.499f / 255.0f, 0},
                 {0.501f / 255.0f, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(GUIColorChannelToByte(c.value), c.byte) << c.value;
}

TEST_F(GUITextureTest, ATexturePaddedToAPowerOfTwoSamplesOnlyItsImage)
{
    MakeCamera();
    // Without support for other sizes the texture is padded, 100 to 128 and 60 to 64. The scale
    // then keeps sampling inside the image, at 0.78125 and 0.9375.
    GetGraphicsCaps().npotSupport = 0;
    Texture2D& padded = MakeTexture(100, 60);
    ASSERT_EQ(padded.GetGLWidth(), 128);
    ASSERT_EQ(padded.GetGLHeight(), 64);
    GUITexture& element = MakeGUITexture(Vector3f(0.5f, 0.5f, 0.0f), Vector3f(1, 1, 1));
    element.SetTexture(&padded);
    EXPECT_EQ(MainTexScale(element).x, 100.0f / 128.0f);
    EXPECT_EQ(MainTexScale(element).y, 60.0f / 64.0f);

    GetGraphicsCaps().npotSupport = 2;
    // The scale is read again after the texture has been set under the new caps; with nothing
    // padded it is 1.
    element.SetTexture(&padded);
    EXPECT_EQ(MainTexScale(element).x, 1.0f);
}

TEST_F(GUITextureTest, WithoutATextureNothingIsDrawnAndBordersWiderThanTheImageStillDraw)
{
    Camera& camera = MakeCamera();
    GUITexture& element = MakeGUITexture(Vector3f(0.5f, 0.5f, 0.0f), Vector3f(0, 0, 1));
    element.SetPixelInset(Rectf{-10, -10, 20, 20});
    // Also brings the element into the set, so the empty result is down to the missing texture.
    layer->Render(camera);
    EXPECT_TRUE(device.draws.empty());

    element.SetTexture(&MakeTexture(8, 8));
    // The image is 20 pixels wide, from 390 to 410, so two borders of 15 cannot both fit. They are
    // not cut down to size.
    element.SetBorders(15, 15, 15, 15);
    layer->Render(camera);
    ASSERT_EQ(device.draws.size(), 1u);
    // The inner columns cross: x0 + left lies right of x1 - right.
    EXPECT_EQ(device.draws[0].FloatAt(1, 0), 390.0f + 15.0f);
    EXPECT_EQ(device.draws[0].FloatAt(2, 0), 410.0f - 15.0f);
}

TEST_F(GUITextureTest, NotANumberOrHugeInsetsAndBordersDrawTheGridAsComputed)
{
    Camera& camera = MakeCamera();
    GUITexture& element = MakeGUITexture(Vector3f(0.5f, 0.5f, 0.0f), Vector3f(0, 0, 1));
    element.SetTexture(&MakeTexture(4, 4));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The aim is that such values neither crash nor suppress the draw. The positions are not
    // compared, only the colour bytes.
    element.SetPixelInset(Rectf{nan, -1e30f, std::numeric_limits<float>::infinity(), 1e30f});
    // These are the limits of a 32-bit integer, so adding or negating them as integers would
    // overflow.
    element.SetBorders(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -7, 7);
    element.SetColor(ColorRGBAf(nan, -nan, 2.0f, 0.25f));
    layer->Render(camera);
    ASSERT_EQ(device.draws.size(), 1u);
    // Red is NaN and becomes 0, blue is 2 and is held at 255, and alpha is 0.25 * 255 = 63.75,
    // rounded to 64.
    EXPECT_EQ(device.draws[0].vertices[12], 0);
    EXPECT_EQ(device.draws[0].vertices[14], 255);
    EXPECT_EQ(device.draws[0].vertices[15], 64);
}

TEST_F(GUITextureTest, TheImmediateModePrimitiveDrawsAQuadOrANineSliceGridWithYGrowingDown)
{
    LogCapture log;
    DrawGUITexture(Rectf{0, 0, 8, 8}, nullptr, ColorRGBA32(255, 255, 255, 255), nullptr);
    EXPECT_THAT(log.TakeMessages(),
                ::testing::Contains(::testing::HasSubstr("DrawGUITexture: texture is null")));
    EXPECT_TRUE(device.draws.empty());

    Texture2D& texture = MakeTexture(16, 16);
    // Edges are snapped to whole pixels: left 10.4 to 10, top 20.6 to 21, and bottom 20.6 + 40 =
    // 60.6 to 61. The source covers u from 0.25 to 0.75 and v from 0.5 to 0.75.
    DrawGUITexture(Rectf{10.4f, 20.6f, 30.0f, 40.0f}, &texture, Rectf{0.25f, 0.5f, 0.5f, 0.25f},
                   ColorRGBA32(1, 2, 3, 4), nullptr);
    ASSERT_EQ(device.draws.size(), 1u);
    const RecordedDraw& quad = device.draws[0];
    ASSERT_EQ(quad.VertexCount(), 4);
    // Vertex 0: left, bottom (the larger y), at the source's origin.
    EXPECT_EQ(quad.FloatAt(0, 0), 10.0f);
    EXPECT_EQ(quad.FloatAt(0, 4), 61.0f);
    EXPECT_EQ(quad.FloatAt(0, 16), 0.25f);
    EXPECT_EQ(quad.FloatAt(3, 4), 21.0f);
    EXPECT_EQ(quad.FloatAt(3, 20), 0.75f);
    EXPECT_EQ(quad.vertices[12], 1);

    // The four numbers after the source are the borders: left, right, top and bottom. Vertex 5 is
    // the inner corner at the lower left, so x is 0 + 4 and y is 32 - 2 = 30. Its u is 4 of the
    // texture's 16 texels, 0.25.
    DrawGUITexture(Rectf{0, 0, 32, 32}, &texture, Rectf{0, 0, 1, 1}, 4, 4, 2, 2, ColorRGBA32(9, 9, 9, 9),
                   nullptr);
    ASSERT_EQ(device.draws.size(), 2u);
    ASSERT_EQ(device.draws[1].VertexCount(), 16);
    EXPECT_EQ(device.draws[1].FloatAt(5, 0), 4.0f);
    EXPECT_EQ(device.draws[1].FloatAt(5, 4), 30.0f);
    EXPECT_EQ(device.draws[1].FloatAt(5, 16), 0.25f);
}

TEST_F(GUITextureTest, SnappingRoundsHalfPixelsUp)
{
    NineSliceGrid grid;
    // The far edge is snapped as a sum, 10.5 + 20 = 30.5 to 31. Rounding halves to even would give
    // 10 and 30 instead. A height of 0 puts the first and last rows on the same y.
    grid.rect = Rectf{10.5f, 3.49f, 20.0f, 0.0f};
    GUIVertex vertices[16];
    uint16_t indices[54];
    WriteNineSliceGeometry(grid, vertices, indices);
    EXPECT_EQ(vertices[0].x, 11.0f);
    EXPECT_EQ(vertices[3].x, 31.0f);
    EXPECT_EQ(vertices[0].y, 3.0f);
    EXPECT_EQ(vertices[15].y, 3.0f);
    // The first quad joins vertices 0 and 1 of the first row to 4 and 5 of the next, as two
    // triangles sharing the edge from 1 to 4.
    EXPECT_THAT(std::vector<uint16_t>(indices, indices + 6), ::testing::ElementsAre(0, 4, 1, 1, 4, 5));
    EXPECT_EQ(indices[53], 15);
}
} // namespace
