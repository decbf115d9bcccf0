// DemoFrame: one frame of the demo scene (level0 of the built demo bundle) on
// Mesa's llvmpipe, into an off-screen target of the phone screen's size,
// waited for with glFinish. ours: the engine's camera pass
// (scene cull, the forward loop with its sort, light and probe set-up and
// batching, the device's draws). baseline: the same meshes' vertex data drawn
// with raw GL calls through the same programs (the GLSL of the scene's
// shaders, compiled here), every uniform set by hand, one draw per object:
// the least a hand-written renderer would do for the same picture.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GfxDevice/GlslStageSource.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Transform/RuntimeSceneManager.h"
#include "Runtime/Transform/Scene.h"
#include "Runtime/Transform/Transform.h"
#include "tests/support/ContentBundle.h"
#include "tests/support/DemoPlayer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The demo content (the game's managers and assets, the demo scene as the
// only level) built into a bundle of the bench's own, its Info file beside
// the data folder as the build places it beside bilm; empty when it does not
// build.
std::string BuildDemoData()
{
    // Static because the player goes on using the folder after this function returns; a local one
    // would be gone by then.
    static const TemporaryFolder bundle;
    const TestContent content(TestContent::Start::kDemo);
    if (content.Build(bundle / "Data").status != 0)
        return {};
    // With an error code the copy reports failure through the value instead of throwing, and the
    // function then returns an empty path.
    std::error_code error;
    std::filesystem::copy_file(std::string(ORVEX_CONTENT_DIR) + "/Info.txt", bundle / "Info.txt",
                               std::filesystem::copy_options::overwrite_existing, error);
    return error ? std::string() : bundle / "Data";
}

DemoPlayer& Player()
{
    // The content is built on the first call, and both benchmarks share the one player and its GL
    // context.
    static DemoPlayer player(BuildDemoData());
    return player;
}

// The first combined GLSL text of a shader file: its first pass's program.
std::string FirstProgramText(const std::string& path)
{
    std::ifstream stream(path);
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // Finds the quote that opens the program text. A file that cannot be read gives an empty text,
    // so nothing is found and the result is an empty string.
    const size_t start = text.find("\"#version");
    // The text ends at the first line that starts with a quote. If no start was found, npos is
    // carried on to the test below.
    const size_t end = start == std::string::npos ? start : text.find("\n\"", start);
    // Skips the opening quote and keeps the last newline: with start 10 and end 50 it takes the 40
    // characters 11 to 50, and 50 is the newline.
    return end == std::string::npos ? std::string() : text.substr(start + 1, end - start);
}

GLuint CompileProgram(GLFunctions& gl, const std::string& combined)
{
    const GlslStageTexts stages = SplitGlslStages(combined);
    const std::string fragment = PatchFragmentSource(stages.fragment, 2, true, false);
    const GLuint program = gl.CreateProgram();
    for (const auto& [type, text] : {std::pair{GLenum(GL_VERTEX_SHADER), stages.vertex},
                                     std::pair{GLenum(GL_FRAGMENT_SHADER), fragment}})
    {
        const GLuint shader = gl.CreateShader(type);
        const char* source = text.c_str();
        gl.ShaderSource(shader, 1, &source, nullptr);
        gl.CompileShader(shader);
        gl.AttachShader(program, shader);
        // GL only marks an attached shader for deletion; it stays until the program lets go of it.
        gl.DeleteShader(shader);
    }
    // Locations take effect at link time, so they must be bound before LinkProgram. The numbers 0,
    // 1 and 2 match the attribute order in UploadMesh.
    gl.BindAttribLocation(program, 0, "in_POSITION0");
    gl.BindAttribLocation(program, 1, "in_NORMAL0");
    gl.BindAttribLocation(program, 2, "in_TEXCOORD0");
    gl.LinkProgram(program);
    GLint linked = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    // Compile results are not read one by one: a shader that failed to compile also fails the
    // link. The 0 returned then makes Complete() false.
    return linked != 0 ? program : 0;
}

// One object of the scene as raw GL draws it.
struct RawObject
{
    // Holds plain GL names and values and frees nothing itself, so copying it into the object list
    // is harmless. The texture stays 0 for lit objects, which Draw does not bind one for.
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint buffers[2] = {};
    GLuint texture = 0;
    GLsizei indexCount = 0;
    Matrix4x4f model;
    ColorRGBAf color;
};

