// The GL layer's caches against the raw GL calls they save, on Mesa's
// software OpenGL ES (headless): uniform values that mostly repeat, and
// binds that always change state (the cache's overhead when it saves nothing);
// and the device's draws against the same draws as raw GL calls.
#include "Classes/Orvex/RenderingAPI.h"
#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GLES/DrawBufferGLES.h"
#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GLES/UniformCacheGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "platform/gles/EGLLayer.h"
#include "platform/gles/MasterContextGLES.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kUniforms = 64;
// Four of 64 values change per draw, so 60 repeat, and the changed group comes round to the same
// uniforms after 16 draws.
constexpr int kChangedPerDraw = 4;

// One master context, its GL layer and a program with 64 vec4 uniforms,
// made once for every case.
struct MesaSetup
{
    MesaSetup()
    {
        // The last argument 0 keeps a value that the environment already has. This and the
        // headless switch come before the context is created, because they decide what kind of
        // context is made.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        gles::SetHeadless(true);
        std::string error;
        context = gles::Context::Create(3, &error);
        if (context)
            surface = gles::Surface::Create(*context, 64, 64, false, &error);
        // The tests short-circuit in the order they depend on each other: no surface means nothing
        // to make current, and the GL layer is initialised only with a current context.
        if (!surface || !surface->MakeCurrent() || !api.Init(caps, 2))
        {
            std::fprintf(stderr, "no OpenGL ES 3 context: %s\n", error.c_str());
            std::abort();
        }
        vertexArray = api.GenVertexArray();
        api.ResetGLState(0, vertexArray);
        program = LinkUniformProgram();
        // glUniform calls write to the program in use, so it is bound here once and the uniform
        // cases do not bind it again.
        api.UseProgram(program);
        for (int i = 0; i < kUniforms; ++i)
            locations[i] = api.gl.GetUniformLocation(program, ("u" + std::to_string(i)).c_str());
        api.gl.GenTextures(2, textures);
        api.gl.GenBuffers(2, buffers);
    }

    // Builds a program whose vertex shader adds up all the uniforms. That keeps them active: a
    // uniform the shader does not use may be dropped by the linker, its location would be -1, and
    // GL silently ignores writes to -1.
    GLuint LinkUniformProgram()
    {
        std::string vertex = "#version 300 es\n";
        // With two uniforms the expression would read "vec4(0.0) + u0 + u1".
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
            // GL only marks an attached shader for deletion, so it stays usable for the link below
            // and goes away with the program.
            api.gl.DeleteShader(shader);
        }
        api.gl.LinkProgram(linked);
        return linked;
    }

    // Members are destroyed in reverse order, so the surface, declared after the context, is gone
    // before the context it was created from.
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

// The setup runs on the first call, before the caller's timed loop, and its context is made
// current only then.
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
        // Draw 1 changes uniforms 4 to 7, draw 15 changes 60 to 63 and draw 16 wraps round to 0 to
        // 3. Only the first component is written; the other three stay at the zero the caller
        // started with.
        float* changed = values[(draw * kChangedPerDraw + i) % kUniforms];
        changed[0] = static_cast<float>(draw);
    }
}

void UniformsMostlyUnchangedOurs(benchmark::State& state)
{
    MesaSetup& mesa = Mesa();
    GpuProgramParameters parameters;
    // The cache is set up from this parameter list, so all 64 locations have to be in it before
    // InitUniformCache runs.
    for (int i = 0; i < kUniforms; ++i)
        parameters.AddValueParam(mesa.locations[i], 0, 4, ("u" + std::to_string(i)).c_str(), -1, nullptr);
    UniformCacheGLES cache;
    InitUniformCache(cache, parameters);
    float values[kUniforms][4] = {};
    int draw = 0;
    for (auto _ : state)
    {
        // The counter is raised before use, so the first draw already writes 1 and differs from
        // the zeroed array.
        FillDrawValues(values, ++draw);
        // All 64 values are offered on every draw, changed or not, because deciding which can be
        // skipped is the work being measured.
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
        // The same values as in the cached case, but all 64 reach GL on every draw.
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
        // Flipping between 1 and 0 makes each bind in the loop differ from the one before it, so
        // the cache never finds a repeat there.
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
        // The raw call binds on whichever texture unit is active, whereas the cached one is told
        // the unit.
        mesa.api.gl.BindTexture(GL_TEXTURE_2D, mesa.textures[flip]);
        mesa.api.gl.BindBuffer(GL_ARRAY_BUFFER, mesa.buffers[flip]);
    }
}

