/*
 * Draws a light's shadow map from its job into a pooled texture. RenderShadowMap sets up the
 * texture, waits for the job's matrices and hands over to a function for the light type, which
 * clears the target and sets matrices and bias for each view. RenderShadowCasters then selects the
 * casters by mask bit, sorts their draws and issues them, applying a pass again only when
 * something it depends on changes. The device carries state between these steps: matrices and bias
 * must be set before the casters are drawn, because the matrices are read back for sorting and the
 * bias is adjusted while passes are applied.
 */
#include "Runtime/Lighting/Shadows/ShadowMapRendering.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/RenderingMath.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/GraphicsSettings.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ShadowCulling.h"
#include "Runtime/Lighting/Shadows/ShadowCasterSort.h"
#include "Runtime/Lighting/Shadows/ShadowMapJob.h"
#include "Runtime/Lighting/VisibleLights.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr int kDepthBuffer16 = 1;
constexpr int kShadowMapFormat = 3;
constexpr int kFilterPoint = 0;
constexpr int kFilterBilinear = 1;
constexpr uint32_t kClearAll = 7;
constexpr int kTwoSidedShadows = 2;
constexpr int kCullOff = 0;
constexpr int kCullDefault = -1;
constexpr int32_t kSoftShadows = 2;
constexpr uint32_t kPassKeyMask = 0x7FFFFFFFu;
// Renderer types whose casters face the camera (billboards, trails,
// particles): the normal offset would push them along a made-up normal.
constexpr int kFirstFacingRendererType = 5;
constexpr int kLastFacingRendererType = 8;

// The result points into the device's own parameter array, so writing through it changes the live
// value. The id is static, so the name is looked up once.
float* LightShadowBias(GfxDevice& device)
{
    static const FastPropertyName id("orvex_LightShadowBias");
    return device.GetBuiltinParamValues().vectors[id.BuiltinIndex()];
}

// The name must belong to a builtin vector, because its builtin index picks the slot that is
// overwritten.
void WriteVector(GfxDevice& device, const char* name, const Vector4f& value)
{
    const FastPropertyName id(name);
    std::memcpy(device.GetBuiltinParamValues().vectors[id.BuiltinIndex()], value.GetPtr(), sizeof(float) * 4);
}

bool UseScreenSpaceShadows()
{
    const GraphicsSettings* settings = GetGraphicsSettings();
    return settings != nullptr && settings->UseScreenSpaceShadows();
}

