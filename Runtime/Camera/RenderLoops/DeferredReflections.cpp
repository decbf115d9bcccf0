/*
 * Draws reflections into a viewport-sized buffer and then combines that buffer with the emission
 * target. The sky's cube map is laid down first over the whole view, and the sorted probes are
 * blended over it, each as a quad or a cube as its plan decides. A probe's values must be set
 * before the material's pass is applied, and device states that differ from the pass come after
 * it. The combining step needs the finished buffer, and switches to another colour target before
 * reading it.
 */
#include "Runtime/Camera/RenderLoops/DeferredReflections.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Camera/RenderLoops/DeferredLights.h"
#include "Runtime/Camera/RenderLoops/DeferredReflectionPlan.h"
#include "Runtime/Camera/RenderLoops/DeferredStencil.h"
#include "Runtime/Camera/RenderLoops/PerDrawValueCaches.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoopCamera.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"
#include "Runtime/Shaders/TextureWithDefaultScaleOffset.h"
#include "Runtime/Textures/Builtin/BuiltinTextures.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/FormatString.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The deferred shading loop keeps its G-buffer in slots 10 to 13, so this one must stay outside
// that range: sharing a slot would replace the registration of a target still in use.
constexpr int kReflectionsSlot = 14;
constexpr int kCubeDimension = 4;

// Copies the manager's probes into plain records that can be sorted; with no manager the list is
// empty and just the sky is drawn.
std::vector<DeferredProbe> CollectProbes()
{
    std::vector<DeferredProbe> probes;
    const ReflectionProbes* manager = GetReflectionProbesPtr();
    if (manager == nullptr)
        return probes;
    const auto& boxes = manager->GetCubeProbeBoxes();
    const auto& data = manager->GetCubeProbeData();
    // The two arrays run in parallel; stopping at the shorter one keeps each box paired with its
    // data.
    for (size_t index = 0; index < boxes.size() && index < data.size(); ++index)
    {
        DeferredProbe probe;
        probe.importance = data[index].importance;
        probe.center = boxes[index].center;
        probe.extents = boxes[index].extents;
        probe.boxSize = boxes[index].extents * 2.0f;
        probe.boxProjection = data[index].boxProjection != 0.0f;
        probe.position = data[index].position;
        probe.textureID = data[index].textureID;
        const TextureDecodeValues& decode = data[index].hdrDecode;
        probe.hdrDecode = Vector4f(decode.x, decode.y, decode.z, decode.w);
        probes.push_back(probe);
    }
    return probes;
}

// The probe's values, on the device's built-ins and the global sheet both:
// the pass reads whichever its program declares.
class ProbeValues
{
public:
    ProbeValues(GfxDevice& device, ShaderPropertySheet& globals) : m_Device(device), m_Globals(globals) {}

    // Call it before ApplyActivePass, as the sky and probe draws do, so the pass is applied with
    // these values in place.
    void Set(TextureID cube, const Vector4f& hdr, const Vector4f& boxMax, const Vector4f& boxMin,
             const Vector4f& position, const Vector4f& blendPosition)
    {
        WriteBuiltinTexture(m_Device, FastPropertyName("orvex_SpecCube0"), cube, kCubeDimension);
        m_Globals.SetTextureById(FastPropertyName("orvex_SpecCube0"), cube, kCubeDimension);
        Vector("orvex_SpecCube0_HDR", hdr);
        Vector("orvex_SpecCube0_BoxMax", boxMax);
        Vector("orvex_SpecCube0_BoxMin", boxMin);
        Vector("orvex_SpecCube0_ProbePosition", position);
        // No second probe is involved: the w of this vector carries the blend distance, which
        // PlanProbeDraw keeps at 0.001 or more and the sky sets to 1.
        Vector("orvex_SpecCube1_ProbePosition", blendPosition);
    }

private:
    void Vector(const char* name, const Vector4f& value)
    {
        const FastPropertyName id(name);
        WriteBuiltinVector(m_Device, id, value);
        m_Globals.SetVector(id, {value.x, value.y, value.z, value.w});
    }