// --- Draws: the device's draw path (built-in matrices, vertex input, state
// caches, statistics) against the same draws issued as raw GL calls with the
// same program, buffers and target. Both wait for the frame to finish, so
// the software rasteriser's work is in both.

constexpr int kDrawsPerFrame = 1000;
// A face has its own 4 corners, so 6 faces make 24 vertices, and two triangles per face make 6 x 6
// = 36 indices. BuildCube has to produce exactly these counts, since the draws use them.
constexpr int kCubeVertices = 24;
constexpr int kCubeIndices = 36;

// One text holds both stages, and the VERTEX or FRAGMENT define selects which is compiled. GLSL
// wants #version ahead of everything else, so the text starts right after the opening bracket.
const char* const kDrawProgram = R"(#version 300 es
uniform highp mat4 glstate_matrix_mvp;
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
    orvex_FragColor = vec4(1.0, 0.0, 0.0, 1.0);
}
#endif
)";

// The device on its own master context, one program, a 24-vertex cube and a
// 64 x 64 colour and depth target, made once.
struct DeviceDrawSetup
{
    // The steps depend on each other: the device must exist before the program, buffers and
    // surfaces made from it, and the targets are set before the viewport and the matrices.
    DeviceDrawSetup()
    {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        gles::SetHeadless(true);
        SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
        device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(kGfxRendererOpenGLES3x)));
        if (device == nullptr)
        {
            std::fprintf(stderr, "no OpenGL ES device\n");
            std::abort();
        }
        // The global device is a plain pointer here; ownership stays with the unique_ptr member.
        SetGfxDevice(device.get());
        CreateGpuProgramOutput output;
        // The output refers to the setup's own members, so what program creation stores there is
        // still at hand for BindProgram and DrawBuffers.
        output.parameters = &parameters;
        output.channels = &channels;
        output.name = "bench";
        program = device->CreateGpuProgram(kShaderGpuProgramGLES3, kDrawProgram, output);
        if (program == nullptr || !program->IsSupported())
        {
            std::fprintf(stderr, "the bench program does not build\n");
            std::abort();
        }
        BuildCube();
        color = device->CreateRenderColorSurface(device->CreateTextureID(), 64, 64, 1, 1, 2, 0, 0);
        depth = device->CreateRenderDepthSurface(0, 64, 64, 1, 2, 2, 0);
        device->SetRenderTargets(MakeRenderTargetSetup(1, &color, depth, 0, -1, 0));
        const int viewport[4] = {0, 0, 64, 64};
        device->SetViewport(viewport);
        Matrix4x4f projection;
        // 40 units across 64 pixels is 1.6 pixels per unit, so a unit cube covers very few pixels
        // and the cost per draw matters more than filling.
        projection.SetOrtho(-20, 20, -20, 20, -10, 10);
        device->SetProjectionMatrix(projection.GetPtr());
        device->SetViewMatrix(Matrix4x4f().GetPtr());
        for (int i = 0; i < kDrawsPerFrame; ++i)
        {
            // Places the cubes on a grid of 40 columns and 25 rows, one unit apart, so neighbours
            // touch without overlapping: draw 0 is at (-20, -12) and draw 999 at (19, 12).
            worlds[i].SetIdentity();
            worlds[i].SetPosition(Vector3f(static_cast<float>(i % 40 - 20), static_cast<float>(i / 40 - 12), 0));
        }
    }

    void BuildCube()
    {
        std::vector<float> positions;
        std::vector<uint16_t> indices;
        for (int face = 0; face < 6; ++face)
        {
            // Faces come in pairs per axis, the positive side first. Face 3 has axis 1 and sign
            // -0.5, so its y is fixed at -0.5 while the corner bits choose z and x; corner 2 is
            // (0.5, -0.5, -0.5).
            const int axis = face / 2;
            const float sign = face % 2 == 0 ? 0.5f : -0.5f;
            // This must be taken before the face's corners are added: it is the number of vertices
            // so far, 12 for face 3.
            const uint16_t base = static_cast<uint16_t>(positions.size() / 3);
            for (int corner = 0; corner < 4; ++corner)
            {
                float p[3];
                p[axis] = sign;
                p[(axis + 1) % 3] = (corner & 1) != 0 ? 0.5f : -0.5f;
                p[(axis + 2) % 3] = (corner & 2) != 0 ? 0.5f : -0.5f;
                positions.insert(positions.end(), p, p + 3);
            }
            // Both triangles share the diagonal from corner 0 to corner 3. For face 3 the indices
            // are 12, 13, 15 and 12, 15, 14.
            for (uint16_t index : {0, 1, 3, 0, 3, 2})
                indices.push_back(static_cast<uint16_t>(base + index));
        }
        vertices = device->CreateVertexBuffer();
        elements = device->CreateIndexBuffer();
        // Sizes are in bytes: 72 floats make 288 bytes, and 36 indices of 16 bits make 72.
        device->UpdateBuffer(vertices, 0, 0, positions.size() * sizeof(float), positions.data(), 0);
        device->UpdateBuffer(elements, 0, 0, indices.size() * sizeof(uint16_t), indices.data(), 0);
        // The braces zero the whole layout, so channels other than the position carry no
        // description.
        VertexChannelLayout layout{};
        layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
        declaration = device->GetVertexDeclaration(layout);
    }

    void BindProgram()
    {
        // The arrays are indexed by shader stage. The program sits at index 1, and entries not
        // named are null. All three arrays must agree on that index.
        GpuProgram* programs[GfxDevice::kShaderStageCount] = {nullptr, program};
        const GpuProgramParameters* stageParameters[GfxDevice::kShaderStageCount] = {nullptr, &parameters};
        const uint8_t noValues[16] = {};
        const uint8_t* values[GfxDevice::kShaderStageCount] = {nullptr, noValues};
        device->SetShadersThreadable(programs, stageParameters, values);
    }

    std::unique_ptr<GfxDeviceGLES> device;
    GpuProgramParameters parameters;
    BindingSlotSet channels;
    GpuProgram* program = nullptr;
    GfxBuffer* vertices = nullptr;
    GfxBuffer* elements = nullptr;
    VertexDeclaration* declaration = nullptr;
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    Matrix4x4f worlds[kDrawsPerFrame];
};

