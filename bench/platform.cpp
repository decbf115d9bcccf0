// The platform layer's text conversion and the shell's present, each
// against the least work it could do.
#include "Classes/Orvex/RenderingAPI.h"
#include "Classes/UI/GlesHelper.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/PlatformEntry/UTFConversion.h"
#include "Runtime/Player/DisplaySurfaceEntryPoints.h"

#include "platform/gles/DrawableLayer.h"
#include "platform/gles/EGLLayer.h"
#include "platform/gles/MasterContextGLES.h"

#include <GLES3/gl3.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Mostly ASCII, as engine paths, names and log lines are, with an accented
// letter, a currency sign and an emoji now and then.
std::string MostlyAsciiText()
{
    std::string text;
    // Covers UTF-8 sequences of one to four bytes. The four-byte one turns into a surrogate pair,
    // so the decoder's longer paths get exercised too.
    const char* words[] = {"Assets/Scenes/Main.orvex ", "caf\xC3\xA9 ", "Player score ", "\xE2\x82\xAC", "runner ",
                           "\xF0\x9F\x8F\x83 ", "level0 loaded in 12 ms\n"};
    // Whole words are appended until 64 KiB is reached, so the text ends slightly above that size
    // at most and never in the middle of a sequence.
    for (int i = 0; text.size() < 64 * 1024; ++i)
        text += words[i % 7];
    return text;
}