    GfxDevice& m_Device;
    ShaderPropertySheet& m_Globals;
};

RenderTexture* MakeReflectionsBuffer(RenderLoop& context, bool hdr)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const int format = ReflectionsBufferFormat(hdr, caps.supportsRenderTextureFormat[kRTFormatARGBHalf],
                                               caps.supportsRenderTextureFormat[kRTFormatA2R10G10B10]);
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    const RectInt& viewport = context.GetViewport();
    RenderTexture* buffer = pool != nullptr ? pool->GetTempBuffer(viewport.width, viewport.height, 0, format,
                                                                  0, kTempReadWriteDefault, 1)
                                            : nullptr;
    if (buffer != nullptr)
    {
        // Registered first: the slot gives it back whether or not it is made.
        context.SetSlotTexture(kReflectionsSlot, buffer);
        buffer->SetName("Deferred Reflections");
        buffer->SetFilterMode(0);
    }
    if (buffer == nullptr || !buffer->Create())
    {
        const std::string message = FormatString("Failed to create RenderTexture with format %d", format);
        ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError);
        return nullptr;
    }
    return buffer;
}

Vector3f ViewAxis(const Matrix4x4f& worldToCamera)
{
    // The camera looks down its -z: the third row of the view matrix
    // points back at the viewer.
    const Vector3f axis(-worldToCamera.Get(2, 0), -worldToCamera.Get(2, 1), -worldToCamera.Get(2, 2));
    const float length = std::sqrt(Dot(axis, axis));
    // A near-zero axis gives a zero vector instead of a division by almost nothing; PlanProbeDraw
    // then sees depth 0 for each probe and treats it as lying around the camera.
    return length > 0.00001f ? axis * (1.0f / length) : Vector3f(0, 0, 0);
}
} // namespace