DeviceDrawSetup& DeviceDraws()
{
    static DeviceDrawSetup setup;
    return setup;
}

void DrawsOurs(benchmark::State& state)
{
    DeviceDrawSetup& setup = DeviceDraws();
    GfxDeviceGLES& device = *setup.device;
    // The uniform and bind cases work on a context of their own, so the device's context has to be
    // made current before it issues GL calls.
    MakeMasterGLESContextCurrent();
    device.ApplyContextState(1);
    device.InvalidateState();
    device.SetRenderTargets(MakeRenderTargetSetup(1, &setup.color, setup.depth, 0, -1, 1 << 4));
    // Positions are packed with nothing between them, so the stride is three floats, 12 bytes.
    const VertexStreamSource stream{setup.vertices, 3 * sizeof(float)};
    const DrawBuffersRange range{kPrimitiveTriangles, 0, kCubeIndices, 0, 0, kCubeVertices, 1};
    for (auto _ : state)
    {
        // The program is bound once per frame and only the world matrix changes per draw, matching
        // the baseline's single UseProgram.
        setup.BindProgram();
        for (int i = 0; i < kDrawsPerFrame; ++i)
        {
            device.SetWorldMatrix(setup.worlds[i].GetPtr());
            device.DrawBuffers(setup.elements, &stream, 1, &range, 1, setup.declaration, setup.channels);
        }
        device.FinishRendering();
    }
    state.SetItemsProcessed(state.iterations() * kDrawsPerFrame);
}