class ScopedWireframeOff
{
public:
    // The old mode is read in the initialiser list, before the body switches wireframe off, so the
    // destructor can put it back. Wireframe would leave holes in the casters' depth.
    explicit ScopedWireframeOff(GfxDevice& device) : m_Device(device), m_Saved(device.GetWireframe())
    {
        device.SetWireframe(false);
    }
    ~ScopedWireframeOff() { m_Device.SetWireframe(m_Saved); }
    ScopedWireframeOff(const ScopedWireframeOff&) = delete;
    ScopedWireframeOff& operator=(const ScopedWireframeOff&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Saved;
};

void ClearTarget(GfxDevice& device)
{
    // Colour and depth are both cleared to 1, the far end, so a texel that no caster covers reads
    // as lit.
    static constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    device.Clear(kClearAll, kWhite, 1.0f, 0);
}

void SetViewAndProjection(GfxDevice& device, const Matrix4x4f& view, const Matrix4x4f& projection)
{
    device.SetProjectionMatrix(projection.GetPtr());
    device.SetViewMatrix(view.GetPtr());
}

float OpenGLBiasScale()
{
    return GetGraphicsCaps().usesOpenGLTextureCoords ? 2.0f : 1.0f;
}

void RenderPointFaces(ShadowMapJob& job, RenderTexture& map, GlobalShaderState& context)
{
    GfxDevice& device = GetGfxDevice();
    // StartShadowMapJob turns away point lights whose range is zero or not finite, so this does
    // not divide by zero.
    WriteVector(device, "_LightPositionRange", Vector4f(job.lightPosition, 1.0f / job.lightRange));
    WriteVector(device, "_WorldSpaceLightPos0", Vector4f(job.lightPosition, 1.0f));
    const float bias[4] = {job.shadowBias * OpenGLBiasScale(), 0.0f, 0.0f, 0.0f};
    std::memcpy(LightShadowBias(device), bias, sizeof(bias));
    for (int face = 0; face < 6; ++face)
    {
        RenderTexture::SetActive(&map, 0, face, 0);
        ClearTarget(device);
        // The light's commands run once for the whole map, on the cleared first face. They come
        // before the matrices are set, so any view or projection they leave behind is overwritten.
        if (face == 0 && job.light->lightData != nullptr)
            job.light->lightData->m_CommandBuffers.ExecuteEvent(kLightEventBeforeShadowMap, context);
        SetViewAndProjection(device, job.faceViews[face], job.faceProjections[face]);
        Plane planes[6];
        ExtractProjectionPlanes(job.faceProjections[face] * job.faceViews[face], planes);
        // The mask is rewritten for each face, so bit 0 means "touches this face" and each draw
        // call passes index 0. Afterwards the masks describe the last face only.
        for (ShadowCaster& caster : job.casters)
            caster.cascadeMask = IntersectAABBPlaneBounds(caster.bounds, planes, 4) ? 1u : 0u;
        RenderShadowCasters(job, 0, context);
    }
}

void RenderCascades(ShadowMapJob& job, RenderTexture& map, GlobalShaderState& context)
{
    GfxDevice& device = GetGfxDevice();
    // A w of 0 marks a direction; the point and spot functions write a position with a w of 1.
    WriteVector(device, "_WorldSpaceLightPos0", Vector4f(job.lightDirection, 0.0f));
    RenderTexture::SetActive(&map, 0, 0, 0);
    ClearTarget(device);
    if (job.light->lightData != nullptr)
        job.light->lightData->m_CommandBuffers.ExecuteEvent(kLightEventBeforeShadowMap, context);
    // The larger offset needs all four conditions: soft light, shader level, screen-space
    // collection and the quality setting. A normal bias of 0.4 then becomes 1.0.
    const bool wideNormalOffset = job.shadowType == kSoftShadows && GetGraphicsCaps().shaderLevel >= 30 &&
                                  UseScreenSpaceShadows() && AreSoftShadowsEnabled();
    const float normalBias = job.shadowNormalBias * (wideNormalOffset ? 2.5f : 1.0f);
    const bool single = job.splits.cascadeCount == 1;
    for (int row = 0; row < job.cascadeRows; ++row)
        for (int column = 0; column < job.cascadeColumns; ++column)
        {
            // Cells are numbered row by row: with two columns, row 1 and column 0 is cascade 2.
            const int index = row * job.cascadeColumns + column;
            const ShadowCascade& cascade = job.cascades[index];
            // The cell of a skipped cascade keeps the clear value.
            if (!cascade.valid)
                continue;
            SetViewAndProjection(device, cascade.worldToLight, cascade.projection);
            // Element 10 is the projection's depth scale. It is read back from the device after
            // the matrices are set, so it belongs to the projection in effect.
            const float p22 = device.GetProjectionMatrix()[10];
            // The depth scale turns the bias from a length into clip depth: a bias of 0.05 and a
            // scale of -0.02 give 0.001. The normal bias follows the larger texel side, so coarser
            // cascades get a larger offset: 0.4 with texels of 0.05 by 0.1 gives 0.04.
            const float bias[4] = {-job.shadowBias * p22, 1.0f,
                                   normalBias * std::max(cascade.texelSizeX, cascade.texelSizeY), 0.0f};
            std::memcpy(LightShadowBias(device), bias, sizeof(bias));
            // One cascade keeps a border at the clear value: receivers past
            // the map's edge then read "lit", never a stretched caster.
            const int border = single ? 1 : 0;
            // A single cascade with a 1024 cell draws into 1022 x 1022 texels starting at 1, 1.
            const int viewport[4] = {column * job.cellWidth + border, row * job.cellHeight + border,
                                     job.cellWidth - 2 * border, job.cellHeight - 2 * border};
            device.SetViewport(viewport);
            RenderShadowCasters(job, index, context);
        }
}

void RenderSpot(ShadowMapJob& job, RenderTexture& map, GlobalShaderState& context)
{
    GfxDevice& device = GetGfxDevice();
    WriteVector(device, "_WorldSpaceLightPos0", Vector4f(job.lightPosition, 1.0f));
    RenderTexture::SetActive(&map, 0, 0, 0);
    ClearTarget(device);
    if (job.light->lightData != nullptr)
        job.light->lightData->m_CommandBuffers.ExecuteEvent(kLightEventBeforeShadowMap, context);
    SetViewAndProjection(device, job.cascades[0].worldToLight, job.cascades[0].projection);
    // The third component is the normal offset, which stays 0 for spot and point lights.
    const float bias[4] = {job.shadowBias * OpenGLBiasScale(), 0.0f, 0.0f, 0.0f};
    std::memcpy(LightShadowBias(device), bias, sizeof(bias));
    // Index 0 matches the mask bit that AppendDrawItems sets on each caster.
    RenderShadowCasters(job, 0, context);
}

uint32_t PassKey(const ShadowDrawItem& item, const RenderNode& node)
{
    const uint32_t flag = (node.flags & RenderNode::kShadowsOnly) != 0 ? 0x80000000u : 0u;
    // The mask drops the ID's top bit to make room for the flag, so an ID of -2 becomes
    // 0x7FFFFFFE. Flagged nodes sort after all others. If two materials ever shared a key, the
    // result would still be right, since DrawItem compares material pointers.
    return flag | (static_cast<uint32_t>(item.material->GetInstanceID()) & kPassKeyMask);
}

// What the last caster draw left applied: a run of draws of one pass and
// material applies it once.
struct CasterPassState
{
    // Starts at the mode RenderShadowCasters restores after each view, so the first comparison
    // matches the device.
    int cullMode = kCullDefault;
    const Material* material = nullptr;
    const Shaderform::Pass* pass = nullptr;
    bool facing = false;
    const BindingSlotSet* channels = nullptr;
};

void DrawItem(ShadowMapJob& job, const ShadowDrawItem& item, GlobalShaderState& context,
              CasterPassState& state)
{
    GfxDevice& device = GetGfxDevice();
    const ShadowCaster& caster = job.casters[item.casterIndex];
    const RenderNode& node = job.casterNodes.GetNode(caster.node);
    BaseRenderer* renderer = node.renderer;
    if (renderer == nullptr)
        return;
    const int wanted = renderer->GetCastShadows() == kTwoSidedShadows ? kCullOff : kCullDefault;
    if (wanted != state.cullMode)
    {
        device.SetForceCullMode(wanted);
        state.cullMode = wanted;
    }
    const bool facing =
        node.rendererType >= kFirstFacingRendererType && node.rendererType <= kLastFacingRendererType;
    // Facing is part of the test because the normal offset is chosen when the pass is applied: a
    // mesh and a billboard sharing a material need separate applications.
    if (item.material != state.material || item.pass != state.pass || facing != state.facing)
    {
        float* bias = LightShadowBias(device);
        // The offset is zeroed only while the pass is applied, then put back for the casters that
        // follow.
        const float savedNormalBias = bias[2];
        if (facing)
            bias[2] = 0.0f;
        state.channels = item.material->SetPassWithShader(*item.pass, context, item.shader, item.passIndex);
        if (facing)
            bias[2] = savedNormalBias;
        // Recorded even when the pass gave no channels, so a failing pass is not tried again for
        // each draw of its run.
        state.material = item.material;
        state.pass = item.pass;
        state.facing = facing;
    }
    if (state.channels == nullptr)
        return;
    device.SetWorldMatrixAndType(node.worldMatrix.GetPtr(), node.transformType);
    if (node.draw != nullptr)
        node.draw(job.casterNodes, caster.node, *state.channels, item.subMesh);
    else
        renderer->Render(item.subMesh, *state.channels);
}
} // namespace

