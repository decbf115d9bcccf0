/*
 * Turns the active lights into the list of visible lights for one camera. CullLights() drives it:
 * usable lights are collected into directional and local groups, the directional ones are added
 * with the main light first, and the local ones are tested against the planes in parallel jobs and
 * then added as on-screen or off-screen entries. A local light is known by its index in the
 * collected arrays, which the index lists, rectangles, spheres and finished entries share, so
 * those arrays must keep their order during a culling. The stages pass their data through
 * LightCullResults, whose storage is reused from one culling to the next.
 */
#include "Runtime/Lighting/LightCulling.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Geometry/FrustumGeometry.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/PolygonClipping.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Also the size of the fixed arrays in LocalLightCullJob, so the number of ranges must not exceed
// it.
constexpr uint32_t kMaxLightCullJobs = 16;

// A light that passes IsLightUsable() comes out as realtime or mixed, because that test turns away
// fully baked lights.
int32_t GetLightmapState(const SharedLightData& light)
{
    if (light.m_Type == kLightAreaBaked)
        return kLightBaked;
    if (!light.m_ActuallyLightmapped)
        return kLightRealtime;
    return light.m_Lightmapping == 1 ? kLightMixed : kLightBaked;
}

Vector3f LightPosition(const SharedLightData& light)
{
    return light.m_LightToWorld.GetPosition();
}

// What every entry copies from its light.
void FillCommonFields(const SharedLightData& light, VisibleLight& entry)
{
    entry.lightmapState = GetLightmapState(light);
    entry.cullingMask = light.m_CullingMask.m_Bits;
    entry.hasCookie = light.m_HasCookie;
    entry.renderMode = light.m_RenderMode;
    entry.type = light.m_Type;
    entry.importance = GetLightImportance(light);
}

// The surface of a spot light's pyramid (apex first) or a point light's cube.
void BuildLightHull(const SharedLightData& light, ConvexPolygonList& hull)
{
    if (light.m_Type == kLightSpot)
    {
        Vector3f c[5];
        GetSpotPyramidCorners(light.m_Range, light.m_CotanHalfSpotAngle, light.m_LightToWorld, c);
        // Corner 0 is the apex and 1 to 4 go round the base. The four sides join the apex to
        // neighbouring base corners, and the modulo closes the ring: side 3 uses corners 4 and 1.
        const Vector3f base[4] = {c[1], c[2], c[3], c[4]};
        hull.AddPolygon(base, 4);
        for (int side = 0; side < 4; ++side)
        {
            const Vector3f triangle[3] = {c[0], c[1 + side], c[1 + (side + 1) % 4]};
            hull.AddPolygon(triangle, 3);
        }
        return;
    }
    const float range = light.m_Range;
    Vector3f c[8];
    // The face table below relies on the corner order: 0 to 3 go round one face, and 4 to 7 lie
    // opposite them in the same order.
    GetMinMaxAABBCorners(MinMaxAABB(AABB(LightPosition(light), Vector3f(range, range, range))), c);
    static constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                         {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& face : kFaces)
    {
        const Vector3f quad[4] = {c[face[0]], c[face[1]], c[face[2]], c[face[3]]};
        hull.AddPolygon(quad, 4);
    }
}