// The scene's meshes, materials and placements as the engine loaded them,
// turned into buffers, programs and values of their own.
class RawScene
{
public:
    // Needs the player's GL context and a loaded scene, which the caller checks through
    // LoadedPlayer.
    RawScene()
    {
        GLFunctions& gl = Player().Device().GetApi().gl;
        // Compiled before the objects are gathered, because AddObject copies these program names
        // into each object.
        m_Lit = CompileProgram(gl, FirstProgramText(std::string(ORVEX_CONTENT_DIR) + "/shaders/Lit.shader"));
        m_Unlit = CompileProgram(gl, FirstProgramText(std::string(ORVEX_CONTENT_DIR) + "/shaders/Unlit.shader"));
        dynamic_array<Transform*> roots(kMemTempAlloc);
        GetRuntimeSceneManager().GetActiveScene()->GetRootTransforms(roots);
        // Only root transforms are visited; AddObject does not go down to their children.
        for (Transform* root : roots)
            AddObject(gl, *root);
        Camera* camera = FindMainCamera();
        // Taken once, so every raw frame is drawn from where the camera stood when this object was
        // built.
        m_ViewProjection = camera->GetWorldToClipMatrix();
        // A target of the engine's target's size: colour and depth.
        gl.GenFramebuffers(1, &m_Framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        gl.GenRenderbuffers(2, m_Renderbuffers);
        const GLenum formats[2] = {GL_RGBA8, GL_DEPTH_COMPONENT24};
        const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
        // Entry i of both arrays belongs together: colour storage goes to the colour attachment,
        // depth storage to the depth attachment.
        for (int i = 0; i < 2; ++i)
        {
            gl.BindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffers[i]);
            gl.RenderbufferStorage(GL_RENDERBUFFER, formats[i], DemoPlayer::kFrameWidth, DemoPlayer::kFrameHeight);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachments[i], GL_RENDERBUFFER, m_Renderbuffers[i]);
        }
        // Only remembered here; Complete() reports it, and the benchmark skips the run if it is
        // false.
        m_FramebufferComplete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        const ColorRGBAf ambient = GetRenderSettings()->GetScaledAmbientSkyColor();
        // Ambient colour is converted from gamma to linear before it is handed to the lit program;
        // alpha is not used.
        m_Ambient[0] = GammaToLinearSpace(ambient.r);
        m_Ambient[1] = GammaToLinearSpace(ambient.g);
        m_Ambient[2] = GammaToLinearSpace(ambient.b);
    }

    // The scene must yield exactly three drawable objects. The benchmark reports that same number
    // as its draw count, so the two must change together.
    bool Complete() const { return m_Lit != 0 && m_Unlit != 0 && m_Objects.size() == 3 && m_FramebufferComplete; }

    void Draw(GLFunctions& gl) const
    {
        gl.BindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        gl.Viewport(0, 0, DemoPlayer::kFrameWidth, DemoPlayer::kFrameHeight);
        gl.ClearColor(0, 0, 0, 1);
        gl.ClearDepthf(1);
        // Has to come before the clear, since GL leaves the depth buffer untouched while depth
        // writes are off.
        gl.DepthMask(GL_TRUE);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthFunc(GL_LEQUAL);
        gl.Enable(GL_CULL_FACE);
        gl.CullFace(GL_BACK);
        // GL takes counter-clockwise faces as the front by default; here the clockwise ones are
        // kept and the others culled.
        gl.FrontFace(GL_CW);
        gl.Disable(GL_BLEND);
        for (const RawObject& object : m_Objects)
        {
            gl.UseProgram(object.program);
            // The model matrix is applied first, then the camera's. Both this product and the
            // model matrix are uploaded without transposing, so m_Data has to be in column order.
            const Matrix4x4f mvp = m_ViewProjection * object.model;
            gl.UniformMatrix4fv(gl.GetUniformLocation(object.program, "glstate_matrix_mvp"), 1, GL_FALSE, mvp.m_Data);
            // Reads four floats starting at r, so the colour's members must lie one after another
            // in r, g, b, a order.
            gl.Uniform4fv(gl.GetUniformLocation(object.program, "_Color"), 1, &object.color.r);
            if (object.program == m_Lit)
            {
                gl.UniformMatrix4fv(gl.GetUniformLocation(object.program, "_Object2World"), 1, GL_FALSE,
                                    object.model.m_Data);
                gl.Uniform4fv(gl.GetUniformLocation(object.program, "_WorldSpaceLightPos0"), 1, m_TowardsLight);
                gl.Uniform4fv(gl.GetUniformLocation(object.program, "_LightColor0"), 1, m_LightColor);
                // The names must stay in red, green, blue order, because c also picks the ambient
                // channel. An ambient green of 0.3 sends (0, 0, 0, 0.3) to orvex_SHAg.
                const char* names[] = {"orvex_SHAr", "orvex_SHAg", "orvex_SHAb"};
                for (int c = 0; c < 3; ++c)
                {
                    const float constant[4] = {0, 0, 0, m_Ambient[c]};
                    gl.Uniform4fv(gl.GetUniformLocation(object.program, names[c]), 1, constant);
                }
            }
            else
            {
                // Scale 1 and offset 0 leave the texture coordinates as they are.
                const float scaleOffset[4] = {1, 1, 0, 0};
                gl.Uniform4fv(gl.GetUniformLocation(object.program, "_MainTex_ST"), 1, scaleOffset);
                gl.ActiveTexture(GL_TEXTURE0);
                gl.BindTexture(GL_TEXTURE_2D, object.texture);
                // A sampler uniform takes the number of the texture unit, here 0 for GL_TEXTURE0,
                // not the texture's name.
                gl.Uniform1i(gl.GetUniformLocation(object.program, "_MainTex"), 0);
            }
            gl.BindVertexArray(object.vertexArray);
            // The null pointer is an offset of zero into the index buffer that the vertex array
            // remembers.
            gl.DrawElements(GL_TRIANGLES, object.indexCount, GL_UNSIGNED_SHORT, nullptr);
        }
        gl.BindVertexArray(0);
    }