// World and view matrices are put back at the end, but the projection stays as the caller set it
// for this view.
void RenderShadowCasters(ShadowMapJob& job, int cascadeIndex, GlobalShaderState& context)
{
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f savedWorld, savedView;
    std::memcpy(savedWorld.GetPtr(), device.GetWorldMatrix(), sizeof(float) * 16);
    std::memcpy(savedView.GetPtr(), device.GetViewMatrix(), sizeof(float) * 16);
    Matrix4x4f view, projection;
    std::memcpy(view.GetPtr(), device.GetViewMatrix(), sizeof(float) * 16);
    std::memcpy(projection.GetPtr(), device.GetProjectionMatrix(), sizeof(float) * 16);
    const Matrix4x4f viewProjection = projection * view;

    std::vector<ShadowSortItem> items;
    items.reserve(job.items.size());
    const uint32_t bit = 1u << cascadeIndex;
    for (uint32_t c = 0; c < job.casters.size(); ++c)
    {
        const ShadowCaster& caster = job.casters[c];
        if ((caster.cascadeMask & bit) == 0)
            continue;
        Vector3f projected;
        // All draws of a caster share the depth of its bounds' centre. A centre outside 0 to 1 is
        // clamped, so it sorts with the nearest or farthest casters.
        viewProjection.PerspectiveMultiplyPoint3(caster.bounds.m_Center, projected);
        const uint32_t depth = QuantizeShadowCasterDepth(projected.z);
        const RenderNode& node = job.casterNodes.GetNode(caster.node);
        // Sorting moves these records, so each one carries its index into job.items to find its
        // draw again.
        for (uint32_t i = caster.firstItem; i < caster.itemEnd; ++i)
            items.push_back(ShadowSortItem{depth, PassKey(job.items[i], node), c, i});
    }
    SortShadowItems(items.data(), items.size());
    if (!items.empty())
    {
        // Both bias terms push casters slightly away from the light, against surfaces shadowing
        // themselves; they are reset to 0 below.
        device.SetUserDepthBias(1.0f, 1.0f);
        device.SetLODFade(0.0f);
        // A new state for each view makes the first draw apply its pass again, as matrices and
        // bias differ between views.
        CasterPassState state;
        for (const ShadowSortItem& item : items)
            DrawItem(job, job.items[item.drawIndex], context, state);
    }
    device.SetWorldMatrix(savedWorld.GetPtr());
    device.SetViewMatrix(savedView.GetPtr());
    device.SetUserDepthBias(0.0f, 0.0f);
    device.SetForceCullMode(kCullDefault);
}

