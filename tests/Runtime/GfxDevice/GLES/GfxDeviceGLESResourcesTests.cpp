/*
 * Drives a GLES device on a real context through render targets, readback, texture uploads, sparse
 * textures and shader programs, and judges it by pixels, GL queries and captured log text. The
 * first fixture runs at levels 1 and 2 and owns an optional colour and depth pair, which TearDown
 * destroys before the base fixture ends. Log messages and console text are separate streams that
 * are emptied when taken, so a test has to take what one step wrote before it checks the next. The
 * variant tests at the end run at level 2 and install the device globally while a shader program
 * picks its variants.
 */
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/Shaderform/Program.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/TextureFormatInfo.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TracingGL.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <vector>

// The device's render targets, uploads and programs over the GL layer's
// components, at both API levels.
namespace
{
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class GLESDeviceResources : public GLESDeviceOnMesa
{
protected:
    void SetUp() override
    {
        GLESDeviceOnMesa::SetUp();
        // Starting the device may log, so both streams are emptied here and exact comparisons in
        // the tests see their own output alone.
        log.Take();
        log.TakeConsoleText();
    }

    // A 64x64 colour texture and depth surface pair as the current target.
    void MakeTarget()
    {
        // The pair stays bound as the current target after this returns, so a Clear or
        // ReadbackImage that follows works on it without further setup.
        color = device->CreateRenderColorSurface(device->CreateTextureID(), 64, 64, 1, 1, 2, kRTFormatARGB32, 0);
        depth = device->CreateRenderDepthSurface(0, 64, 64, 1, 2, 2, 0);
        RenderSurfaceBase* colors[1] = {color};
        device->SetRenderTargets(MakeRenderTargetSetup(1, colors, depth, 0, -1, 0));
    }
    void TearDown() override
    {
        // Tests that never call MakeTarget pass null here, so the device has to accept null
        // surfaces. The base TearDown comes last because these calls still need the device.
        device->DestroyRenderSurface(color);
        device->DestroyRenderSurface(depth);
        GLESDeviceOnMesa::TearDown();
    }

    // Asks GL which internal format level 0 of the texture really has. The texture is bound
    // through the API object first, because the query reads whatever the active unit holds. It
    // leaves that texture bound.
    GLint InternalFormatOf(TextureID texture)
    {
        GLint format = 0;
        Api().BindTexture(0, static_cast<GLuint>(device->GetNativeTexturePointer(texture)), 2);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        return format;
    }

    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    LogCapture log;
};

TEST_P(GLESDeviceResources, AClearedSurfacePairReadsBackEverywhereAndOutsideReadsAreClipped)
{
    MakeTarget();
    ASSERT_EQ(color->flags & kSurfacePlatformFailed, 0u);
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    device->Clear(1 | 2, red, 1.0f, 0);

    Image image(64, 64, kTexFormatRGBA32);
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 64, 64, 0, 0));
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(image.GetImageData());
    // Building the expected word from bytes in memory order keeps the comparison independent of
    // the machine's endianness.
    const uint8_t opaqueRed[4] = {255, 0, 0, 255};
    uint32_t expected = 0;
    std::memcpy(&expected, opaqueRed, 4);
    EXPECT_THAT(std::vector<uint32_t>(pixels, pixels + 64 * 64), Each(expected));

    // Half of the rectangle lies right of a 96-wide RGB image.
    Image wide(96, 2, kTexFormatRGB24);
    // The value 9 marks bytes the readback must leave alone, so that both a missing write and a
    // stray one show up.
    std::fill(wide.GetImageData(), wide.GetImageData() + 96 * 2 * 3, uint8_t(9));
    ASSERT_TRUE(device->ReadbackImage(wide, 0, 0, 64, 64, 64, 1));
    // Destination x is 64, so pixel 63 keeps its three nines and pixel 64 is the first red one.
    // Destination y is 1, so of the 64 rows only the first fits into this image of height 2, and
    // row 0 stays untouched.
    EXPECT_THAT(std::vector<uint8_t>(wide.GetRowPtr(1) + 63 * 3, wide.GetRowPtr(1) + 65 * 3),
                ElementsAre(9, 9, 9, 255, 0, 0));
    EXPECT_THAT(std::vector<uint8_t>(wide.GetRowPtr(0) + 64 * 3, wide.GetRowPtr(0) + 65 * 3), ElementsAre(9, 9, 9));
}

TEST_P(GLESDeviceResources, ResolvingADepthSurfaceIsReportedAndDoesNothing)
{
    MakeTarget();
    // The depth surface is the source here. The call must stop after logging its message.
    device->ResolveColorSurface(depth, color);
    EXPECT_THAT(log.TakeMessages(), ElementsAre("RenderTexture: Resolving non-color surfaces."));
}

