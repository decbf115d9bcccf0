#pragma once

#include "Runtime/Lighting/ShadowMapCache.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

#include <cstdint>

class Camera;
class MinMaxAABB;
class Texture;
struct CullResults;
struct GlobalShaderState;
struct VisibleLight;

// The shadow code the forward loop draws shadows with: shadow-map rendering,
// cascades, screen-space collection and the camera's shadow-map cache. The
// forward loop decides which lights need maps and which draws sample them;
// this interface renders them. The lighting library installs them with its
// hooks; the deferred loops' lights use the same ones.
class ForwardShadowServices
{
public:
    // The work of one light's shadow map, made before the pass-list sort.
    class JobData;

    virtual ~ForwardShadowServices() = default;

    // Shadows are possible with the current settings and device.
    virtual bool AreShadowsSupported() = 0;
    virtual bool AreSoftShadowsOn() = 0;
    // The cached map of the light, or null.
    virtual ShadowMapRecord* LookupCachedShadowMap(ShadowMapCache* cache, const VisibleLight& light) = 0;
    virtual void StoreCachedShadowMap(ShadowMapCache* cache, const ShadowMapRecord& record,
                                      const VisibleLight& light) = 0;
    // Starts culling the light's casters against the receivers' bounds.
    virtual JobData* PrepareShadowMap(CullResults& results, const VisibleLight& light,
                                      const MinMaxAABB& receiverBounds) = 0;
    virtual void ReleaseJobData(JobData* data) = 0;
    virtual ShadowMapRecord RenderShadowMap(JobData& data, GlobalShaderState& context) = 0;
    // A directional light's shadows collected into a screen-space texture.
    virtual Texture* CollectScreenSpaceShadows(Camera* camera, const VisibleLight& light, Texture* shadowMap,
                                               GlobalShaderState& context) = 0;
    virtual void SetCascadeValues(const ShadowMapRecord& record, GlobalShaderState& context) = 0;
    virtual void SetShadowKeywords(GlobalShaderState& context, int32_t lightType, int32_t shadowType,
                                   bool screenSpace, bool softShadows) = 0;
    // "orvex_ShadowFadeCenterAndType" for the camera; answers the camera's
    // two shadow values.
    virtual Vector4f SetupShadowFade(Camera* camera) = 0;
    // The light shadow data value of a light's strength for the camera.
    virtual Vector4f GetLightShadowData(Camera* camera, float strength,
                                        const Vector4f& cameraShadowValues) = 0;
};

// Null until shadow code installs itself (the lighting library's start-up);
// kept with the shadow code, below the loops.
ForwardShadowServices* GetForwardShadowServices();
void SetForwardShadowServices(ForwardShadowServices* services);
