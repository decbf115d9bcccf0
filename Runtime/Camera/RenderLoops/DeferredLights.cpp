/*
 * Draws the visible lights one after another into the light buffer, with stencil and depth tests
 * limiting which pixels each one reaches. RenderDeferredLights sets up the device and runs the
 * camera's command buffers around the loop. LightPass::Draw asks PlanDeferredLight for a plan,
 * binds the target, sets the light's values and shadows, may mark the volume in the stencil, and
 * then draws the shape once per pass. LightPass keeps the device states across lights, and because
 * shadow setup can change the bound target, the target is bound again after it.
 */
#include "Runtime/Camera/RenderLoops/DeferredLights.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/Camera/RenderLoops/DeferredLightPlan.h"
#include "Runtime/Camera/RenderLoops/DeferredLightShadows.h"
#include "Runtime/Camera/RenderLoops/DeferredStencil.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/RenderLoops/PerDrawValueCaches.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoopCamera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightSetup.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/VisibleLights.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Textures/Builtin/BuiltinTextures.h"
#include "Runtime/Textures/Texture2D.h"

#include <cstring>

namespace
{
Mesh* LightMesh(DeferredLightPlan::Shape shape)
{
    const char* name = nullptr;
    switch (shape)
    {
    case DeferredLightPlan::kPyramid:
        name = "pyramid.fbx";
        break;
    case DeferredLightPlan::kIcosphere:
        name = "icosphere.fbx";
        break;
    case DeferredLightPlan::kIcosahedron:
        name = "icosahedron.fbx";
        break;
    default:
        return nullptr;
    }
    return static_cast<Mesh*>(GetBuiltinResourceManager().GetResource(ClassID::Mesh, name));
}

// The light's volume in world space: the unit pyramid stretched over the
// spot's cone, or the unit sphere scaled to the range.
Matrix4x4f VolumeMatrix(const SharedLightData& light, const Vector3f& position)
{
    Matrix4x4f matrix;
    if (light.m_Type == kLightSpot)
    {
        matrix = light.m_LightToWorld;
        // Dividing by the cotangent multiplies by the tangent of the half angle: range 10 with
        // cotangent 2 gives 5. Columns 0 and 1 take this sideways scale, column 2 takes the range,
        // and column 3, the light's position, stays unscaled.
        const float side = light.m_Range / light.m_CotanHalfSpotAngle;
        for (int row = 0; row < 3; ++row)
        {
            matrix.Get(row, 0) *= side;
            matrix.Get(row, 1) *= side;
            matrix.Get(row, 2) *= light.m_Range;
        }
        return matrix;
    }
    matrix.SetIdentity();
    matrix.Get(0, 0) = matrix.Get(1, 1) = matrix.Get(2, 2) = light.m_Range;
    matrix.Get(0, 3) = position.x;
    matrix.Get(1, 3) = position.y;
    matrix.Get(2, 3) = position.z;
    return matrix;
}

void DrawLightShape(RenderLoop& context, const VisibleLight& light, const DeferredLightPlan& plan,
                    const BindingSlotSet* channels)
{
    if (plan.shape == DeferredLightPlan::kViewportQuad)
    {
        // The quad covers only the light's screen rectangle. The distance lies just beyond the
        // near plane, by a factor of 1.001, so the corner rays do not end exactly on it.
        const Rectf& rect = light.screenRect;
        DrawViewportQuad(context, channels, rect.x, rect.x + rect.width, rect.y, rect.y + rect.height,
                         1.001f * context.GetCamera().GetNearPlane());
        return;
    }
    Mesh* mesh = LightMesh(plan.shape);
    if (mesh == nullptr || channels == nullptr)
        return;
    DrawMeshWithMatrix(*channels, *mesh, VolumeMatrix(*light.lightData, light.position), 0, 0);
}

GfxBlendState ColorWritesOnly(uint8_t mask)
{
    // One and Zero with add replace the target's value, so the mask alone decides: 0 keeps colour
    // untouched, 15 writes the four channels.
    return GfxBlendState{mask, kBlendOne, kBlendZero, kBlendOne, kBlendZero, kBlendOpAdd, kBlendOpAdd, 0};
}

class LightPass
{
public:
    LightPass(RenderLoop& context, const DeferredLayerMap& layers, const DeferredLightSettings& settings,
              GlobalShaderState& passContext)
        : m_Context(context), m_Layers(layers), m_Settings(settings), m_PassContext(passContext),
          m_Device(GetGfxDevice()), m_Properties(*passContext.properties)
    {
        m_StencilOff = m_Device.CreateStencilState(DeferredStencil::Off());
        m_MarkBlend = m_Device.CreateBlendState(ColorWritesOnly(0));
        m_RestoreBlend = m_Device.CreateBlendState(ColorWritesOnly(15));
        // Culling is off so a single draw of the volume rasterizes its front and back faces alike;
        // depth is tested but not written.
        m_MarkRaster = m_Device.CreateRasterState(GfxRasterState{kCullOff, 0, 0.0f});
        m_MarkDepth = m_Device.CreateDepthState(GfxDepthState{0, kFuncLEqual});
        // Index 0 is for a volume seen from outside, index 1 for one the camera is inside. Draw
        // picks the same index in m_Raster and m_Depth, so the pairs must stay in step.
        m_Raster[0] = m_Device.CreateRasterState(GfxRasterState{kCullBack, 0, 0.0f});
        m_Raster[1] = m_Device.CreateRasterState(GfxRasterState{kCullFront, 0, 0.0f});
        m_Depth[0] = m_Device.CreateDepthState(GfxDepthState{0, kFuncLEqual});
        m_Depth[1] = m_Device.CreateDepthState(GfxDepthState{0, kFuncGreater});
    }

