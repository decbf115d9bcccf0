#include "Runtime/Shaders/ShaderWarmup.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/Program.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"
#include "platform/foundation/Clock.h"

#include <array>
#include <cstring>
#include <unordered_set>

namespace
{
// The default full vertex: position, normal, colour (4 bytes), two texture
// coordinates and a tangent, 60 bytes.
constexpr uint32_t kDummyStride = 60;
constexpr uint32_t kDummyVertexCount = 3;
constexpr uint8_t kFloatFormat = 0;
constexpr uint8_t kUNorm8Format = 2;
constexpr std::array<ChannelInfo, kShaderChannelCount> kDefaultLayout = {{
    {0, 0, kFloatFormat, 3},   // position
    {0, 12, kFloatFormat, 3},  // normal
    {0, 24, kUNorm8Format, 4}, // colour
    {0, 28, kFloatFormat, 2},  // first texture coordinate
    {0, 36, kFloatFormat, 2},  // second texture coordinate
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {0, 44, kFloatFormat, 4}, // tangent
}};
constexpr uint32_t kDefaultChannelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) |
                                         (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0) |
                                         (1u << kShaderChannelTexCoord1) | (1u << kShaderChannelTangent);

// The frame, matrices and dummy triangle every warmup draws with: a frame is
// begun when none is, the device's matrices are put back and a frame begun
// here is ended when the warmup is over.
class WarmupFrame
{
public:
    WarmupFrame() : m_Device(GetGfxDevice())
    {
        if (!m_Device.IsInsideFrame())
        {
            m_Device.BeginFrame();
            m_BegunHere = true;
        }
        if (!m_Device.IsValidState())
        {
            m_Device.EndFrame();
            m_BegunHere = false;
            return;
        }
        m_Valid = true;
        std::memcpy(m_World, m_Device.GetWorldMatrix(), sizeof(m_World));
        std::memcpy(m_View, m_Device.GetViewMatrix(), sizeof(m_View));
        std::memcpy(m_Projection, m_Device.GetProjectionMatrix(), sizeof(m_Projection));
        Matrix4x4f ortho;
        ortho.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        const Matrix4x4f identity;
        m_Device.SetProjectionMatrix(ortho.GetPtr());
        m_Device.SetViewMatrix(identity.GetPtr());
        m_Device.SetWorldMatrix(identity.GetPtr());
    }
    ~WarmupFrame()
    {
        if (m_Valid)
        {
            // Setting the view resets the world matrix on the devices, so the
            // world matrix goes last.
            m_Device.SetProjectionMatrix(m_Projection);
            m_Device.SetViewMatrix(m_View);
            m_Device.SetWorldMatrix(m_World);
        }
        if (m_BegunHere)
            m_Device.EndFrame();
    }
    WarmupFrame(const WarmupFrame&) = delete;
    WarmupFrame& operator=(const WarmupFrame&) = delete;

    bool IsValid() const { return m_Valid; }

    // The zeroed triangle, made once; false when the device draws nothing
    // or its buffer has no room.
    bool PrepareTriangle()
    {
        if (!m_Valid || m_Device.GetRenderer() == kGfxRendererNoneSelected)
            return false;
        DynamicVBO& buffer = m_Device.GetDynamicVBO();
        if (!buffer.ReserveBlock(kDummyStride, kDummyVertexCount, 0, kPrimitiveTriangleStrip, m_Triangle))
            return false;
        std::memset(m_Triangle.vertexData, 0, kDummyStride * kDummyVertexCount);
        buffer.CommitBlock(m_Triangle, kDummyVertexCount, 0);
        return true;
    }

    // Applies the pass for the keywords with the shader's defaults and
    // draws the triangle when the pass has a vertex program.
    void DrawVariant(Shader& shader, Shaderform::Pass& pass, const ShaderKeywordSet& keywords)
    {
        GlobalShaderState& global = GetGlobalShaderState();
        global.keywords = keywords;
        const Shaderform::RuntimeShader* runtime = shader.GetRuntimeShader();
        const BindingSlotSet* channels =
            pass.ApplyPass(0, runtime != nullptr ? runtime->defaultProperties : nullptr, global, &shader);
        if (channels == nullptr)
            return;
        m_Device.GetDynamicVBO().DrawBlock(m_Triangle, *channels, kDefaultChannelMask,
                                           DeclarationFor(channels->channelMask), nullptr, 0);
    }

private:
    // The default layout's channels that the vertex program reads.
    VertexDeclaration* DeclarationFor(uint32_t channelMask)
    {
        VertexChannelLayout layout{};
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
            if ((channelMask & (1u << channel)) != 0)
                layout.channels[channel] = kDefaultLayout[channel];
        return m_Device.GetVertexDeclaration(layout);
    }

    GfxDevice& m_Device;
    bool m_BegunHere = false;
    bool m_Valid = false;
    float m_World[16];
    float m_View[16];
    float m_Projection[16];
    DynamicVBOChunkHandle m_Triangle;
};