// Cuts the light's hull at a plane near the camera, projects what is left and maps the bounds from
// clip space -1..1 to 0..1. Bounds from -0.5 to 0.5 give a start of 0.25 and a size of 0.5.
LightScreenRect ComputeLightScreenRect(const SharedLightData& light, const ShadowCullData& cullData)
{
    ConvexPolygonList hull;
    BuildLightHull(light, hull);
    // Just in front of the near plane, so nothing behind the camera projects.
    const Vector3f& view = cullData.viewDirection;
    const Vector3f nearPoint = cullData.position + view * cullData.projectionNear;
    const float along = Dot(view, nearPoint);
    // The step grows with the range and with the plane's distance along the view, so it does not
    // vanish in float rounding for large coordinates. With range 10 and a distance of 0.3 it is
    // 0.00103.
    const Vector3f onPlane = nearPoint + view * (0.0001f * (light.m_Range + std::fabs(along)));
    MinMaxAABB bounds;
    ProjectPolygonsToBounds(hull, Plane(view, -Dot(view, onPlane)), cullData.worldToClip, bounds);
    LightScreenRect result;
    const Vector3f& lo = bounds.m_Min;
    const Vector3f& hi = bounds.m_Max;
    result.rect =
        Rectf{(lo.x + 1.0f) * 0.5f, (lo.y + 1.0f) * 0.5f, (hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f};
    // Extent along one axis is enough here. A rectangle that is flat along the other passes this
    // test, and AddLocalLights() drops it by its size.
    result.nonEmpty = hi.x > lo.x || hi.y > lo.y;
    return result;
}

// Shared by the jobs of one culling. It lives on the stack of CullLocalLights(), which waits for
// the jobs before it returns. That function fills it by position, so the order of the fields
// matters.
struct LocalLightCullJob
{
    const CollectedLights* lights;
    const Plane* planes;
    int32_t planeCount;
    const ShadowCullData* cullData;
    CulledLocalLights* out;
    BlockRange ranges[kMaxLightCullJobs];
    uint32_t onScreenCounts[kMaxLightCullJobs];
    uint32_t offScreenCounts[kMaxLightCullJobs];
    uint32_t rangeCount;
};

// One range of lights: each writes only its own slice of the index lists
// (from the range's start) and its own lights' rectangles.
void CullLocalLightRange(void* userData, uint32_t block)
{
    LocalLightCullJob& job = *static_cast<LocalLightCullJob*>(userData);
    const BlockRange& range = job.ranges[block];
    CulledLocalLights& out = *job.out;
    uint32_t onScreen = 0;
    uint32_t offScreen = 0;
    for (uint32_t i = range.startIndex; i < range.startIndex + range.rangeSize; ++i)
    {
        const Vector4f& sphere = job.lights->spheres[i];
        const float radius = sphere.w;
        // The result is compared with the radius: less than one radius outside is on screen, less
        // than two is off screen but still kept, and anything further is dropped.
        const float outside = DistanceOutsidePlanes(sphere.xyz(), job.planes, job.planeCount);
        if (outside < radius)
        {
            out.onScreen[range.startIndex + onScreen++] = static_cast<int32_t>(i);
            // Rectangles are stored by light index, not by place in the list, so packing the lists
            // later does not disturb them.
            out.rects[i] = ComputeLightScreenRect(*job.lights->local[i], *job.cullData);
        }
        else if (outside < 2.0f * radius)
        {
            out.offScreen[range.startIndex + offScreen] = static_cast<int32_t>(i);
            // Fades from 1 at one radius outside the planes to 0 at two: a light of radius 4 that
            // is 6 outside gets 1 - 2 / 4 = 0.5. The radius is above zero because IsLightUsable()
            // rejects lights without range.
            out.offScreenFades[range.startIndex + offScreen] = 1.0f - (outside - radius) / radius;
            ++offScreen;
        }
    }
    // Tells the combine step how much of this range's slice is filled; the rest still holds the
    // initial zeros.
    job.onScreenCounts[block] = onScreen;
    job.offScreenCounts[block] = offScreen;
}

// Packs the ranges' lists behind each other in range order.
void CombineLocalLightRanges(void* userData)
{
    LocalLightCullJob& job = *static_cast<LocalLightCullJob*>(userData);
    CulledLocalLights& out = *job.out;
    size_t onScreenTotal = 0;
    size_t offScreenTotal = 0;
    // With ranges starting at 0 and 4 that found 2 and 3 lights, the second group moves from 4 to
    // 2 and the list ends with 5 entries. A range never fills more than its own slice, so the
    // target never lies past the source. Going in range order also keeps the light order
    // independent of which job finished first.
    for (uint32_t block = 0; block < job.rangeCount; ++block)
    {
        const size_t start = job.ranges[block].startIndex;
        std::copy_n(out.onScreen.begin() + start, job.onScreenCounts[block],
                    out.onScreen.begin() + onScreenTotal);
        std::copy_n(out.offScreen.begin() + start, job.offScreenCounts[block],
                    out.offScreen.begin() + offScreenTotal);
        std::copy_n(out.offScreenFades.begin() + start, job.offScreenCounts[block],
                    out.offScreenFades.begin() + offScreenTotal);
        onScreenTotal += job.onScreenCounts[block];
        offScreenTotal += job.offScreenCounts[block];
    }
    // Cuts off the leftovers, so that from here on a list's size is its number of lights.
    out.onScreen.resize(onScreenTotal);
    out.offScreen.resize(offScreenTotal);
    out.offScreenFades.resize(offScreenTotal);
}

// A light with shadows counts 16 times, so a white one of intensity 1 scores 16 and beats a white
// one of intensity 8 without shadows.
float MainLightValue(const SharedLightData& light)
{
    return GetLightImportance(light) * (light.m_Shadows.m_Type != 0 ? 16.0f : 1.0f);
}

// A directional light reaches everything, so its entry gets infinite bounds, the full screen and
// no fading, and no culling test is made.
void AppendDirectionalEntry(SharedLightData& light, VisibleLightList& out)
{
    VisibleLight& entry = out.Append(light);
    FillCommonFields(light, entry);
    const float infinity = std::numeric_limits<float>::infinity();
    // Tells whether the view allows shadows, here as in FillLocalEntry(); neither looks at the
    // light's own shadow type.
    entry.castsShadows = true;
    entry.onScreen = true;
    entry.bounds = AABB(Vector3f(0, 0, 0), Vector3f(infinity, infinity, infinity));
    entry.screenRect = Rectf{0.0f, 0.0f, 1.0f, 1.0f};
    entry.offScreen = false;
    entry.fade = 1.0f;
}

// Fills a spot or point light's entry: depths, plane crossings, bounds and
// whether it may cast shadows into this view.
void FillLocalEntry(const ShadowCullData& cullData, SharedLightData& light, int32_t index,
                    const Vector4f& sphere, bool onScreen, const Rectf& rect, float fade,
                    VisibleLightList& out)
{
    const Camera& camera = *cullData.camera;
    const float nearClip = camera.GetNear();
    const float farClip = camera.GetFar();
    VisibleLight& entry = out.Append(light);
    FillCommonFields(light, entry);
    // Finds the light's sphere again in localLightSpheres, which receives the collected spheres at
    // the end of CullLights().
    entry.index = index;
    entry.position = LightPosition(light);
    entry.range = light.m_Range;
    entry.onScreen = onScreen;
    entry.offScreen = !onScreen;
    entry.screenRect = onScreen ? rect : Rectf{0, 0, 0, 0};
    entry.fade = fade;

    float nearestDepth;
    if (light.m_Type == kLightPoint)
    {
        const float center = cullData.ViewDepth(entry.position);
        const float range = light.m_Range;
        entry.bounds = AABB(entry.position, Vector3f(range, range, range));
        // The range is widened by 1.27 for the two crossing tests, so they report a crossing a
        // little early. With near 0.3, depth 1.5 and range 1, 1.5 - 1.27 = 0.23 lies below 0.3003
        // and counts. The depth used for shadows keeps the plain range.
        entry.nearPlaneCrossing = center - 1.27f * range <= 1.001f * nearClip;
        entry.farPlaneCrossing = center + 1.27f * range >= 0.999f * farClip;
        nearestDepth = center - range;
    }
    else
    {
        Vector3f corners[5];
        GetSpotPyramidCorners(light.m_Range, light.m_CotanHalfSpotAngle, light.m_LightToWorld, corners);
        MinMaxAABB box;
        // Start values that the first corner replaces, whatever its depth.
        float smallest = std::numeric_limits<float>::infinity();
        float largest = -std::numeric_limits<float>::infinity();
        for (const Vector3f& corner : corners)
        {
            const float depth = cullData.ViewDepth(corner);
            smallest = std::min(smallest, depth);
            largest = std::max(largest, depth);
            box.Encapsulate(corner);
        }
        // The pyramid and the sphere both enclose the light, so each gives a lower limit for its
        // depth, and the larger of the two is the closer one.
        nearestDepth = std::max(smallest, cullData.ViewDepth(sphere.xyz()) - sphere.w);
        entry.nearPlaneCrossing = smallest <= 1.001f * nearClip;
        entry.farPlaneCrossing = largest >= 0.999f * farClip;
        entry.bounds = AABB(box);
        // The light starts beyond the far plane. Its entry stays in the list, but without a screen
        // rectangle.
        if (nearestDepth > farClip)
        {
            entry.onScreen = false;
            entry.screenRect = Rectf{0, 0, 0, 0};
        }
    }

    // If the near plane already lies at or past the shadow distance, nothing in view can receive
    // shadows and no local light casts them.
    const bool cameraCastsShadows = nearClip < cullData.shadowDistance;
    if (nearestDepth >= cullData.shadowDistance)
        entry.castsShadows = false;
    else
    {
        entry.castsShadows = cameraCastsShadows;
        if (entry.castsShadows && cullData.useSphere)
        {
            // With a shadow sphere, the light must touch that sphere and its bounds must also be
            // in shadow range. Radii of 5 and 20 with the centres 26 apart fail the first test.
            const float apart = Magnitude(sphere.xyz() - cullData.sphereCenter);
            if (apart > sphere.w + cullData.sphereRadius || !IsObjectInShadowRange(cullData, entry.bounds))
                entry.castsShadows = false;
        }
    }
    // A mixed light without shadows here is already in the lightmaps.
    const bool keepsMixedLights = cameraCastsShadows && !cullData.useSphere;
    // Without a shadow sphere, a camera that casts shadows keeps its mixed lights even past the
    // shadow distance. In the other cases a mixed light that casts no shadows here leaves the
    // screen.
    if (entry.lightmapState == kLightMixed && !entry.castsShadows && !keepsMixedLights)
    {
        entry.onScreen = false;
        entry.screenRect = Rectf{0, 0, 0, 0};
    }
}
} // namespace

