/*
 * Turns a directional light's shadow map into a screen-space shadow texture by drawing one
 * full-screen quad with a hidden collection shader. CollectScreenSpaceShadows takes a pooled
 * target, picks the filter pass, runs the light's command buffers around the draw, and hands the
 * target to the caller. The keywords are set one way for the collection and another for the
 * receivers drawn afterwards, so the order of its steps matters.
 */
#include "Runtime/Lighting/Shadows/ScreenSpaceShadows.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ShadowCulling.h"
#include "Runtime/Lighting/Shadows/ShadowReceivers.h"
#include "Runtime/Lighting/VisibleLights.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"
#include "Runtime/Textures/RenderTexture.h"

#include <cmath>

namespace
{
constexpr uint32_t kEngineHideFlags = 61;
constexpr int kFormatARGB32 = 0;
constexpr uint32_t kClearColorAndDepth = 3;
constexpr int32_t kSoftShadows = 2;

// Forgotten, not destroyed, at shutdown: the object goes with the others.
PPtr<Material> g_CollectionMaterial;
// The comma expression exists for its side effect: initialising this constant registers the
// cleanup callback before the material is first used.
const bool g_CollectionMaterialCleanup =
    (RegisterInitCleanupCallbacks(
         nullptr, [](void*) { g_CollectionMaterial = PPtr<Material>(); }, 0, nullptr),
     true);

// Creates the material on first use and again if the kept one has been destroyed. A missing or
// unsupported shader gives null, and since that is not remembered, the next call tries again.
Material* GetCollectionMaterial()
{
    if (Material* material = g_CollectionMaterial.Dereference())
        return material;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader =
        mapper != nullptr ? mapper->FindShader("Hidden/Internal-PrePassCollectShadows") : nullptr;
    if (shader == nullptr || !shader->IsSupported())
        return nullptr;
    Material* material = Material::CreateMaterial(shader, kEngineHideFlags);
    g_CollectionMaterial = material;
    return material;
}

void DrawScreenQuad(GfxDevice& device, Camera& camera, const BindingSlotSet* channels)
{
    // The quad's corners are already where the orthographic projection wants
    // them; the camera reaches the shader through its camera-to-world matrix.
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity.GetPtr());
    Matrix4x4f inverseProjection;
    InvertMatrix4x4General(camera.GetProjectionMatrix(), inverseProjection);
    const float far = camera.GetFar();
    static constexpr float kCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    device.ImmediateBegin(kPrimitiveQuads, channels);
    for (const float(&corner)[2] : kCorners)
    {
        // The ray to the far plane through the corner, in the camera space
        // of the shaders' camera-to-world matrix (looking along +z): the
        // collection shader rebuilds each pixel's position along it.
        Vector3f onFar;
        // Maps the corner from 0..1 to -1..1 at clip depth 1, the far plane, and back into camera
        // space.
        inverseProjection.PerspectiveMultiplyPoint3(
            Vector3f(corner[0] * 2.0f - 1.0f, corner[1] * 2.0f - 1.0f, 1.0f), onFar);
        // Stretches the ray until its depth equals the camera's far clip, even if the projection
        // has another far plane. With far 100, a point (50, 30, -50) is scaled by 2 and, with z
        // flipped, becomes the ray (100, 60, 100). A zero depth leaves the point unscaled.
        const float scale = onFar.z != 0.0f ? far / std::fabs(onFar.z) : 1.0f;
        const Vector3f ray(onFar.x * scale, onFar.y * scale, -onFar.z * scale);
        // The normal carries the ray to the shader. Normal and texture coordinate come before the
        // vertex, which is emitted with the attributes current at that moment.
        device.ImmediateNormal(ray.x, ray.y, ray.z);
        device.ImmediateTexCoordAll(corner[0], corner[1], 0.0f);
        device.ImmediateVertex(corner[0], corner[1], 0.1f);
    }
    device.ImmediateEnd();
}
} // namespace