// A target made after the active one was destroyed may take the freed
// memory: selecting it must still bind it, and a clear must land in it.
TEST_P(GLESDeviceResources, ATargetMadeAfterTheActiveOneWasDestroyedReceivesTheClear)
{
    enum Destroyed
    {
        kOnlyColour,
        kSecondColour,
        kDepthBesideColour,
    };
    const struct
    {
        const char* name;
        Destroyed destroyed;
    } cases[] = {
        {"the only colour surface", kOnlyColour},
        {"colour surface 1", kSecondColour},
        {"the depth surface beside a colour surface", kDepthBesideColour},
    };
    const auto makeColour = [this] {
        return device->CreateRenderColorSurface(device->CreateTextureID(), 64, 64, 1, 1, 2, kRTFormatARGB32, 0);
    };
    const auto makeDepth = [this] { return device->CreateRenderDepthSurface(0, 64, 64, 1, 2, 2, 0); };
    // Makes the surface the sole colour target and returns the first pixel of a 4x4 readback as
    // ints, which print as numbers when a comparison fails. The target is left changed, so later
    // steps have to select their own.
    const auto pixelOf = [this](RenderSurfaceBase* surface, RenderSurfaceBase* depthSurface) {
        device->SetRenderTargets(MakeRenderTargetSetup(1, &surface, depthSurface, 0, -1, 0));
        Image image(4, 4, kTexFormatRGBA32);
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, 4, 4, 0, 0));
        const uint8_t* pixel = image.GetImageData();
        return std::vector<int>(pixel, pixel + 4);
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Two colour surfaces at once need multiple render targets, which the context may not
        // offer, so the case is skipped there.
        if (c.destroyed == kSecondColour && GetGraphicsCaps().maxMRTs < 2)
            continue;
        const int count = c.destroyed == kSecondColour ? 2 : 1;
        RenderSurfaceBase* colours[2] = {makeColour(), count == 2 ? makeColour() : nullptr};
        RenderSurfaceBase* depthSurface = makeDepth();
        device->SetRenderTargets(MakeRenderTargetSetup(count, colours, depthSurface, 0, -1, 0));
        // A reference to the slot, not a copy of the pointer: the replacement made further down
        // lands in the same variable, and the second SetRenderTargets call uses it with no extra
        // bookkeeping.
        RenderSurfaceBase*& doomed = c.destroyed == kOnlyColour    ? colours[0]
                                     : c.destroyed == kSecondColour ? colours[1]
                                                                    : depthSurface;
        // The address is kept as an integer because the pointer itself must not be used once its
        // surface is gone.
        const uintptr_t freed = reinterpret_cast<uintptr_t>(doomed);
        device->DestroyRenderSurface(doomed);
        EXPECT_THAT(log.TakeMessages(),
                    ElementsAre("RenderTexture warning: Destroying active render texture. Switching to main context."));
        // If a slot still held the old address, a new surface allocated at that address would look
        // already bound, and selecting it could be skipped.
        for (int i = 0; i < 8; ++i)
            EXPECT_NE(reinterpret_cast<uintptr_t>(device->GetActiveRenderColorSurface(i)), freed) << i;
        EXPECT_NE(reinterpret_cast<uintptr_t>(device->GetActiveRenderDepthSurface()), freed);

        // The allocator may or may not hand out the same address again. The test holds either way,
        // but reuse is the interesting case.
        doomed = c.destroyed == kDepthBesideColour ? makeDepth() : makeColour();
        device->SetRenderTargets(MakeRenderTargetSetup(count, colours, depthSurface, 0, -1, 0));
        const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
        device->Clear(1 | 2, green, 1.0f, 0);
        // A clear that went to the back buffer instead is painted over here.
        RenderSurfaceBase* backColour = device->GetBackBufferColorSurface();
        // Selecting the back buffer also forces a real switch before pixelOf selects the surfaces
        // again. Green in the readback therefore comes from the surface's own storage.
        device->SetRenderTargets(MakeRenderTargetSetup(1, &backColour, device->GetBackBufferDepthSurface(), 0, -1, 0));
        const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        device->Clear(1 | 2, blue, 1.0f, 0);
        for (int i = 0; i < count; ++i)
            EXPECT_THAT(pixelOf(colours[i], depthSurface), ElementsAre(0, 255, 0, 255)) << "colour " << i;

        // Leaving the surfaces before destroying them avoids the warning about an active render
        // texture, which the empty log below confirms. In the cases with one colour surface,
        // colours[1] is null and is passed on as such.
        device->SetRenderTargets(MakeRenderTargetSetup(1, &backColour, device->GetBackBufferDepthSurface(), 0, -1, 0));
        for (RenderSurfaceBase** surface : {&colours[0], &colours[1], &depthSurface})
            device->DestroyRenderSurface(*surface);
        EXPECT_THAT(log.TakeMessages(), IsEmpty());
    }
}