// Keeps the global keywords of the caller across a warmup.
class SavedGlobalKeywords
{
public:
    SavedGlobalKeywords() : m_Keywords(GetGlobalShaderState().keywords) {}
    ~SavedGlobalKeywords() { GetGlobalShaderState().keywords = m_Keywords; }
    SavedGlobalKeywords(const SavedGlobalKeywords&) = delete;
    SavedGlobalKeywords& operator=(const SavedGlobalKeywords&) = delete;

private:
    ShaderKeywordSet m_Keywords;
};

// The stage whose variants a pass is warmed through: the one of vertex and
// fragment programs with more variants (the fragment program on a tie).
Shaderform::Program* ProgramToEnumerate(const Shaderform::Pass& pass)
{
    Shaderform::Program* vertex = pass.state.programs[Shaderform::kVertexStage];
    Shaderform::Program* fragment = pass.state.programs[Shaderform::kFragmentStage];
    if (vertex == nullptr || fragment == nullptr)
        return vertex != nullptr ? vertex : fragment;
    return vertex->subPrograms.size() > fragment->subPrograms.size() ? vertex : fragment;
}

// Passes and programs already warmed in this run.
struct Visited
{
    std::unordered_set<const void*> passes;
    std::unordered_set<const void*> programs;
};

// The combinations the pass contributes, each drawn.
int WarmPass(WarmupFrame& frame, Shader& shader, Shaderform::Pass& pass, Visited& visited)
{
    if (pass.kind != Shaderform::Pass::kNormal || !visited.passes.insert(&pass).second)
        return 0;
    Shaderform::Program* program = ProgramToEnumerate(pass);
    if (program == nullptr)
        return 1;
    if (!visited.programs.insert(program).second)
        return 0;
    // Drawing may drop failed variants from the program: walk a copy.
    std::vector<ShaderKeywordSet> keywordSets;
    for (const Shaderform::SubProgram* variant : program->subPrograms)
        keywordSets.push_back(variant->keywords);
    for (const ShaderKeywordSet& keywords : keywordSets)
        frame.DrawVariant(shader, pass, keywords);
    return static_cast<int>(keywordSets.size());
}

// The first pass of the light mode in the first subshader within the LOD
// limit that has one.
Shaderform::Pass* FindPassOfLightMode(const Shaderform::RuntimeShader& runtime, int lightMode)
{
    const int maximumLOD = Shader::GetGlobalMaximumLOD();
    for (const Shaderform::SubShader* subShader : runtime.subShaders)
    {
        if (subShader->lod > maximumLOD || subShader->passes.empty())
            continue;
        for (Shaderform::Pass* pass : subShader->passes)
            if (pass->state.lightMode == lightMode)
                return pass;
    }
    return nullptr;
}
} // namespace

void WarmupAllShaders()
{
    if (!IsGfxDevice())
        return;
    WarmupFrame frame;
    if (!frame.IsValid())
        return;
    const double start = foundation::GetClockTime();
    if (!frame.PrepareTriangle())
        return;

    dynamic_array<Object*> objects;
    FindObjectsOfClassID(ClassID::Shader, objects, false);
    // Held by id: a shader destroyed meanwhile is skipped.
    std::vector<PPtr<Shader>> shaders;
    for (Object* object : objects)
        shaders.emplace_back(static_cast<Shader*>(object));

    Visited visited;
    int shaderCount = 0;
    int combinations = 0;
    for (const PPtr<Shader>& handle : shaders)
    {
        Shader* shader = handle.Dereference();
        Shaderform::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
        if (runtime == nullptr)
            continue;
        ++shaderCount;
        SavedGlobalKeywords keywords;
        // A variant failing while drawn only queues the shader's switch to
        // the error shader, so its subshaders stay as they are meanwhile.
        for (const Shaderform::SubShader* subShader : runtime->subShaders)
            for (Shaderform::Pass* pass : subShader->passes)
                combinations += WarmPass(frame, *shader, *pass, visited);
    }
    PrintConsole("Shader warmup: %i shaders %i combinations %.3fs\n", shaderCount, combinations,
                 foundation::GetClockTime() - start);
}

void WarmupShaderVariants(ShaderVariantList& list)
{
    if (list.warmedUp)
        return;
    list.warmedUp = true;
    if (list.shaders.empty() || !IsGfxDevice())
        return;
    WarmupFrame frame;
    if (!frame.IsValid() || !frame.PrepareTriangle())
        return;
    SavedGlobalKeywords keywords;
    for (const ShaderVariantList::ShaderVariants& entry : list.shaders)
    {
        for (const ShaderVariantRecord& variant : entry.variants)
        {
            if (variant.passType >= kLightModeCount)
                continue;
            // Looked up per variant: a draw may change the shader.
            Shader* shader = entry.shader.Dereference();
            const Shaderform::RuntimeShader* runtime =
                shader != nullptr ? shader->GetRuntimeShader() : nullptr;
            if (runtime == nullptr)
                break;
            Shaderform::Pass* pass = FindPassOfLightMode(*runtime, variant.passType);
            if (pass != nullptr && pass->kind == Shaderform::Pass::kNormal)
                frame.DrawVariant(*shader, *pass, variant.keywords);
        }
    }
}