// Sorts out lights too small to work with: the culling divides by the radius, which comes from the
// range. Directional lights have no size to check, and an unknown type also passes, so that
// CollectLights() can report it.
bool IsLightValid(const SharedLightData& light)
{
    switch (light.m_Type)
    {
    case kLightPoint:
        return light.m_Range >= 1e-8f;
    case kLightSpot:
        return light.m_Range >= 0.001f && light.m_SpotAngle >= 0.001f;
    default:
        return true;
    }
}

// Decides whether a light takes part in real-time lighting for the given layers. The cheap tests
// on type, baking, mask and intensity come before the check of its size.
bool IsLightUsable(const SharedLightData& light, uint32_t cullingMask)
{
    if (light.m_Type == kLightAreaBaked)
        return false;
    // Such a light is fully in the lightmaps; adding it in real time would light the surfaces
    // twice. The value 1 marks mixed lights, which go on.
    if (light.m_ActuallyLightmapped && light.m_Lightmapping != 1)
        return false;
    // One layer in common is enough. FindMainLight() passes all bits, so there only a light with
    // an empty mask fails.
    if ((light.m_CullingMask.m_Bits & cullingMask) == 0)
        return false;
    if (light.m_Intensity < 0.001f)
        return false;
    return IsLightValid(light);
}