private:
    void AddObject(GLFunctions& gl, Transform& transform)
    {
        GameObject* gameObject = transform.GetGameObjectPtr();
        if (gameObject == nullptr)
            return;
        // A light does not end the function: the object may carry a mesh as well. With several
        // lights the last one visited wins, as each overwrites the same two members.
        if (auto* light = static_cast<Light*>(gameObject->QueryComponentByExactClassID(ClassID::Light)))
        {
            const SharedLightData& data = light->GetSharedLightData();
            // The light shines along its forward axis, and the program wants the way towards it,
            // so the axis is negated. Forward (0, 0, 1) gives (0, 0, -1, 0); the last 0 marks a
            // direction, not a position.
            const Vector3f forward = data.m_LightToWorld.GetAxisZ();
            const float towards[4] = {-forward.x, -forward.y, -forward.z, 0};
            std::memcpy(m_TowardsLight, towards, sizeof(towards));
            const float color[4] = {data.m_Color.r * data.m_Intensity, data.m_Color.g * data.m_Intensity,
                                    data.m_Color.b * data.m_Intensity, 1};
            std::memcpy(m_LightColor, color, sizeof(color));
        }
        auto* filter = static_cast<MeshFilter*>(gameObject->QueryComponentByExactClassID(ClassID::MeshFilter));
        auto* renderer = static_cast<Renderer*>(gameObject->QueryComponentByExactClassID(ClassID::MeshRenderer));
        Mesh* mesh = filter != nullptr ? filter->GetSharedMesh() : nullptr;
        // A material that is missing or of another type ends up null, and the object is then left
        // out, which Complete() notices by the count.
        auto* material = renderer != nullptr ? dynamic_cast<Material*>(FindLiveObject(renderer->GetMaterial(0)))
                                             : nullptr;
        if (mesh == nullptr || material == nullptr)
            return;
        RawObject object;
        // The exact shader name decides. Any other material is drawn with the unlit program, so a
        // new shader in the scene would need a case here and in Draw.
        const bool lit = material->GetShader()->GetNameString() == "Bilm/Lit";
        object.program = lit ? m_Lit : m_Unlit;
        transform.GetLocalToWorldMatrix(object.model);
        object.color = material->GetColor(FastPropertyName("_Color"));
        UploadMesh(gl, *mesh, object);
        // A missing or non-2D texture is passed on as null and gives texture name 0.
        if (!lit)
            object.texture = UploadTexture(gl, dynamic_cast<Texture2D*>(material->GetTexture(FastPropertyName("_MainTex"))));
        m_Objects.push_back(object);
    }

    // Positions, normals and first texture coordinates packed per vertex;
    // the first sub-mesh's 16-bit indices.
    static void UploadMesh(GLFunctions& gl, const Mesh& mesh, RawObject& object)
    {
        const VertexData& vertices = mesh.GetVertexData();
        std::vector<float> packed;
        for (uint32_t v = 0; v < vertices.GetVertexCount(); ++v)
        {
            // Eight floats a vertex: position at 0, normal at 3, texture coordinate at 6. The
            // copies of 12, 12 and 8 bytes expect the mesh to have all three channels, stored as
            // 32-bit floats.
            float values[8];
            std::memcpy(values, vertices.ChannelData(kShaderChannelVertex, v), 12);
            std::memcpy(values + 3, vertices.ChannelData(kShaderChannelNormal, v), 12);
            std::memcpy(values + 6, vertices.ChannelData(kShaderChannelTexCoord0, v), 8);
            packed.insert(packed.end(), values, values + 8);
        }
        const SubMesh& subMesh = mesh.GetSubMesh(0);
        const std::vector<uint8_t>& indices = mesh.GetIndexBuffer();
        object.indexCount = static_cast<GLsizei>(subMesh.indexCount);
        gl.GenVertexArrays(1, &object.vertexArray);
        // Bound before the buffers, because the vertex array records the index buffer binding and
        // the attribute pointers set while it is bound.
        gl.BindVertexArray(object.vertexArray);
        gl.GenBuffers(2, object.buffers);
        gl.BindBuffer(GL_ARRAY_BUFFER, object.buffers[0]);
        gl.BufferData(GL_ARRAY_BUFFER, packed.size() * sizeof(float), packed.data(), GL_STATIC_DRAW);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, object.buffers[1]);
        // Two bytes an index, so 36 indices upload 72 bytes. firstByte is already a byte offset
        // and is added unscaled.
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, subMesh.indexCount * 2, indices.data() + subMesh.firstByte,
                      GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        for (GLuint attribute = 0; attribute < 3; ++attribute)
        {
            // The texture coordinate has two floats, the position and the normal three.
            const GLint size = attribute == 2 ? 2 : 3;
            gl.EnableVertexAttribArray(attribute);
            // The offsets come out as 0, 12 and 24 bytes within a stride of 32. They must follow
            // the packing above.
            gl.VertexAttribPointer(attribute, size, GL_FLOAT, GL_FALSE, stride,
                                   reinterpret_cast<const void*>(uintptr_t(attribute * 3 * sizeof(float))));
        }
        // Unbound so that later buffer bindings do not change this object's record.
        gl.BindVertexArray(0);
    }

    static GLuint UploadTexture(GLFunctions& gl, Texture2D* texture)
    {
        ImageReference image;
        // Asks for the first mip level of the first image; without it the result is 0, GL's name
        // for no texture.
        if (texture == nullptr || !texture->GetWritableImageReference(image, 0, 0))
            return 0;
        GLuint name = 0;
        gl.GenTextures(1, &name);
        gl.BindTexture(GL_TEXTURE_2D, name);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.GetWidth(), image.GetHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      image.GetImageData());
        // Only level 0 is uploaded. GL's default minifying filter reads mipmaps and would treat
        // such a texture as incomplete, so a filter without them is required.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return name;
    }

    GLuint m_Lit = 0;
    GLuint m_Unlit = 0;
    GLuint m_Framebuffer = 0;
    GLuint m_Renderbuffers[2] = {};
    bool m_FramebufferComplete = false;
    std::vector<RawObject> m_Objects;
    Matrix4x4f m_ViewProjection;
    // These two starting values stay in use when no root object has a light.
    float m_TowardsLight[4] = {0, 0, -1, 0};
    float m_LightColor[4] = {1, 1, 1, 1};
    float m_Ambient[3] = {};
};