void Utf8ToUtf16Ours(benchmark::State& state)
{
    const std::string text = MostlyAsciiText();
    // One unit per input byte is enough: a sequence never yields more UTF-16 units than it has
    // bytes, the closest case being ASCII with one for one.
    std::vector<char16_t> units(text.size());
    for (auto _ : state)
    {
        size_t count = 0;
        UTF8ToUTF16(text.data(), text.size(), units.data(), &count);
        benchmark::DoNotOptimize(units.data());
        benchmark::DoNotOptimize(count);
    }
    // Counts input bytes, as the baseline does, so the two rates compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Widens every byte as it stands: the floor any UTF-8 decoder is measured against.
void Utf8ToUtf16Baseline(benchmark::State& state)
{
    const std::string text = MostlyAsciiText();
    std::vector<char16_t> units(text.size());
    for (auto _ : state)
    {
        for (size_t i = 0; i < text.size(); ++i)
            units[i] = static_cast<unsigned char>(text[i]);
        benchmark::DoNotOptimize(units.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
// --- Presenting a frame rendered at half the layer's size: the shell's
// present (blit up through the engine's device, discards, present) against
// the same blit written as plain GL calls.

// The shell's set-up: a master context, the main display's context sharing
// it, the engine's device on that context and a 1136 x 640 layer whose
// engine target is 568 x 320.
class PresentScene
{
public:
    PresentScene()
    {
        // Headless mode is chosen before the first context is created.
        gles::SetHeadless(true);
        SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
        std::string error;
        m_Master = gles::Context::Create(kOrvexRenderingAPIOpenGLES3, &error);
        surface.context = CreateEAGLContext(m_Master.get());
        s_MainContext = surface.context.get();
        // The lambda captures nothing and reads the context from a static, so just one scene may
        // be alive at a time. It is installed before the device is created.
        SetShellMainGLESContextSource([] { return s_MainContext; });
        RegisterGfxDeviceGLESFactory();
        m_Device = CreateGfxDevice(0);
        InitRenderingGLES();
        layer.width = 568;
        layer.height = 320;
        // 568 x 320 at scale 2 gives the 1136 x 640 system surface below. The target keeps 568 x
        // 320, a quarter of those pixels, so presenting has to scale up.
        layer.contentsScale = 2;
        surface.layer = &layer;
        surface.api = apiOpenGLES3;
        surface.systemWidth = 1136;
        surface.systemHeight = 640;
        surface.targetWidth = 568;
        surface.targetHeight = 320;
        CreateSystemSurfaceGLES(&surface);
        CreateTargetSurfaceGLES(&surface);
        CreateDepthSurfaceGLES(&surface);
        CreateEngineSurfacesGLES(&surface);
        // Comes last because it takes the engine colour and depth buffers made by the call above.
        RecreateDisplaySurface(surface.engineColorBuffer, surface.engineDepthBuffer);
    }
    // Surfaces go while the device still exists, and the global device pointer is cleared before
    // the device is deleted. The body ends with no context current, since the members, contexts
    // included, are destroyed only after it.
    ~PresentScene()
    {
        DestroySystemSurfaceGLES(&surface);
        DestroyTargetSurfaceGLES(&surface);
        DestroyDepthSurfaceGLES(&surface);
        DestroyEngineSurfacesGLES(&surface);
        SetGfxDevice(nullptr);
        delete m_Device;
        SetShellMainGLESContextSource(nullptr);
        gles::Context::ClearCurrent();
    }
    bool Ready() const { return m_Device != nullptr && surface.engineColorBuffer != nullptr; }

    gles::DrawableLayer layer;
    OrvexDisplaySurfaceGLES surface;

private:
    static inline gles::Context* s_MainContext = nullptr;
    std::unique_ptr<gles::Context> m_Master;
    GfxDevice* m_Device = nullptr;
};

void PresentOurs(benchmark::State& state)
{
    // A local rather than a static, so the device and contexts are gone again before the other
    // present case builds its own.
    PresentScene scene;
    if (!scene.Ready())
    {
        state.SkipWithError("no OpenGL ES device");
        return;
    }
    ScopedEAGLContext current(&scene.surface);
    for (auto _ : state)
    {
        PreparePresentGLES(&scene.surface);
        PresentGLES(&scene.surface);
        // GL calls may return before their work is done. Waiting here, as the baseline also does,
        // puts the drawing itself inside the timed pass.
        glFinish();
    }
}

GLuint CompileStage(GLenum type, const char* text)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// One triangle over the target, sampling the texture: the least a blit up is.
GLuint CompileBlitProgram()
{
    // The corners come from gl_VertexID, so no vertex buffer is needed. IDs 0, 1 and 2 give (0,0),
    // (2,0) and (0,2), which become (-1,-1), (3,-1) and (-1,3) in clip space: one triangle that
    // covers the whole target, with uv running 0 to 1 across the visible part.
    const char* vertex = "#version 300 es\n"
                         "out highp vec2 uv;\n"
                         "void main() {\n"
                         "  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
                         "  uv = corner;\n"
                         "  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);\n"
                         "}\n";
    const char* fragment = "#version 300 es\n"
                           "uniform lowp sampler2D source;\n"
                           "in highp vec2 uv;\n"
                           "out lowp vec4 color;\n"
                           "void main() { color = vec4(texture(source, uv).rgb, 1.0); }\n";
    const GLuint program = glCreateProgram();
    const GLuint stages[] = {CompileStage(GL_VERTEX_SHADER, vertex), CompileStage(GL_FRAGMENT_SHADER, fragment)};
    for (GLuint stage : stages)
        glAttachShader(program, stage);
    glLinkProgram(program);
    // Shaders still attached to a program are just marked here and go when the program is deleted,
    // so the program stays usable.
    for (GLuint stage : stages)
        glDeleteShader(stage);
    return program;
}

void PresentBaseline(benchmark::State& state)
{
    PresentScene scene;
    if (!scene.Ready())
    {
        state.SkipWithError("no OpenGL ES device");
        return;
    }
    ScopedEAGLContext current(&scene.surface);
    const OrvexDisplaySurfaceGLES& surface = scene.surface;
    const GLuint program = CompileBlitProgram();
    // Holds no attributes, as the vertex shader makes its own positions.
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    const GLenum depthAndStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    // The target can drop colour too once it has been sampled. The system framebuffer's list
    // leaves colour out because that is the picture to show.
    const GLenum everything[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    for (auto _ : state)
    {
        // The full state is set again in each pass, so the blit does not rely on what was bound
        // before.
        glBindFramebuffer(GL_FRAMEBUFFER, surface.systemFramebuffer);
        glViewport(0, 0, static_cast<GLsizei>(surface.systemWidth), static_cast<GLsizei>(surface.systemHeight));
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(program);
        glBindVertexArray(vertexArray);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, surface.targetColorTexture);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // The target is discarded after the draw that samples it. Moving this above the draw would
        // leave the texture's contents undefined.
        glBindFramebuffer(GL_FRAMEBUFFER, surface.targetFramebuffer);
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 3, everything);
        glBindFramebuffer(GL_FRAMEBUFFER, surface.systemFramebuffer);
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, depthAndStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, surface.systemColorRenderbuffer);
        glFlush();
        glFinish();
    }
    // Deleted by hand while the context is still current: the scoped context and the scene are
    // destroyed after this, in that order.
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgram(program);
}

} // namespace

BENCHMARK(Utf8ToUtf16Ours)->Name("Utf8ToUtf16/ours");
BENCHMARK(Utf8ToUtf16Baseline)->Name("Utf8ToUtf16/baseline");
BENCHMARK(PresentOurs)->Name("Present/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(PresentBaseline)->Name("Present/baseline")->Unit(benchmark::kMicrosecond);