// Intensity times the brightness of the colour. The weights add up to 1, so white at intensity 2
// gives 2, while pure blue at the same intensity gives 0.22.
float GetLightImportance(const SharedLightData& light)
{
    const ColorRGBAf& c = light.m_Color;
    return light.m_Intensity * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
}

// Appends to the lists without clearing them; CullLights() empties them first. The stored pointers
// are borrowed, as no reference is taken here, so the lights have to keep their records while the
// lists are in use.
void CollectLights(uint32_t cullingMask, CollectedLights& out)
{
    for (Light& light : GetLightManager())
    {
        SharedLightData& data = const_cast<SharedLightData&>(light.GetSharedLightData());
        if (!IsLightUsable(data, cullingMask))
            continue;
        switch (data.m_Type)
        {
        case kLightDirectional:
            out.directional.push_back(&data);
            break;
        case kLightSpot:
        case kLightPoint:
        {
            // A spot's sphere is centred on its apex and has to reach the rim of the flat cone
            // end, which is further away than the range. With range 10 and angle 60 the radius is
            // 10 * 1.1547, about 11.5.
            const float radius =
                data.m_Type == kLightSpot ? data.m_Range * data.m_InvCosHalfSpotAngle : data.m_Range;
            // The three arrays grow together, so one index names the same light in all of them.
            out.local.push_back(&data);
            out.spheres.emplace_back(LightPosition(data), radius);
            out.shadowFlags.push_back(data.m_Shadows.m_Type != 0 ? 1 : 0);
            break;
        }
        default:
            ReportUnsupportedLightType(light.GetInstanceID());
            break;
        }
    }
}