// Finds the pass for the wide soft filter by its tag. Pass 0 serves hard shadows and is also the
// fallback when soft shadows are off, the shader level is below 30 or no pass has the tag.
int ChooseCollectionPass(const Shader& shader, int32_t shadowType)
{
    if (shadowType != kSoftShadows || !AreSoftShadowsEnabled() || GetGraphicsCaps().shaderLevel < 30)
        return 0;
    const Shaderform::RuntimeShader* runtime = shader.GetRuntimeShader();
    // An active subshader can be asked for only when there is at least one.
    if (runtime == nullptr || runtime->subShaders.empty())
        return 0;
    const Shaderform::SubShader& subShader = runtime->GetActiveSubShader();
    const int tag = GetShaderTagID("ShadowmapFilter");
    const int value = GetShaderTagID("PCF_5x5");
    for (int pass = 0; pass < subShader.passCount; ++pass)
    {
        const auto found = subShader.passes[pass]->tags.find(tag);
        if (found != subShader.passes[pass]->tags.end() && found->second == value)
            return pass < 1 ? 0 : pass;
    }
    return 0;
}

RenderTexture* CollectScreenSpaceShadows(Camera& camera, const VisibleLight& light, Texture& shadowMap,
                                         int32_t shadowType, GlobalShaderState& context)
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool == nullptr)
        return nullptr;
    // The map is the pool's and nobody keeps it once this returns: it goes
    // back whether or not a texture is collected from it.
    auto releaseMap = [&shadowMap, &camera, pool]
    {
        // Stereo cameras are the exception: their map is not released here.
        if (!camera.GetStereoEnabled())
            if (RenderTexture* map = dynamic_cast<RenderTexture*>(&shadowMap))
                pool->ReleaseTempBuffer(map);
    };
    Material* material = GetCollectionMaterial();
    // The target is requested only once there is a material, so on failure the map is all there is
    // to give back.
    RenderTexture* target = material != nullptr
                                ? pool->GetTempBuffer(-1, -1, 0, kFormatARGB32, 0, kTempReadWriteLinear, 1)
                                : nullptr;
    if (target == nullptr)
    {
        releaseMap();
        return nullptr;
    }
    // While collecting, the screen-space keyword state must be off, because this pass reads the
    // shadow map itself.
    SetShadowKeywords(context.keywords, kLightDirectional, shadowType, false, false);
    target->SetName("Screenspace ShadowMap");
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(target, 0, 0, 0);
    static constexpr float kClearValue[4] = {1.0f, 0.0f, 1.0f, 0.0f};
    device.Clear(kClearColorAndDepth, kClearValue, 1.0f, 0);
    LoadOrthoProjection(-1.0f, 100.0f, false, device);
    static const FastPropertyName shadowMapName("_ShadowMapTexture");
    material->SetTexture(shadowMapName, &shadowMap);
    const SharedLightData* data = light.lightData;
    if (data != nullptr)
        data->m_CommandBuffers.ExecuteEvent(kLightEventBeforeScreenspaceMask, context);
    Shader* shader = material->GetShader();
    const int pass = shader != nullptr ? ChooseCollectionPass(*shader, shadowType) : 0;
    const BindingSlotSet* channels =
        material->SetPass(pass, context, shader != nullptr ? shader->GetActiveSubShaderIndex() : 0);
    // If the pass cannot be set, nothing is drawn and the target is returned holding its clear
    // values.
    if (channels != nullptr)
        DrawScreenQuad(device, camera, channels);
    // The map may go back only now, because the quad samples it; released earlier, it could be
    // handed out again before the draw.
    releaseMap();
    // Objects drawn from here on read the collected texture, so the keywords switch to screen
    // space before the light's later command buffers run.
    SetShadowKeywords(context.keywords, kLightDirectional, shadowType, true, true);
    if (data != nullptr)
        data->m_CommandBuffers.ExecuteEvent(kLightEventAfterScreenspaceMask, context);
    // The target is still a pooled temporary, and giving it back falls to the caller.
    return target;
}