// The player with level0 loaded, or null after marking the run skipped.
DemoPlayer* LoadedPlayer(benchmark::State& state)
{
    DemoPlayer& player = Player();
    if (!player.LoadedScene().empty())
        return &player;
    // The caller must return on null, before it reaches its timed loop.
    state.SkipWithError("the demo bundle's first scene did not load");
    return nullptr;
}

void DemoFrameOurs(benchmark::State& state)
{
    DemoPlayer* loaded = LoadedPlayer(state);
    if (loaded == nullptr)
        return;
    DemoPlayer& player = *loaded;
    GLFunctions& gl = player.Device().GetApi().gl;
    for (auto _ : state)
    {
        const GfxDeviceStats::Counters counters = player.RenderCameras();
        // GL calls may return before the drawing is done; waiting here puts the whole frame inside
        // the timing.
        gl.Finish();
        benchmark::DoNotOptimize(counters.drawCalls);
    }
    // One more frame after the timed loop, only to read the draw count.
    const GfxDeviceStats::Counters counters = player.RenderCameras();
    state.counters["draws"] = counters.drawCalls;
}

void DemoFrameBaseline(benchmark::State& state)
{
    DemoPlayer* loaded = LoadedPlayer(state);
    if (loaded == nullptr)
        return;
    DemoPlayer& player = *loaded;
    GLFunctions& gl = player.Device().GetApi().gl;
    // Static, so repeated runs of this function reuse the buffers and programs. It is built only
    // after the scene is known to be loaded, and outside the timed loop.
    static const RawScene scene;
    if (!scene.Complete())
    {
        state.SkipWithError("the scene's programs or objects could not be made for raw GL");
        return;
    }
    for (auto _ : state)
    {
        scene.Draw(gl);
        gl.Finish();
    }
    // One draw for each object, and Complete() has made sure there are three.
    state.counters["draws"] = 3;
    // The device's cached state no longer matches the context.
    player.Device().InvalidateState();
}

BENCHMARK(DemoFrameOurs)->Name("DemoFrame/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(DemoFrameBaseline)->Name("DemoFrame/baseline")->Unit(benchmark::kMicrosecond);
} // namespace