// When this returns null, the job still belongs to the caller and its projection may still be
// running; ReleaseShadowMapJob handles both.
RenderTexture* RenderShadowMap(ShadowMapJob& job, GlobalShaderState& context)
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool == nullptr)
        return nullptr;
    // Size and format are read before the fence completes, so the projection job must leave them
    // alone.
    RenderTexture* map = pool->GetTempBuffer(job.width, job.height, kDepthBuffer16, job.format,
                                             job.isCube ? kTempBufferCubeMap : 0u, kTempReadWriteLinear, 1);
    if (map == nullptr)
        return nullptr;
    map->SetName("Shadowmap");
    const GraphicsCaps& caps = GetGraphicsCaps();
    // A light with hard shadows still gets bilinear filtering when screen-space shadows are on,
    // unless the device rules filtering out.
    const bool filtered =
        job.format == kShadowMapFormat &&
        (caps.alwaysFilterShadowMaps ||
         ((UseScreenSpaceShadows() || job.shadowType == kSoftShadows) && !caps.noShadowMapFiltering));
    map->SetFilterMode(filtered ? kFilterBilinear : kFilterPoint);
    map->ApplySettings();
    // A pooled texture may already exist on the device; if creating it fails, it goes back to the
    // pool.
    if (!map->IsCreated() && !map->Create())
    {
        pool->ReleaseTempBuffer(map);
        return nullptr;
    }
    // Waiting this late gives the projection job time while the texture is set up. Cascades, face
    // matrices and caster masks must not be read earlier.
    CompleteJobFence(job.fence);

    GfxDevice& device = GetGfxDevice();
    // Passes and command buffers work on a copy, so the caller's context object is not handed to
    // them.
    GlobalShaderState passContext = context;
    {
        ScopedWireframeOff wireframe(device);
        const bool savedBackface = device.GetUserBackfaceMode();
        device.SetUserBackfaceMode(job.lightType == kLightPoint);
        switch (job.lightType)
        {
        case kLightPoint:
            RenderPointFaces(job, *map, passContext);
            break;
        case kLightDirectional:
            RenderCascades(job, *map, passContext);
            break;
        case kLightSpot:
            RenderSpot(job, *map, passContext);
            break;
        default:
            break;
        }
        device.SetUserBackfaceMode(savedBackface);
    }
    // Runs after wireframe and backface modes are restored, so the light's commands see the
    // caller's settings.
    if (job.light->lightData != nullptr)
        job.light->lightData->m_CommandBuffers.ExecuteEvent(kLightEventAfterShadowMap, passContext);
    // Must follow the last draw, because DrawItem reads these nodes in each view.
    job.casterNodes.Cleanup();
    return map;
}