    DeviceStencilState* StencilOff() const { return m_StencilOff; }

    void Draw(const VisibleLight& light)
    {
        DeferredLightPlan plan;
        if (!light.onScreen ||
            !PlanDeferredLight(light, m_Layers.ExclusionBitsOfLight(light.cullingMask), plan))
            return;
        // The target is bound on the first light that will be drawn, so a loop without one leaves
        // it alone. When that binding fails, m_TargetMissing skips the rest of the lights.
        if (!m_TargetBound)
        {
            m_TargetBound = true;
            m_TargetMissing = m_Settings.bindTarget && !m_Settings.bindTarget();
        }
        if (m_TargetMissing)
            return;
        const SharedLightData& data = *light.lightData;
        SetLightKeywords(data, m_PassContext.keywords);
        ResetShadowKeywords(m_PassContext);
        SetLightValues(data, plan);
        // Setup leaves the shadow map bound, so on true the light buffer has to come back before
        // drawing. If it cannot, this light is dropped and the next one is still tried.
        if (m_Settings.shadows != nullptr &&
            m_Settings.shadows->Setup(light, *m_Settings.material, m_PassContext) && m_Settings.bindTarget &&
            !m_Settings.bindTarget())
            return;

        // The mark goes into the stencil only, since its blend state writes no colour; the passes
        // below then add kVolumeMark to their reference. Colour writes are restored straight
        // after.
        if (plan.markVolume)
        {
            const BindingSlotSet* channels = ApplyMarkPass(plan.exclusionBits);
            DrawLightShape(m_Context, light, plan, channels);
            m_Device.SetBlendState(m_RestoreBlend);
        }
        Material& material = *m_Settings.material;
        for (int32_t pass = 0; pass < plan.passCount; ++pass)
        {
            // Only a plan of class 2 has a second pass. For a fade of (x, y, z, w) the first pass
            // gets (x, y, 0, 0) and the second the full vector.
            const bool fadePass = pass != 0 && plan.lightClass != 0;
            const Vector4f& fade = m_Settings.lightmapFade;
            WriteBuiltinVector(m_Device, FastPropertyName("orvex_LightmapFade"),
                               Vector4f(fade.x, fade.y, fadePass ? fade.z : 0.0f, fadePass ? fade.w : 0.0f));
            if (m_Settings.setBlendFactors)
            {
                // The factors have to be on the material before ApplyActivePass applies it. With
                // hdr the light adds up: 0.5 over 0.5 gives 1. Without it the source is multiplied
                // by what is there: 0.5 over 0.5 gives 0.25.
                material.SetFloat(FastPropertyName("_SrcBlend"), m_Settings.hdr ? kBlendOne : kBlendDstColor);
                material.SetFloat(FastPropertyName("_DstBlend"), m_Settings.hdr ? kBlendOne : kBlendZero);
            }
            const BindingSlotSet* channels = ApplyActivePass(material, m_Settings.pass, m_PassContext);
            const GfxStencilState stencil = DeferredStencil::LightPass(plan.readMask, plan.markVolume);
            const uint8_t reference = static_cast<uint8_t>(
                plan.reference[pass] | (plan.markVolume ? DeferredStencil::kVolumeMark : 0));
            // Stencil, raster and depth state are set after the material pass so that they hold
            // for the draw whatever the pass set.
            m_Device.SetStencilState(m_Device.CreateStencilState(stencil), reference);
            const int inside = plan.cull == kCullFront ? 1 : 0;
            m_Device.SetRasterState(m_Raster[inside]);
            m_Device.SetDepthState(m_Depth[inside]);
            DrawLightShape(m_Context, light, plan, channels);
        }
    }

private:
    void SetLightValues(const SharedLightData& data, const DeferredLightPlan& plan)
    {
        const Vector3f forward(data.m_LightToWorld.Get(0, 2), data.m_LightToWorld.Get(1, 2),
                               data.m_LightToWorld.Get(2, 2));
        const ColorRGBAf& color = data.m_LinearColor;
        m_Properties.SetFloat(FastPropertyName("_LightAsQuad"), plan.asQuad ? 1.0f : 0.0f);
        m_Properties.SetVector(FastPropertyName("_LightPos"),
                               {plan.lightPos.x, plan.lightPos.y, plan.lightPos.z, plan.lightPos.w});
        m_Properties.SetVector(FastPropertyName("_LightDir"), {forward.x, forward.y, forward.z, 0.0f});
        m_Properties.SetVector(FastPropertyName("_LightColor"), {color.r, color.g, color.b, color.a});
        Material& material = *m_Settings.material;
        Texture* cookie = PPtr<Texture>(data.m_Cookie).Dereference();
        const RenderSettings* settings = GetRenderSettings();
        // Only spots fall back on the render settings' cookie; other lights without one pass null
        // on.
        if (cookie == nullptr && data.m_Type == kLightSpot && settings != nullptr)
            cookie = settings->GetSpotCookie();
        material.SetTexture(FastPropertyName("_LightTexture0"), cookie);
        material.SetTexture(FastPropertyName("_LightTextureB0"), GetBuiltinAttenuationTexture());
        Matrix4x4f lightMatrix;
        if (DeferredLightMatrix(data, lightMatrix))
            std::memcpy(
                m_Device.GetBuiltinParamValues().matrices[FastPropertyName("_LightMatrix0").BuiltinIndex()],
                lightMatrix.GetPtr(), sizeof(float) * 16);
    }

