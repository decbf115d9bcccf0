/*
 * Runs small compute shaders on a headless level 3 device and checks textures bound as shader
 * images: the units reflection reports, what a dispatch writes, the barriers later draws issue and
 * the formats that get bound. Images and storage buffers travel together in one array of
 * ComputeBufferBinding through UpdateComputeResources, which comes before DispatchComputeProgram.
 * Results are read back from GL or counted by a TracingGL, which is created only after the calls
 * that must not count.
 */
#include "Classes/Orvex/RenderingAPI.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "platform/gles/EGLLayer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"
#include "tests/support/TracingGL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Shader images need Mesa's ES 3.1 context (level 3).
class ComputeImages : public ::testing::Test
{
protected:
    // The capability check comes after Init and is fatal, so on a context without compute shaders
    // the test body does not run at all instead of failing later in shader creation.
    void SetUp() override
    {
        gles::SetHeadless(true);
        SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
        device = std::make_unique<GfxDeviceGLES>();
        ASSERT_TRUE(device->Init(3));
        ASSERT_TRUE(caps->hasComputeShaders);
    }
    void TearDown() override { device.reset(); }

    // A 4x4 device texture of the format, level 0 only.
    GLuint MakeTexture(TextureID texture, TextureFormat format)
    {
        // The texture id needs a GL name first: storage is allocated on the name, while image and
        // texture bindings refer to the id.
        const GLuint name = device->PrepareTextureForUpload(texture, 2);
        GLApi& api = device->GetApi();
        api.AllocateTextureStorage(name, 2, api.GetTables().TextureFormatRow(format, false), 1, 4, 4, 1);
        return name;
    }

    // ES has no call that reads a texture directly, so the texture is attached to a temporary read
    // framebuffer and its pixels are read from there. The result is 64 bytes, row by row from y =
    // 0, with texel (x, y) starting at byte (y * 4 + x) * 4. The texture has to be 4x4 and of a
    // format that can be a colour attachment.
    std::vector<uint8_t> ReadTexels(GLuint texture)
    {
        GLApi& api = device->GetApi();
        GLuint framebuffer = api.GenFramebuffer();
        api.BindFramebuffer(1, framebuffer);
        api.gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        std::vector<uint8_t> texels(4 * 4 * 4);
        api.gl.ReadPixels(0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        api.BindFramebuffer(1, 0);
        api.DeleteFramebuffer(framebuffer, 0);
        return texels;
    }

    // Declared before the device because members are destroyed in reverse order, so the caps
    // outlive it.
    ScopedGraphicsCaps caps;
    std::unique_ptr<GfxDeviceGLES> device;
};

TEST_F(ComputeImages, ReflectionListsEveryImageKindAtTheUnitItsShaderFixes)
{
    // The bindings are deliberately out of declaration order, so units numbered by position would
    // not match. Each uniform is used in main, since a compiler may drop an unused one and
    // reflection would then not list it.
    ComputeProgram* program = device->CreateComputeProgram(
        "#version 310 es\n"
        "layout(local_size_x = 1) in;\n"
        "layout(rgba8, binding = 1) writeonly uniform highp image2D colours;\n"
        "layout(r32i, binding = 3) writeonly uniform highp iimage3D counts;\n"
        "layout(r32ui, binding = 0) writeonly uniform highp uimageCube faces;\n"
        "layout(rgba32f, binding = 2) writeonly uniform highp image2DArray layers;\n"
        "uniform highp sampler2D source;\n"
        "void main() {\n"
        "  imageStore(colours, ivec2(0), textureLod(source, vec2(0.5), 0.0));\n"
        "  imageStore(counts, ivec3(0), ivec4(1));\n"
        "  imageStore(faces, ivec3(0), uvec4(1u));\n"
        "  imageStore(layers, ivec3(0), vec4(1.0));\n"
        "}\n");
    ASSERT_NE(program, nullptr);
    GpuProgramParameters kernel;
    ASSERT_TRUE(device->ReflectComputeProgram(program, kernel, false));

    // Sorting by unit makes the check independent of the order in which reflection lists the
    // images, and comparing whole vectors also catches an extra or a missing one.
    std::vector<std::pair<int, std::string>> images;
    for (const GpuProgramParameters::ImageParameter& image : kernel.GetImageParams())
        images.emplace_back(image.unit, image.name.GetName());
    std::sort(images.begin(), images.end());
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "faces"}, {1, "colours"}, {2, "layers"}, {3, "counts"}};
    EXPECT_EQ(images, expected);
    // An image is neither a sampled texture nor a value.
    ASSERT_EQ(kernel.GetTextureParams().size(), 1u);
    EXPECT_STREQ(kernel.GetTextureParams()[0].name.GetName(), "source");
    EXPECT_TRUE(kernel.GetValueParams().empty());
    device->DestroyComputeProgram(program);
}