RenderTexture* RenderDeferredReflections(RenderLoop& context, Material& material, bool hdr,
                                         RenderSurfaceBase* cameraDepth, GlobalShaderState& passContext)
{
    RenderTexture* buffer = MakeReflectionsBuffer(context, hdr);
    if (buffer == nullptr)
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    RenderLoopCamera& camera = context.GetCamera();
    RenderSurfaceBase* colors[1] = {buffer->GetColorSurface()};
    RenderTexture::SetActiveMRT(1, colors, cameraDepth, &buffer, 0, -1, 0);
    const float black[4] = {0, 0, 0, 0};
    // Colour only: the probe boxes are tested against the depth and stencil that the surface pass
    // left.
    device.Clear(1, black, 1.0f, 0);
    device.SetUserBackfaceMode(false);
    camera.ExecuteCommandBuffers(kLoopEventBeforeReflections, passContext);
    // The buffer is still returned, so the caller must ask IsCameraGone itself: a non-null result
    // does not mean the reflections were drawn.
    if (context.IsCameraGone())
        return buffer;

    const float nearPlane = camera.GetNearPlane();
    const float farPlane = camera.GetFarPlane();
    const Vector3f viewAxis = ViewAxis(context.GetWorldToCamera());
    // A camera inside a box cannot rely on its front faces, which the near plane may cut away.
    // Back faces that lie farther than the stored depth still find the geometry in front of them.
    DeviceRasterState* insideRaster = device.CreateRasterState(GfxRasterState{kCullFront, 0, 0.0f});
    DeviceDepthState* behindGeometry = device.CreateDepthState(GfxDepthState{0, kFuncGreater});
    DeviceDepthState* always = device.CreateDepthState(GfxDepthState{0, kFuncAlways});
    DeviceStencilState* stencilOff = device.CreateStencilState(DeferredStencil::Off());
    DeviceBlendState* restoreBlend = device.CreateBlendState(
        GfxBlendState{15, kBlendOne, kBlendZero, kBlendOne, kBlendZero, kBlendOpAdd, kBlendOpAdd, 0});
    DeviceBlendState* markBlend = device.CreateBlendState(
        GfxBlendState{0, kBlendOne, kBlendZero, kBlendOne, kBlendZero, kBlendOpAdd, kBlendOpAdd, 0});
    DeviceRasterState* markRaster = device.CreateRasterState(GfxRasterState{kCullOff, 0, 0.0f});
    DeviceDepthState* markDepth = device.CreateDepthState(GfxDepthState{0, kFuncLEqual});
    device.SetStencilState(stencilOff, 0);
    Mesh* cube = static_cast<Mesh*>(GetBuiltinResourceManager().GetResource(ClassID::Mesh, "Cube.fbx"));
    ShaderPropertySheet& globals = *passContext.properties;
    ProbeValues values(device, globals);
    // Slightly past the near plane, so the quad is not clipped: a near plane of 0.3 puts it at
    // 0.3003.
    const float quadDistance = 1.001f * nearPlane;

    // The sky's reflection under every probe.
    const ReflectionProbes* manager = GetReflectionProbesPtr();
    // The black cube stands in when there is no manager or no default texture, so the base layer
    // is still written and the probes have something to blend over.
    const int32_t skyTexture = manager != nullptr && manager->GetDefaultReflectionTextureID() != 0
                                   ? manager->GetDefaultReflectionTextureID()
                                   : GetBuiltinBlackCubeTextureID();
    Vector4f skyDecode(1, 1, 0, 0);
    if (manager != nullptr)
    {
        const TextureDecodeValues decode = manager->GetDefaultHDRDecode();
        skyDecode = Vector4f(decode.x, decode.y, decode.z, decode.w);
    }
    // The sky has no walls: its box is unbounded, and its position has w 0, the value
    // PlanProbeDraw gives a probe without box projection.
    const float infinity = std::numeric_limits<float>::infinity();
    values.Set(skyTexture, skyDecode, Vector4f(infinity, infinity, infinity, 1),
               Vector4f(-infinity, -infinity, -infinity, 1), Vector4f(0, 0, 0, 0), Vector4f(0, 0, 0, 1));
    globals.SetFloat(FastPropertyName("_LightAsQuad"), 1.0f);
    // One and zero overwrite the target: the sky is the base layer and takes nothing from what was
    // there.
    material.SetFloat(FastPropertyName("_SrcBlend"), kBlendOne);
    material.SetFloat(FastPropertyName("_DstBlend"), kBlendZero);
    const BindingSlotSet* skyChannels = ApplyActivePass(material, 0, passContext);
    device.SetDepthState(always);
    DrawViewportQuad(context, skyChannels, 0, 1, 0, 1, quadDistance);

    std::vector<DeferredProbe> probes = CollectProbes();
    SortProbesForDrawing(probes);
    // A probe pixel with alpha 0.25 takes a quarter of its own colour and three quarters of the
    // sky or probes already drawn, which is why the drawing order matters.
    material.SetFloat(FastPropertyName("_SrcBlend"), kBlendSrcAlpha);
    material.SetFloat(FastPropertyName("_DstBlend"), kBlendOneMinusSrcAlpha);
    for (const DeferredProbe& probe : probes)
    {
        const DeferredProbeDraw draw =
            PlanProbeDraw(probe, context.GetCameraPosition(), viewAxis, nearPlane, farPlane);
        values.Set(probe.textureID, probe.hdrDecode, draw.boxMax, draw.boxMin, draw.probePosition,
                   draw.blendPosition);
        globals.SetFloat(FastPropertyName("_LightAsQuad"), draw.asQuad ? 1.0f : 0.0f);
        // This extra draw of the cube prepares the stencil for the probe's own draw, so it must
        // come first and use the same matrix.
        if (draw.markVolume && cube != nullptr)
        {
            Material* marker = Material::GetDefaultMaterial();
            const BindingSlotSet* channels =
                marker != nullptr ? ApplyActivePass(*marker, 0, passContext) : nullptr;
            device.SetBlendState(markBlend);
            device.SetRasterState(markRaster);
            device.SetDepthState(markDepth);
            device.SetStencilState(device.CreateStencilState(DeferredStencil::MarkVolume(0)),
                                   DeferredStencil::kGeometry);
            if (channels != nullptr)
                DrawMeshWithMatrix(*channels, *cube, draw.world, 0, 0);
            device.SetBlendState(restoreBlend);
        }
        // Applied anew for each probe: the values have changed, and after marking the marker's
        // pass is the one in force.
        const BindingSlotSet* channels = ApplyActivePass(material, 0, passContext);
        if (draw.asQuad)
        {
            DrawViewportQuad(context, channels, 0, 1, 0, 1, quadDistance);
            continue;
        }
        // A cube that is neither marked nor drawn from inside crosses the far plane but not the
        // near one; it is drawn from outside without a mark.
        if (draw.fromInside)
        {
            device.SetRasterState(insideRaster);
            device.SetDepthState(behindGeometry);
        }
        const GfxStencilState stencil =
            DeferredStencil::LightPass(DeferredStencil::kGeometry, draw.markVolume);
        // The stencil state and this reference are built from the same flag; a mark bit in one
        // without the other would make the test look for the wrong pixels.
        const int reference =
            DeferredStencil::kGeometry | (draw.markVolume ? DeferredStencil::kVolumeMark : 0);
        device.SetStencilState(device.CreateStencilState(stencil), reference);
        if (cube != nullptr && channels != nullptr)
            DrawMeshWithMatrix(*channels, *cube, draw.world, 0, 0);
    }
    // The loop leaves the last probe's stencil test set, which the command buffers that follow
    // must not inherit.
    device.SetStencilState(stencilOff, 0);
    camera.ExecuteCommandBuffers(kLoopEventAfterReflections, passContext);
    return buffer;
}