    const BindingSlotSet* ApplyMarkPass(uint8_t exclusionBits)
    {
        Material* marker = Material::GetDefaultMaterial();
        // Pass 0 of the default material serves only to get the volume rasterized, as no colour is
        // written. A null result makes DrawLightShape skip the mark.
        const BindingSlotSet* channels =
            marker != nullptr ? ApplyActivePass(*marker, 0, m_PassContext) : nullptr;
        m_Device.SetBlendState(m_MarkBlend);
        m_Device.SetRasterState(m_MarkRaster);
        m_Device.SetDepthState(m_MarkDepth);
        m_Device.SetStencilState(m_Device.CreateStencilState(DeferredStencil::MarkVolume(exclusionBits)),
                                 exclusionBits |
                                     (DeferredStencil::kGeometry | DeferredStencil::kNoBakedLighting));
        return channels;
    }

    RenderLoop& m_Context;
    const DeferredLayerMap& m_Layers;
    const DeferredLightSettings& m_Settings;
    GlobalShaderState& m_PassContext;
    GfxDevice& m_Device;
    ShaderPropertySheet& m_Properties;
    bool m_TargetBound = false;
    bool m_TargetMissing = false;
    DeviceStencilState* m_StencilOff = nullptr;
    DeviceBlendState* m_MarkBlend = nullptr;
    DeviceBlendState* m_RestoreBlend = nullptr;
    DeviceRasterState* m_MarkRaster = nullptr;
    DeviceDepthState* m_MarkDepth = nullptr;
    DeviceRasterState* m_Raster[2] = {};
    DeviceDepthState* m_Depth[2] = {};
};
} // namespace