// One 4x4 work group covers the whole 4x4 texture, so a single dispatch writes each texel once.
// Red is x / 3 and green y / 3, which rgba8 stores as multiples of 85. The buffer gets index + 1
// rather than the index, so that element 0 also differs from zeroed memory.
const char* const kGradient = "#version 310 es\n"
                              "layout(local_size_x = 4, local_size_y = 4) in;\n"
                              "layout(rgba8, binding = 2) writeonly uniform highp image2D target;\n"
                              "layout(std430, binding = 0) buffer Seen { uint seen[]; };\n"
                              "void main() {\n"
                              "  ivec2 p = ivec2(gl_GlobalInvocationID.xy);\n"
                              "  imageStore(target, p, vec4(float(p.x) / 3.0, float(p.y) / 3.0, 1.0, 1.0));\n"
                              "  seen[p.y * 4 + p.x] = uint(p.y * 4 + p.x) + 1u;\n"
                              "}\n";

TEST_F(ComputeImages, ADispatchWritesATextureBoundAsImageBesideItsStorageBuffer)
{
    ComputeProgram* program = device->CreateComputeProgram(kGradient);
    ASSERT_NE(program, nullptr);
    const TextureID texture = 52;
    const GLuint name = MakeTexture(texture, kTexFormatRGBA32);
    const int buffer = device->CreateComputeBufferID();
    // 16 elements of 4 bytes, one uint for each texel the shader visits.
    device->CreateComputeBuffer(buffer, 16, 4, 0);
    // Image unit 2 and buffer slot 0 repeat the binding numbers written in kGradient; the two must
    // change together.
    const ComputeBufferBinding bindings[] = {MakeComputeImageBinding(texture, 2), {buffer, 0, true}};

    LogCapture log;
    device->UpdateComputeResources(bindings, 2);
    device->DispatchComputeProgram(program, 1, 1, 1);
    EXPECT_TRUE(log.TakeMessages().empty());

    const std::vector<uint8_t> texels = ReadTexels(name);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const uint8_t* texel = &texels[size_t(y * 4 + x) * 4];
            // Texel (2, 1), for example, is written as 2/3 and 1/3, so its bytes are 170, 85, 255,
            // 255.
            EXPECT_EQ(std::vector<uint8_t>(texel, texel + 4),
                      (std::vector<uint8_t>{uint8_t(x * 85), uint8_t(y * 85), 255, 255}))
                << "texel " << x << "," << y;
        }
    uint32_t seen[16] = {};
    ASSERT_TRUE(device->GetComputeBufferData(buffer, seen, sizeof(seen)));
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(seen[i], i + 1) << "element " << i;
    device->DestroyComputeBuffer(buffer);
    device->DestroyComputeProgram(program);
}

TEST_F(ComputeImages, ATextureTheDispatchWroteIsSampledAfterOneFetchBarrier)
{
    ComputeProgram* program = device->CreateComputeProgram(kGradient);
    ASSERT_NE(program, nullptr);
    const TextureID texture = 53;
    MakeTexture(texture, kTexFormatRGBA32);
    const int buffer = device->CreateComputeBufferID();
    device->CreateComputeBuffer(buffer, 16, 4, 0);
    const ComputeBufferBinding bindings[] = {MakeComputeImageBinding(texture, 2), {buffer, 0, true}};
    device->UpdateComputeResources(bindings, 2);
    device->DispatchComputeProgram(program, 1, 1, 1);

    // Tracing starts after the dispatch, so only barriers issued on behalf of the draws are
    // counted.
    TracingGL trace(device->GetApi());
    const TextureBinding sampled{0, 0, texture};
    for (int draw = 0; draw < 3; ++draw)
    {
        device->SetTextures(4, 1, &sampled);
        device->BeforeDrawCall();
        // The count runs on over the three draws: the first one issues the barrier, and the total
        // staying at 1 shows that the second and third add none although they set the same texture
        // again.
        EXPECT_EQ(trace.Count("glMemoryBarrier"), 1) << "draw " << draw;
    }
    device->DestroyComputeBuffer(buffer);
    device->DestroyComputeProgram(program);
}

TEST_F(ComputeImages, OnlyTexturesAnImageUnitTakesAreBound)
{
    const struct
    {
        TextureFormat format;
        // ES 3.1 image units take no three-component formats, which is why the RGB24 case expects
        // no binding.
        bool bound;
    } cases[] = {{kTexFormatRGBA32, true}, {kTexFormatRGBAFloat, true}, {kTexFormatRGB24, false}};
    // Raised before each use, so the cases get fresh ids 61, 62 and 63 and none inherits storage
    // of another format.
    TextureID texture = 60;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "format " << c.format);
        MakeTexture(++texture, c.format);
        const ComputeBufferBinding image = MakeComputeImageBinding(texture, 5);
        // Made anew for each case and after MakeTexture, so the counts start at zero and cover
        // only UpdateComputeResources.
        TracingGL trace(device->GetApi());
        LogCapture log;
        device->UpdateComputeResources(&image, 1);
        EXPECT_EQ(trace.Count("glBindImageTexture"), c.bound ? 1 : 0);
        EXPECT_EQ(trace.Count("glBindBufferBase"), 0) << "an image is no storage buffer";
        const std::vector<std::string> messages = log.TakeMessages();
        // A refused format must be reported exactly once, and an accepted one must stay silent.
        if (c.bound)
            EXPECT_TRUE(messages.empty());
        else
            EXPECT_EQ(messages, std::vector<std::string>{"Bad render texture format for random writes: Not "
                                                         "supported as GL image unit format."});
    }
}
} // namespace