TEST_P(GLESDeviceResources, UploadsCheckTheirDataAndDecodeWhatTheLevelCannotSample)
{
    const TextureID texture = device->CreateTextureID();
    // An 8x8 ETC2 RGB image is four 4x4 blocks of 8 bytes, 32 bytes in all, so passing one byte
    // less must be refused before GL reads past the data.
    const std::vector<uint8_t> blocks(CalculateImageSize(8, 8, kTexFormatETC2RGB), 0x35);
    device->UploadTexture2D(texture, 2, blocks.data(), blocks.size() - 1, 8, 8, kTexFormatETC2RGB, 1, 0, 0, 0);
    EXPECT_THAT(log.TakeMessages(), ElementsAre(HasSubstr("Texture upload refused")));
    // A 4x4 RGBA32 region needs 4 * 4 * 4 = 64 bytes and is offered 15.
    device->UploadTextureSubData2D(texture, blocks.data(), 15, 0, 0, 0, 4, 4, kTexFormatRGBA32, 0);
    EXPECT_THAT(log.TakeMessages(), ElementsAre(HasSubstr("Texture upload refused")));
    log.TakeConsoleText(); // the errors' console copies

    device->UploadTexture2D(texture, 2, blocks.data(), blocks.size(), 8, 8, kTexFormatETC2RGB, 1, 0, 0, 0);
    EXPECT_TRUE(log.TakeMessages().empty());
    // ES 2 cannot sample ETC2, so the device decodes the blocks on the CPU, says so on the console
    // and uploads plain RGBA. ES 3 takes the blocks as they are and stays silent.
    if (Level() == 1)
    {
        EXPECT_EQ(log.TakeConsoleText(), "WARNING: ETC2 texture format is not supported, decompressing texture\n");
        EXPECT_EQ(InternalFormatOf(texture), GL_RGBA);
    }
    else
    {
        EXPECT_EQ(log.TakeConsoleText(), "");
        EXPECT_EQ(InternalFormatOf(texture), GL_COMPRESSED_RGB8_ETC2);
    }
    device->DeleteTexture(texture);
}

TEST_P(GLESDeviceResources, AProgramIsBoundForThePassAndForgottenWhenDestroyed)
{
    // The program type, the version line and the attribute keyword must agree with each other:
    // GLSL ES 3.00 has no attribute keyword and no gl_FragColor, and GLSL ES 1.00 has no in or out
    // globals.
    const int type = Level() == 1 ? kShaderGpuProgramGLES : kShaderGpuProgramGLES3;
    const std::string version = Level() == 1 ? "" : "#version 300 es\n";
    const std::string attribute = Level() == 1 ? "attribute" : "in";
    // GLSL ES 3.00 demands the version directive on the first line, hence its place before the
    // stage blocks. Both stages share this one string, told apart by VERTEX and FRAGMENT.
    const std::string source =
        version + "#ifdef VERTEX\n" + attribute +
        " vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n#endif\n#ifdef FRAGMENT\n" +
        (Level() == 1 ? "void main() { gl_FragColor = vec4(1.0); }\n"
                      : "out vec4 color;\nvoid main() { color = vec4(1.0); }\n") +
        "#endif\n";
    GpuProgramParameters parameters;
    BindingSlotSet channels;
    CreateGpuProgramOutput output;
    // The output record only points at the parameters and channels, so those two locals have to
    // outlive the calls that use them.
    output.parameters = &parameters;
    output.channels = &channels;
    output.name = "Test/Device";
    GpuProgram* program = device->CreateGpuProgram(type, source, output);
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->IsSupported());
    // The attribute name _glesVertex is what ties slot 0 to the vertex channel.
    EXPECT_EQ(channels.channelOfSlot[0], kShaderChannelVertex);

    // The arrays are indexed by shader stage. The program is given for stage 1 alone, yet stage 2
    // must report active too, because one linked GL program holds both stages.
    GpuProgram* programs[GfxDevice::kShaderStageCount] = {nullptr, program};
    const GpuProgramParameters* records[GfxDevice::kShaderStageCount] = {nullptr, &parameters};
    const uint8_t* values[GfxDevice::kShaderStageCount] = {};
    device->SetShadersThreadable(programs, records, values);
    EXPECT_TRUE(device->IsShaderActive(1));
    EXPECT_TRUE(device->IsShaderActive(2));
    EXPECT_FALSE(device->IsShaderActive(3));
    EXPECT_EQ(Api().GetProgram(), static_cast<GlslGpuProgramGLES*>(program)->GetGLProgram());

    // Destroyed while still bound, on purpose: the device must drop its own record of the program,
    // or it would keep treating a deleted one as current.
    device->DestroyGpuProgram(program);
    EXPECT_FALSE(device->IsShaderActive(1));
}