void DrawsBaseline(benchmark::State& state)
{
    DeviceDrawSetup& setup = DeviceDraws();
    GfxDeviceGLES& device = *setup.device;
    MakeMasterGLESContextCurrent();
    // The target bound and the device's state applied, as the device leaves it.
    device.SetRenderTargets(MakeRenderTargetSetup(1, &setup.color, setup.depth, 0, -1, 1 << 4));
    // Has the device apply its pending state now, because the raw loop below never goes through
    // the device's draw path.
    device.BeforeDrawCall();
    GLFunctions& gl = device.GetApi().gl;
    const GLuint program = static_cast<GlslGpuProgramGLES*>(setup.program)->GetGLProgram();
    // The location is looked up once, outside the timed loop, as it stays fixed for a linked
    // program.
    const GLint mvp = gl.GetUniformLocation(program, "glstate_matrix_mvp");
    const GLuint vertexBuffer =
        static_cast<DrawBufferGLES*>(setup.vertices)->GetDataBuffer()->GetBuffer();
    const GLuint indexBuffer = static_cast<DrawBufferGLES*>(setup.elements)->GetDataBuffer()->GetBuffer();
    // View and projection do not change during the loop, so their product is fetched once and only
    // the world matrix varies.
    const Matrix4x4f viewProjection(device.GetBuiltinParamValues().matrices[kShaderMatViewProj]);
    for (auto _ : state)
    {
        gl.UseProgram(program);
        gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        gl.EnableVertexAttribArray(0);
        // The pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the bind
        // must come first; the null pointer then means offset 0 in it.
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        for (int i = 0; i < kDrawsPerFrame; ++i)
        {
            // The multiplication stays inside the timed loop because the device is also given just
            // a world matrix per draw, while the shader needs the combined one.
            const Matrix4x4f matrix = viewProjection * setup.worlds[i];
            gl.UniformMatrix4fv(mvp, 1, GL_FALSE, matrix.GetPtr());
            // With an element buffer bound, the null pointer is offset 0 in that buffer, and the
            // index type must match the 16-bit values BuildCube stored.
            gl.DrawElements(GL_TRIANGLES, kCubeIndices, GL_UNSIGNED_SHORT, nullptr);
        }
        gl.Finish();
    }
    state.SetItemsProcessed(state.iterations() * kDrawsPerFrame);
    // The raw calls went around the caches: make them true again.
    device.ApplyContextState(1);
    device.InvalidateState();
}
} // namespace

// Cases run in registration order by default. The first four rely on the context their setup made
// current, so they come before the draw cases, which switch to the device's context.
BENCHMARK(UniformsMostlyUnchangedOurs)->Name("UniformsMostlyUnchanged/ours");
BENCHMARK(UniformsMostlyUnchangedBaseline)->Name("UniformsMostlyUnchanged/baseline");
BENCHMARK(FreshBindsOurs)->Name("FreshBinds/ours");
BENCHMARK(FreshBindsBaseline)->Name("FreshBinds/baseline");
BENCHMARK(DrawsOurs)->Name("Draws/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(DrawsBaseline)->Name("Draws/baseline")->Unit(benchmark::kMillisecond);