void BlendDeferredReflections(RenderLoop& context, Material& material, RenderTexture& reflections,
                              RenderTexture* emission, RenderSurfaceBase* cameraDepth, bool hdr,
                              GlobalShaderState& passContext)
{
    const Shader* shader = material.GetShader();
    const Shaderform::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    // The shading loop prepares this material with a minimum of one pass, so the second, which
    // combines, is checked for here; without it the emission stays as it was.
    if (runtime == nullptr || runtime->subShaders.empty() || runtime->subShaders[0]->passes.size() < 2)
        return;
    // HDR adds: 0.5 over 0.5 gives 1. Otherwise the source is multiplied by the target, so 0.5
    // over 0.5 gives 0.25 and white leaves the target unchanged.
    material.SetFloat(FastPropertyName("_SrcBlend"), hdr ? kBlendOne : kBlendDstColor);
    material.SetFloat(FastPropertyName("_DstBlend"), hdr ? kBlendOne : kBlendZero);
    ShaderPropertySheet& globals = *passContext.properties;
    SetTexturePropertyWithDefaultScaleOffset(globals, FastPropertyName("_CameraReflectionsTexture"),
                                             &reflections);
    globals.SetFloat(FastPropertyName("_LightAsQuad"), 1.0f);
    // Emission is null when an HDR camera draws straight to the back buffer, as the fourth
    // G-buffer target is then the camera's own.
    RenderSurfaceBase* colors[1] = {emission != nullptr ? emission->GetColorSurface()
                                                        : GetGfxDevice().GetBackBufferColorSurface()};
    RenderTexture::SetActiveMRT(1, colors, cameraDepth, &emission, 0, -1, 0);
    const BindingSlotSet* channels = ApplyActivePass(material, 1, passContext);
    DrawViewportQuad(context, channels, 0, 1, 0, 1, 1.001f * context.GetCamera().GetNearPlane());
}