const BindingSlotSet* ApplyActivePass(Material& material, int32_t pass, GlobalShaderState& passContext)
{
    const Shader* shader = material.GetShader();
    if (shader == nullptr)
        return nullptr;
    return material.SetPass(pass, passContext, shader->GetActiveSubShaderIndex());
}

void DrawViewportQuad(RenderLoop& context, const BindingSlotSet* channels, float x0, float x1, float y0,
                      float y1, float distance)
{
    GfxDevice& device = GetGfxDevice();
    RenderLoopCamera& camera = context.GetCamera();
    DeviceViewProjMatricesState saved(device);
    // Under this projection viewport coordinates from 0 to 1 serve directly as vertex positions;
    // saved puts the camera's matrices back on return.
    LoadOrthoProjection(0.0f, camera.GetFarPlane(), false, device);
    device.ImmediateBegin(kPrimitiveQuads, channels);
    const float corners[4][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    for (const auto& corner : corners)
    {
        const Vector3f ray = camera.ViewportToCameraPoint(Vector3f(corner[0], corner[1], distance));
        // Each corner's camera-space point travels in the normal, so interpolation gives a pixel
        // its own view ray.
        device.ImmediateNormal(ray.x, ray.y, ray.z);
        device.ImmediateVertex(corner[0], corner[1], 0.0f);
    }
    device.ImmediateEnd();
}

void RenderDeferredLights(RenderLoop& context, const VisibleLightList& lights, const DeferredLayerMap& layers,
                          const DeferredLightSettings& settings, GlobalShaderState& passContext)
{
    GfxDevice& device = GetGfxDevice();
    const bool wireframe = device.GetWireframe();
    // The volumes and quads must fill their pixels, so wireframe is off for the lights and put
    // back at the end, also when the camera is gone.
    device.SetWireframe(false);
    device.SetUserBackfaceMode(false);
    LightPass pass(context, layers, settings, passContext);
    device.SetStencilState(pass.StencilOff(), 0);
    {
        DeviceMVPMatricesState savedMatrices(device);
        device.SetWorldMatrix(Matrix4x4f().GetPtr());
        context.GetCamera().ExecuteCommandBuffers(kLoopEventBeforeLighting, passContext);
        // The command buffers above may leave the camera gone; the lights and the later buffers
        // need it, so both are guarded.
        if (!context.IsCameraGone())
            for (const VisibleLight& light : lights.lights)
                pass.Draw(light);
        ResetShadowKeywords(passContext);
        // The last light leaves its stencil test on the device; it is switched off so that the
        // after-lighting buffers start without it.
        device.SetStencilState(pass.StencilOff(), 0);
        if (!context.IsCameraGone())
            context.GetCamera().ExecuteCommandBuffers(kLoopEventAfterLighting, passContext);
    }
    device.SetWireframe(wireframe);
}
