#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedObjectRead.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Textures/ImageReference.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tools/orvex-shader/BakedShaderFile.h"
#include "tools/orvex-shader/ShaderBake.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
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

constexpr int kSize = 64;

class RedMaterialOnMesa : public ObjectTablesFixture, public ::testing::WithParamInterface<int>
{
protected:
    void RegisterTestClasses() override { RegisterShaderClasses(); }

    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        ShaderKeywords::Create();
        InitializeShaderTags();
        gles::SetHeadless(true);
        const bool es2 = GetParam() == 1;
        SetOrvexSelectedRenderingAPI(es2 ? kOrvexRenderingAPIOpenGLES2 : kOrvexRenderingAPIOpenGLES3);
        m_Device.reset(
            static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(es2 ? kGfxRendererOpenGLES20 : kGfxRendererOpenGLES3x)));
        ASSERT_NE(m_Device, nullptr);
        SetGfxDevice(m_Device.get());
    }

    void TearDown() override
    {
        Shader::ProcessPendingShaderChanges();
        ObjectTablesFixture::TearDown();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
        SetGfxDevice(nullptr);
        m_Device.reset();
    }

    // The source baked as the bundle builder bakes it, written to a
    // serialized file and loaded back.
    Shader* LoadBakedShader(const std::string& source)
    {
        std::ostringstream messages;
        BakedShader baked;
        if (!BakeShaderSource("red.shader", source, baked, messages))
        {
            ADD_FAILURE() << messages.str();
            return nullptr;
        }
        char path[] = "/tmp/orvex-red-material-XXXXXX";
        close(mkstemp(path));
        const bool written = WriteBakedShaderFile(baked, path, messages);
        std::ifstream file(path, std::ios::binary);
        const std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        unlink(path);
        if (!written)
        {
            ADD_FAILURE() << messages.str();
            return nullptr;
        }
        dynamic_array<uint8_t> bytes;
        for (char byte : contents)
            bytes.push_back(static_cast<uint8_t>(byte));
        SerializedFile* serialized = SerializedFile::Create();
        if (serialized->OpenFromReader(std::make_unique<MemoryCacheReader>(bytes), "red", 0, 0, -1) !=
            kSerializedFileOpenSuccess)
        {
            serialized->Release();
            ADD_FAILURE() << "the baked file does not open";
            return nullptr;
        }
        Shader* shader = Make<Shader>();
        bool safeRead = false;
        ReadObjectData(*serialized, 1, false, safeRead, *shader);
        serialized->Release();
        shader->AwakeFromLoad(kDidLoadFromDisk);
        return shader;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
};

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
    device.Clear(1 | 2 | 4, black, 1.0f, 0);

    const Matrix4x4f identity;
    device.SetProjectionMatrix(identity.GetPtr());
    device.SetViewMatrix(identity.GetPtr());
    device.SetWorldMatrix(identity.GetPtr());
    const BindingSlotSet* channels = material->SetPass(0, GetGlobalShaderState(), 0);
    ASSERT_NE(channels, nullptr);

    // A quad over the whole target, its triangles clockwise (front-facing
    // for the engine; the pass culls back faces).
    const float positions[4][3] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const uint16_t indices[6] = {0, 2, 1, 0, 3, 2};
    GfxBuffer* vertices = device.CreateVertexBuffer();
    GfxBuffer* elements = device.CreateIndexBuffer();
    device.UpdateBuffer(vertices, 0, 0, sizeof(positions), positions, 0);
    device.UpdateBuffer(elements, 0, 0, sizeof(indices), indices, 0);
    VertexChannelLayout layout{};
    layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
    const VertexStreamSource stream{vertices, sizeof(positions[0])};
    const DrawBuffersRange range{kPrimitiveTriangles, 0, 6, 0, 0, 4, 1};
    device.DrawBuffers(elements, &stream, 1, &range, 1, device.GetVertexDeclaration(layout), *channels);

    std::vector<uint8_t> pixels(kSize * kSize * 4, 0x55);
    ImageReference image(kSize, kSize, kSize * 4, kTexFormatRGBA32, pixels.data());
    ASSERT_TRUE(device.ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
    int wrong = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        wrong += pixels[i] != 255 || pixels[i + 1] != 0 || pixels[i + 2] != 0 || pixels[i + 3] != 255;
    EXPECT_EQ(wrong, 0) << "first pixel " << int(pixels[0]) << "," << int(pixels[1]) << "," << int(pixels[2])
                        << "," << int(pixels[3]);

    device.DeleteBuffer(vertices);
    device.DeleteBuffer(elements);
    RenderSurfaceBase* backBuffer = device.GetBackBufferColorSurface();
    device.SetRenderTargets(MakeRenderTargetSetup(1, &backBuffer, device.GetBackBufferDepthSurface(), 0, -1, 0));
    device.DestroyRenderSurface(color);
    device.DestroyRenderSurface(depth);
}

INSTANTIATE_TEST_SUITE_P(Levels, RedMaterialOnMesa, ::testing::Values(1, 2), LevelName);
} // namespace