// Returns the candidate with the highest value, or null when the list is empty or all its lights
// have render mode 2. Equal values keep the earlier light.
const SharedLightData* ChooseMainLight(const std::vector<SharedLightData*>& candidates)
{
    const SharedLightData* best = nullptr;
    // Starts below zero so that a black light, whose value is 0, can still be chosen when there is
    // nothing better.
    float bestValue = -1.0f;
    for (const SharedLightData* light : candidates)
    {
        if (light->m_RenderMode == 2)
            continue;
        const float value = MainLightValue(*light);
        if (value > bestValue)
        {
            bestValue = value;
            best = light;
        }
    }
    return best;
}

// Searches the active lights directly, without a culling. With onlyUsable false, directional
// lights that are baked or too dim also stand as candidates.
const SharedLightData* FindMainLight(bool onlyUsable)
{
    std::vector<SharedLightData*> candidates;
    for (Light& light : GetLightManager())
    {
        const SharedLightData& data = light.GetSharedLightData();
        if (data.m_Type == kLightDirectional && (!onlyUsable || IsLightUsable(data, 0xFFFFFFFFu)))
            candidates.push_back(const_cast<SharedLightData*>(&data));
    }
    return ChooseMainLight(candidates);
}

// The main light goes in first, so when hasMainLight is set it is entry 0. If there is none, the
// first entry is an ordinary directional light.
void AddDirectionalLights(const std::vector<SharedLightData*>& directional, VisibleLightList& out)
{
    out.anyDirectionalShadows = false;
    const SharedLightData* main = ChooseMainLight(directional);
    if (main != nullptr)
    {
        AppendDirectionalEntry(*const_cast<SharedLightData*>(main), out);
        out.hasMainLight = true;
    }
    for (SharedLightData* light : directional)
    {
        // Checked for the main light too, before it is skipped as already added.
        if (light->m_Shadows.m_Type != 0)
            out.anyDirectionalShadows = true;
        if (light != main)
            AppendDirectionalEntry(*light, out);
    }
    // Takes the size of the whole list, so the list must be empty on entry and local lights may be
    // added only afterwards.
    out.directionalCount = static_cast<int32_t>(out.lights.size());
}

// Splits the local lights into ranges, tests them in parallel and returns with the lists packed.
// With no local lights the lists are left empty and no job starts.
void CullLocalLights(const CollectedLights& lights, const Plane* planes, int32_t planeCount,
                     const ShadowCullData& cullData, CulledLocalLights& out)
{
    const uint32_t count = static_cast<uint32_t>(lights.local.size());
    // Full length up front, so that each range can write its slice without the vectors growing
    // under the other jobs.
    out.onScreen.assign(count, 0);
    out.offScreen.assign(count, 0);
    out.offScreenFades.assign(count, 0.0f);
    out.rects.assign(count, LightScreenRect());
    if (count == 0)
        return;
    LocalLightCullJob job{&lights, planes, planeCount, &cullData, &out, {}, {}, {}, 0};
    // Capped because the range and count arrays in the job data have a fixed size.
    const uint32_t jobs = std::min(CalculateJobCountForRange(count, 1), kMaxLightCullJobs);
    job.rangeCount = ConfigureBlockRanges(job.ranges, count, jobs);
    JobFence fence;
    ScheduleJobForEachWithCombine(fence, &CullLocalLightRange, &job, job.rangeCount,
                                  &CombineLocalLightRanges);
    // The jobs use the job data on this stack frame and write into out, so the function must not
    // return before they and the combine step are done.
    CompleteJobFence(fence);
}

