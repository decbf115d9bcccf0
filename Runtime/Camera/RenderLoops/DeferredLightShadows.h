#pragma once

#include "Runtime/Camera/RenderLoops/ForwardShadowServices.h"
#include "Runtime/Geometry/AABB.h"

#include <vector>

class Material;
class RenderLoop;
class Texture;
class VisibleLightList;
struct GlobalShaderState;
struct VisibleLight;

// The shadows of the deferred loops' lights, through the installed shadow
// services (none installed: every light draws unshadowed). The casters of
// each shadowed light are culled against the receivers' bounds as soon as
// the surfaces are drawn; each map is rendered just before its light.
class DeferredLightShadows
{
public:
    DeferredLightShadows(RenderLoop& context, const VisibleLightList& lights, const MinMaxAABB& receivers);
    // Gives every culling job back.
    ~DeferredLightShadows();
    DeferredLightShadows(const DeferredLightShadows&) = delete;
    DeferredLightShadows& operator=(const DeferredLightShadows&) = delete;

    // Renders the light's map (a directional light's collected on screen)
    // and sets its keywords and shadow values for the light's passes; false
    // when the light draws unshadowed. The render target is the map's
    // afterwards.
    bool Setup(const VisibleLight& light, Material& material, GlobalShaderState& passContext);

private:
    struct Entry
    {
        const VisibleLight* light = nullptr;
        ShadowMapRecord* cached = nullptr;
        ForwardShadowServices::JobData* job = nullptr;
    };

    RenderLoop& m_Context;
    ForwardShadowServices* m_Services = nullptr;
    int32_t m_QualityShadows = 0;
    std::vector<Entry> m_Entries;
};
