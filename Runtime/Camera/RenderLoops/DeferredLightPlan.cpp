/*
 * Decides, without touching the device, how one visible light is drawn: its class, covering shape,
 * stencil values and depth test. PlanDeferredLight fills the plan from the light's data and its
 * near and far plane crossings, while DeferredLightMatrix separately computes the matrix handed to
 * the light shaders.
 */
#include "Runtime/Camera/RenderLoops/DeferredLightPlan.h"

#include "Runtime/Camera/RenderLoops/DeferredStencil.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightSetup.h"
#include "Runtime/Lighting/VisibleLights.h"

namespace
{
// A point light taller than this on screen gets the finer sphere.
constexpr float kFineSphereScreenHeight = 0.25f;
constexpr uint8_t kMixedReadBits = DeferredStencil::kGeometry | DeferredStencil::kNoBakedLighting;

int32_t DeferredLightClass(const SharedLightData& light)
{
    if (light.m_Type == kLightAreaBaked || (light.m_ActuallyLightmapped && light.m_Lightmapping != 1))
        return 2;
    return light.m_ActuallyLightmapped ? 1 : 0;
}
} // namespace

bool PlanDeferredLight(const VisibleLight& visible, uint8_t exclusionBits, DeferredLightPlan& plan)
{
    const SharedLightData& light = *visible.lightData;
    const bool local = light.m_Type == kLightSpot || light.m_Type == kLightPoint;
    // The negated comparison refuses a NaN range as well as zero and negative ones; plan is still
    // untouched on this return.
    if (local && !(light.m_Range > 0.0f))
        return false;

    plan = DeferredLightPlan();
    plan.lightClass = DeferredLightClass(light);
    plan.exclusionBits = exclusionBits;
    plan.asQuad =
        (visible.nearPlaneCrossing && visible.farPlaneCrossing) || light.m_Type == kLightDirectional;
    if (plan.asQuad || !local)
        plan.shape = DeferredLightPlan::kViewportQuad;
    else if (light.m_Type == kLightSpot)
        plan.shape = DeferredLightPlan::kPyramid;
    else
        plan.shape = visible.screenRect.height > kFineSphereScreenHeight ? DeferredLightPlan::kIcosphere
                                                                         : DeferredLightPlan::kIcosahedron;
    plan.markVolume =
        plan.lightClass == 0 && local && !visible.nearPlaneCrossing && !visible.farPlaneCrossing;

    switch (plan.lightClass)
    {
    case 1:
        plan.reference[0] = kMixedReadBits;
        // The exclusion bits enter the mask but not the reference, so the stencil test compares
        // them with zero.
        plan.readMask = static_cast<uint8_t>(exclusionBits | kMixedReadBits);
        break;
    case 2:
        plan.passCount = 2;
        plan.reference[0] = kMixedReadBits;
        plan.reference[1] = DeferredStencil::kGeometry;
        plan.readMask = static_cast<uint8_t>(exclusionBits | DeferredStencil::kGeometry);
        break;
    default:
        plan.readMask = static_cast<uint8_t>(exclusionBits | DeferredStencil::kGeometry);
        break;
    }

    // A volume crossing both planes is already a quad, and one crossing only the far plane still
    // shows its front faces, so the default culling stands for it.
    if (local && visible.nearPlaneCrossing && !visible.farPlaneCrossing)
    {
        plan.cull = kCullFront;
        plan.depthFunc = kFuncGreater;
    }
    // A range of 10 gives 0.01. A light without a range, which by now is neither spot nor point,
    // gets 0.
    const float inverseRangeSquared = light.m_Range > 0.0f ? 1.0f / (light.m_Range * light.m_Range) : 0.0f;
    plan.lightPos = Vector4f(visible.position.x, visible.position.y, visible.position.z, inverseRangeSquared);
    return true;
}

bool DeferredLightMatrix(const SharedLightData& light, Matrix4x4f& out)
{
    if (light.m_Type == kLightPoint)
    {
        out = light.m_WorldToLight;
        return true;
    }
    if (light.m_Type != kLightSpot)
        return CalculateLightMatrix(light, out);
    Matrix4x4f toCookie;
    toCookie.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
    Matrix4x4f projection;
    projection.SetPerspectiveCotan(light.m_CotanHalfSpotAngle, 0.0f, light.m_Range);
    Matrix4x4f flip;
    flip.SetScale(Vector3f(-0.5f, -0.5f, 1.0f));
    // Applied right to left. For a rim point at depth 4 whose x times the cotangent is 4, flip and
    // projection give x = -2 and w = -4, the translation adds 0.5 * -4, and -4 / -4 is 1; the
    // opposite rim gives 0.
    out = toCookie * projection * flip * light.m_WorldToLight;
    return true;
}