// Entries come out in a fixed order: on-screen spots, on-screen points, off-screen spots,
// off-screen points. The counters say where each group ends, so the order and the counts have to
// change together.
void AddLocalLights(const ShadowCullData& cullData, const CollectedLights& lights, CulledLocalLights& culled,
                    VisibleLightList& out)
{
    struct TypeCounts
    {
        int32_t type;
        int32_t* onScreenCount;
        int32_t* offScreenCount;
    };
    const TypeCounts types[2] = {{kLightSpot, &out.onScreenSpotCount, &out.offScreenSpotCount},
                                 {kLightPoint, &out.onScreenPointCount, &out.offScreenPointCount}};
    for (const TypeCounts& type : types)
    {
        for (int32_t index : culled.onScreen)
        {
            SharedLightData& light = *lights.local[index];
            if (light.m_Type != type.type)
                continue;
            const LightScreenRect& rect = culled.rects[index];
            if (!rect.nonEmpty)
            {
                // Nothing of it projects: it may still light what is in view.
                culled.offScreen.push_back(index);
                // Added at full strength, as no distance fade was worked out for a light the
                // planes kept. The off-screen pass picks it up below.
                culled.offScreenFades.push_back(1.0f);
                continue;
            }
            // Too thin to cover anything: such a light gets no entry at all, not even an
            // off-screen one.
            if (rect.rect.width <= 1e-5f || rect.rect.height <= 1e-5f)
                continue;
            FillLocalEntry(cullData, light, index, lights.spheres[index], true, rect.rect, 1.0f, out);
            ++*type.onScreenCount;
        }
    }
    // A separate pass after both types are done, because the pass above may still add lights to
    // the off-screen list.
    for (const TypeCounts& type : types)
    {
        for (size_t k = 0; k < culled.offScreen.size(); ++k)
        {
            const int32_t index = culled.offScreen[k];
            SharedLightData& light = *lights.local[index];
            if (light.m_Type != type.type)
                continue;
            FillLocalEntry(cullData, light, index, lights.spheres[index], false, Rectf{0, 0, 0, 0},
                           culled.offScreenFades[k], out);
            ++*type.offScreenCount;
        }
    }
}

void CullLights(Camera& camera, const Plane* planes, int32_t planeCount, uint32_t cullingMask,
                LightCullResults& results)
{
    results.visibleLights.Clear();
    results.localLightSpheres.clear();
    // Prepared before the early return, so that the shadow data fits this camera even when there
    // are no lights.
    results.keptShadowCullData.Prepare(camera, camera.GetCameraToWorldMatrix().GetPosition(), 0, -1, nullptr,
                                       results.shadowCullData);
    if (GetLightManager().IsEmpty())
        return;
    CollectedLights& collected = results.collected;
    collected.directional.clear();
    collected.local.clear();
    collected.spheres.clear();
    collected.shadowFlags.clear();
    CollectLights(cullingMask, collected);
    // A light gets at most one entry, so this is room enough and the list does not reallocate
    // while it is filled.
    results.visibleLights.lights.reserve(collected.directional.size() + collected.local.size());
    AddDirectionalLights(collected.directional, results.visibleLights);
    CullLocalLights(collected, planes, planeCount, results.shadowCullData, results.culled);
    // Needs the shadow data, the collected arrays and the packed lists, and adds behind the
    // directional entries. The spheres are handed over only after this, because it still reads
    // them.
    AddLocalLights(results.shadowCullData, collected, results.culled, results.visibleLights);
    // Swapped, not moved: both keep storage for the next culling.
    results.localLightSpheres.swap(collected.spheres);
}