TEST_P(GLESDeviceResources, SparseTexturesOnAContextWithoutPagesAreOneByOneTilesAndTakeNoUploads)
{
    const TextureID texture = device->CreateTextureID();
    // A 1x1 tile is the answer a caller gets when the context has no sparse pages, instead of an
    // error.
    const GfxDevice::SparseTileSize tile = device->CreateSparseTexture(texture, 64, 64, kTexFormatRGBA32, 1, 0);
    EXPECT_EQ(tile.width, 1);
    EXPECT_EQ(tile.height, 1);
    const std::vector<uint8_t> pixels(64 * 64 * 4, 1);
    // Tracing starts after the texture exists, so uploads made while creating it are not counted.
    TracingGL trace(Api());
    device->UploadSparseTextureTile(texture, 0, 0, 0, pixels.data(), pixels.size());
    EXPECT_EQ(trace.Count("glTexSubImage2D") + trace.Count("glTexImage2D"), 0);
    EXPECT_EQ(Api().gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(log.TakeMessages().empty());
    device->DeleteTexture(texture);
}

INSTANTIATE_TEST_SUITE_P(Levels, GLESDeviceResources, ::testing::Values(1, 2), LevelName);

using GLESDeviceVariants = GLESDeviceOnMesa;

TEST_P(GLESDeviceVariants, AVariantThatFailsToCompileIsNamedAndTheNextRequestFallsBack)
{
    // The shader code below is not handed a device, so the global one is set for this test and
    // reset to null at its end, before the fixture's device goes away.
    SetGfxDevice(device.get());
    LogCapture log;
    Shaderform::SetCurrentShaderName("Custom/Fallback");
    // The vertex stage reads an undeclared identifier, so it fails in the GLSL compiler, while the
    // fragment stage is the same as in the working source.
    const std::string broken = "#version 300 es\n#ifdef VERTEX\nvoid main() { gl_Position = undefined; }\n#endif\n"
                               "#ifdef FRAGMENT\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n#endif\n";
    const std::string working = "#version 300 es\n#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#endif\n"
                                "#ifdef FRAGMENT\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n#endif\n";
    ShaderKeywordSet special;
    special.Enable(3);
    auto* program = Shaderform::NewShaderObject<Shaderform::Program>(2, 1);
    // The broken source is tied to keyword 3 and the working one to an empty keyword set, so a
    // request for keyword 3 matches the broken variant best.
    for (const auto& [source, keywords] : {std::pair{broken, special}, {working, ShaderKeywordSet()}})
    {
        auto* variant = Shaderform::NewShaderObject<Shaderform::SubProgram>(
            kShaderGpuProgramGLES3, reinterpret_cast<const uint8_t*>(source.data()), source.size(), nullptr);
        variant->keywords = keywords;
        program->AddSubProgram(variant);
    }

    ShaderKeywordSet chosen;
    int status = -1;
    // The first request still returns the failed variant, with a status that says so. Callers must
    // look at the status or IsSupported, not just at the pointer.
    Shaderform::SubProgram* first = program->GetSubProgram(special, chosen, status);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(status, Shaderform::Program::kStatusVariantFailed);
    EXPECT_FALSE(first->gpuProgram->IsSupported());
    EXPECT_THAT(log.TakeConsoleText(),
                HasSubstr("Note: Creation of internal variant of shader 'Custom/Fallback' failed.\n"));

    // The request is identical. The earlier failure is remembered, so the choice moves on to the
    // variant without keywords.
    Shaderform::SubProgram* second = program->GetSubProgram(special, chosen, status);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(status, Shaderform::Program::kStatusFine);
    EXPECT_TRUE(second->gpuProgram->IsSupported());
    // Released while the global device is still set, since the variants hold GPU programs made by
    // that device.
    program->Release(kMemShader);
    Shaderform::SetCurrentShaderName("");
    SetGfxDevice(nullptr);
}

// Level 2 only, because both sources are written in GLSL ES 3.00.
INSTANTIATE_TEST_SUITE_P(Levels, GLESDeviceVariants, ::testing::Values(2), LevelName);
} // namespace
