/*
 * Finds and caches one material per cube filter shader, and draws single faces of a cube render
 * texture with a given material. A face is drawn as one quad whose corners carry the directions
 * towards that face's corners, so a shader can sample a cube texture by direction. The caller sets
 * values on the drawer's sheet before each face; drawing hands them to the device and empties the
 * sheet. The cached materials outlive the drawers and serve later calls until shutdown.
 */
#include "Runtime/Lighting/CubemapFaceDraw.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Textures/RenderTexture.h"

namespace
{
// Hide and don't save: the engine's own material.
constexpr uint32_t kEngineHideFlags = 61;
constexpr uint32_t kClearColor = 1;

// Indexed by CubeFilterShader, so the order has to match that enum.
constexpr const char* kShaderNames[kCubeFilterShaderCount] = {"Hidden/CubeBlend", "Hidden/CubeCopy",
                                                              "Hidden/CubeBlur"};

// Forgotten, not destroyed, at shutdown: the objects go with the others.
PPtr<Material> g_Materials[kCubeFilterShaderCount];
// The bool is only there to make the registration run during static initialisation.
const bool g_MaterialsCleanup = (RegisterInitCleanupCallbacks(
                                     nullptr,
                                     [](void*)
                                     {
                                         for (PPtr<Material>& material : g_Materials)
                                             material = PPtr<Material>();
                                     },
                                     0, nullptr),
                                 true);

// A shader the device cannot run counts as missing: its faces would be
// cleared and never drawn.
Shader* FindFilterShader(CubeFilterShader which)
{
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader(kShaderNames[which]) : nullptr;
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

struct CornerDirections
{
    float direction[4][3]; // at quad corners (0,0), (1,0), (1,1), (0,1)
};

// Device face order +x, -x, +y, -y, +z, -z.
constexpr CornerDirections kFaceCorners[6] = {
    {{{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}}},
    {{{-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}}},
    {{{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}},
    {{{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}}},
    {{{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}}},
    {{{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}}},
};
} // namespace

Material* GetCubeFilterMaterial(CubeFilterShader which)
{
    // A material that no longer resolves is created anew from its shader.
    if (Material* material = g_Materials[which].Dereference())
        return material;
    Shader* shader = FindFilterShader(which);
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(shader, kEngineHideFlags);
    g_Materials[which] = material;
    return material;
}

bool CubeFilterShadersPresent(const CubeFilterShader* shaders, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // A cached material already shows that its shader was found, so the lookup is skipped;
        // nothing is created here.
        if (g_Materials[shaders[i]].Dereference() == nullptr && FindFilterShader(shaders[i]) == nullptr)
            return false;
    }
    return true;
}

CubeFaceDrawer::CubeFaceDrawer(GfxDevice& device)
    : m_Device(device), m_Values(new ShaderPropertySheet(kMemRenderer))
{
}

CubeFaceDrawer::~CubeFaceDrawer()
{
    // The sheet is given back through Release, with the label it was constructed with, rather than
    // deleted.
    m_Values->Release(kMemRenderer);
}

void CubeFaceDrawer::DrawFace(Material& material, RenderTexture& target, int mip, int face, float depth)
{
    // The face has to be the active target before the clear, which would otherwise hit whatever
    // was bound.
    RenderTexture::SetActive(&target, mip, face, 0);
    // Every device of this player asks for it: a tiled GPU then starts the
    // face afresh instead of loading what the face held.
    static constexpr float kClearValue[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    m_Device.Clear(kClearColor, kClearValue, 1.0f, 0);
    LoadOrthoProjection(-1.0f, 100.0f, false, m_Device);
    Shader* shader = material.GetShader();
    const BindingSlotSet* channels = material.SetPass(
        0, GetGlobalShaderState(), shader != nullptr ? shader->GetActiveSubShaderIndex() : 0);
    // The device takes a copy, so the sheet can be emptied at once. This comes before the early
    // return, so one face's values do not carry over to the next even when nothing is drawn.
    m_Device.SetShaderPropertiesCopied(*m_Values);
    m_Values->Clear(true);
    if (channels == nullptr)
        return;
    const CornerDirections& corners = kFaceCorners[face];
    // Drawn (0,0), (0,1), (1,1), (1,0): table corners 0, 3, 2, 1.
    static constexpr int kCornerOrder[4] = {0, 3, 2, 1};
    static constexpr float kCornerPosition[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m_Device.ImmediateBegin(kPrimitiveQuads, channels);
    for (int corner : kCornerOrder)
    {
        // On face 0 the vertex at (0,0) carries (1, 1, 1), and the next, at (0,1), carries (1, -1,
        // 1).
        const float* direction = corners.direction[corner];
        m_Device.ImmediateTexCoordAll(direction[0], direction[1], direction[2]);
        m_Device.ImmediateVertex(kCornerPosition[corner][0], kCornerPosition[corner][1], depth);
    }
    m_Device.ImmediateEnd();
}
