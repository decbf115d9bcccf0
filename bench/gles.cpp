// The GL layer's caches against the raw GL calls they save, on Mesa's
// software OpenGL ES (headless): uniform values that mostly repeat, and
// binds that always change state (the cache's overhead when it saves nothing).
#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GLES/UniformCacheGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "platform/gles/EGLLayer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
constexpr int kUniforms = 64;
constexpr int kChangedPerDraw = 4;

// One master context, its GL layer and a program with 64 vec4 uniforms,
// made once for every case.
struct MesaSetup
{
    MesaSetup()
    {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        gles::SetHeadless(true);
        std::string error;
        context = gles::Context::Create(3, &error);
        if (context)
            surface = gles::Surface::Create(*context, 64, 64, false, &error);
        if (!surface || !surface->MakeCurrent() || !api.Init(caps, 2))
        {
            std::fprintf(stderr, "no OpenGL ES 3 context: %s\n", error.c_str());
            std::abort();
        }
        vertexArray = api.GenVertexArray();
        api.ResetGLState(0, vertexArray);
        program = LinkUniformProgram();
        api.UseProgram(program);
        for (int i = 0; i < kUniforms; ++i)
            locations[i] = api.gl.GetUniformLocation(program, ("u" + std::to_string(i)).c_str());
        api.gl.GenTextures(2, textures);
        api.gl.GenBuffers(2, buffers);
    }

    GLuint LinkUniformProgram()
    {
        std::string vertex = "#version 300 es\n";
        std::string sum = "vec4(0.0)";
        for (int i = 0; i < kUniforms; ++i)
        {
            vertex += "uniform vec4 u" + std::to_string(i) + ";\n";
            sum += " + u" + std::to_string(i);
        }
        vertex += "void main() { gl_Position = " + sum + "; }\n";
        const std::string fragment =
            "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
        const GLuint linked = api.gl.CreateProgram();
        for (const auto& [type, text] : {std::pair{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}})
        {
            const GLuint shader = api.gl.CreateShader(type);
            const char* source = text.c_str();
            api.gl.ShaderSource(shader, 1, &source, nullptr);
            api.gl.CompileShader(shader);
            api.gl.AttachShader(linked, shader);
            api.gl.DeleteShader(shader);
        }
        api.gl.LinkProgram(linked);
        return linked;
    }

    std::unique_ptr<gles::Context> context;
    std::unique_ptr<gles::Surface> surface;
    GraphicsCaps caps;
    GLApi api;
    GLuint vertexArray = 0;
    GLuint program = 0;
    GLint locations[kUniforms] = {};
    GLuint textures[2] = {};
    GLuint buffers[2] = {};
};

MesaSetup& Mesa()
{
    static MesaSetup setup;
    return setup;
}

// The values of one draw: every uniform keeps its value except four, which
// take the draw's number.
void FillDrawValues(float (&values)[kUniforms][4], int draw)
{
    for (int i = 0; i < kChangedPerDraw; ++i)
    {
        float* changed = values[(draw * kChangedPerDraw + i) % kUniforms];
        changed[0] = static_cast<float>(draw);
    }
}

void UniformsMostlyUnchangedOurs(benchmark::State& state)
{
    MesaSetup& mesa = Mesa();
    GpuProgramParameters parameters;
    for (int i = 0; i < kUniforms; ++i)
        parameters.AddValueParam(mesa.locations[i], 0, 4, ("u" + std::to_string(i)).c_str(), -1, nullptr);
    UniformCacheGLES cache;
    InitUniformCache(cache, parameters);
    float values[kUniforms][4] = {};
    int draw = 0;
    for (auto _ : state)
    {
        FillDrawValues(values, ++draw);
        for (int i = 0; i < kUniforms; ++i)
            SetUniform4(mesa.api, cache, false, mesa.locations[i], values[i]);
    }
    state.SetItemsProcessed(state.iterations() * kUniforms);
}

void UniformsMostlyUnchangedBaseline(benchmark::State& state)
{
    MesaSetup& mesa = Mesa();
    float values[kUniforms][4] = {};
    int draw = 0;
    for (auto _ : state)
    {
        FillDrawValues(values, ++draw);
        for (int i = 0; i < kUniforms; ++i)
            mesa.api.gl.Uniform4fv(mesa.locations[i], 1, values[i]);
    }
    state.SetItemsProcessed(state.iterations() * kUniforms);
}

void FreshBindsOurs(benchmark::State& state)
{
    MesaSetup& mesa = Mesa();
    int flip = 0;
    for (auto _ : state)
    {
        flip ^= 1;
        mesa.api.BindTexture(0, mesa.textures[flip], 2);
        mesa.api.BindBuffer(kGLBufferArray, mesa.buffers[flip]);
    }
}

void FreshBindsBaseline(benchmark::State& state)
{
    MesaSetup& mesa = Mesa();
    int flip = 0;
    for (auto _ : state)
    {
        flip ^= 1;
        mesa.api.gl.BindTexture(GL_TEXTURE_2D, mesa.textures[flip]);
        mesa.api.gl.BindBuffer(GL_ARRAY_BUFFER, mesa.buffers[flip]);
    }
}
} // namespace

BENCHMARK(UniformsMostlyUnchangedOurs)->Name("UniformsMostlyUnchanged/ours");
BENCHMARK(UniformsMostlyUnchangedBaseline)->Name("UniformsMostlyUnchanged/baseline");
BENCHMARK(FreshBindsOurs)->Name("FreshBinds/ours");
BENCHMARK(FreshBindsBaseline)->Name("FreshBinds/baseline");
