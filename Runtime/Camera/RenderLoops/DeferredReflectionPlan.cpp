/*
 * Decides how reflection probes are to be drawn, without touching the graphics device. Probes are
 * sorted into drawing order, and each is then turned into a cube matrix, shader vectors and flags
 * that choose between a quad over the view and the box itself. The functions keep no state, so the
 * same input gives the same plan.
 */
#include "Runtime/Camera/RenderLoops/DeferredReflectionPlan.h"

#include <algorithm>
#include <cmath>

namespace
{
// The shader divides by the blend distance.
constexpr float kMinBlendDistance = 0.001f;
// Handed on as the temporary pool's format argument, so these must keep the numbers of the
// render-texture format enum.
constexpr int32_t kFormatARGB32 = 0;
constexpr int32_t kFormatARGBHalf = 2;
constexpr int32_t kFormatARGB2101010 = 8;

float HalfSizeSquared(const DeferredProbe& probe)
{
    const Vector3f half(std::fabs(probe.boxSize.x) * 0.5f, std::fabs(probe.boxSize.y) * 0.5f,
                        std::fabs(probe.boxSize.z) * 0.5f);
    return Dot(half, half);
}
} // namespace

void SortProbesForDrawing(std::vector<DeferredProbe>& probes)
{
    // Stable, so probes equal in importance and size keep their incoming order and do not swap
    // from frame to frame.
    std::stable_sort(probes.begin(), probes.end(),
                     [](const DeferredProbe& a, const DeferredProbe& b)
                     {
                         if (a.importance != b.importance)
                             return a.importance < b.importance;
                         return HalfSizeSquared(a) > HalfSizeSquared(b);
                     });
}

DeferredProbeDraw PlanProbeDraw(const DeferredProbe& probe, const Vector3f& cameraPosition,
                                const Vector3f& viewAxis, float nearPlane, float farPlane)
{
    DeferredProbeDraw draw;
    const Vector3f grown =
        probe.extents + Vector3f(probe.blendDistance, probe.blendDistance, probe.blendDistance);
    draw.world.SetIdentity();
    draw.world.Get(0, 0) = 2.0f * grown.x;
    draw.world.Get(1, 1) = 2.0f * grown.y;
    draw.world.Get(2, 2) = 2.0f * grown.z;
    draw.world.Get(0, 3) = probe.center.x;
    draw.world.Get(1, 3) = probe.center.y;
    draw.world.Get(2, 3) = probe.center.z;

    const float depth = Dot(probe.center - cameraPosition, viewAxis);
    // A sphere around the grown box stands in for it. With planes at 0.3 and 1000 and a radius of
    // 5, a probe at depth 20 spans 15 to 25 and is marked; at depth 3 it spans -2 to 8 and is
    // drawn from inside.
    const float radius = std::sqrt(Dot(grown, grown));
    const float nearEdge = depth - radius;
    const float farEdge = depth + radius;
    const float nearLimit = 1.001f * nearPlane;
    const float farLimit = 0.999f * farPlane;
    draw.asQuad = farEdge >= farLimit && nearEdge <= nearLimit;
    draw.markVolume = nearEdge > nearLimit && farEdge < farLimit;
    draw.fromInside = !draw.asQuad && nearEdge <= nearLimit;

    // Taken from the ungrown extents, unlike the matrix above.
    const Vector3f max = probe.center + probe.extents;
    const Vector3f min = probe.center - probe.extents;
    draw.boxMax = Vector4f(max.x, max.y, max.z, 1.0f);
    draw.boxMin = Vector4f(min.x, min.y, min.z, 1.0f);
    draw.probePosition =
        Vector4f(probe.position.x, probe.position.y, probe.position.z, probe.boxProjection ? 1.0f : 0.0f);
    draw.blendPosition = Vector4f(0, 0, 0, std::max(probe.blendDistance, kMinBlendDistance));
    return draw;
}

int32_t ReflectionsBufferFormat(bool hdr, bool halfFloatRenders, bool packedRenders)
{
    if (hdr && halfFloatRenders)
        return kFormatARGBHalf;
    return packedRenders ? kFormatARGB2101010 : kFormatARGB32;
}
