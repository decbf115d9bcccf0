#pragma once

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Lighting/KeptShadowCullData.h"
#include "Runtime/Lighting/ShadowCulling.h"
#include "Runtime/Lighting/VisibleLights.h"
#include "Runtime/Math/Vector4.h"

#include <cstdint>
#include <vector>

class Camera;
class Light;
class SharedLightData;

// The lights a camera collected before culling them: directional ones, and
// spot and point lights with their influence spheres and shadow flags.
struct CollectedLights
{
    std::vector<SharedLightData*> directional;
    std::vector<SharedLightData*> local;
    // Centre and radius of each local light's influence.
    std::vector<Vector4f> spheres;
    std::vector<uint8_t> shadowFlags;
};

// Where a spot or point light lands on the screen, in viewport units.
struct LightScreenRect
{
    Rectf rect;
    bool nonEmpty = false;
};

// The culled local lights: on-screen indices, off-screen indices with their
// fades, and the screen rectangle of every local light that passed.
struct CulledLocalLights
{
    std::vector<int32_t> onScreen;
    std::vector<int32_t> offScreen;
    std::vector<float> offScreenFades;
    std::vector<LightScreenRect> rects;
};

// A camera's light culling of one frame.
struct LightCullResults
{
    ShadowCullData shadowCullData;
    VisibleLightList visibleLights;
    // The local lights' influence spheres, indexed by VisibleLight::index.
    std::vector<Vector4f> localLightSpheres;
    // Working lists of the culling, kept so that culling into the same
    // results again allocates nothing.
    CollectedLights collected;
    CulledLocalLights culled;
    // The last record built, kept with its inputs for a camera that has not changed.
    KeptShadowCullData keptShadowCullData;
};

bool IsLightValid(const SharedLightData& light);
bool IsLightUsable(const SharedLightData& light, uint32_t cullingMask);
// The light's brightness: intensity times the colour's luminance.
float GetLightImportance(const SharedLightData& light);

// Walks the active-light list in order; lights of an unsupported type are
// reported (once per light) and skipped.
void CollectLights(uint32_t cullingMask, CollectedLights& out);
// The brightest directional light (shadowed lights count 16 times), never one
// forced per-vertex; with onlyUsable, only lights usable on every layer.
const SharedLightData* FindMainLight(bool onlyUsable);
// The main light among candidates, by the same rule, or null.
const SharedLightData* ChooseMainLight(const std::vector<SharedLightData*>& candidates);
void AddDirectionalLights(const std::vector<SharedLightData*>& directional, VisibleLightList& out);
// Sphere-against-planes culling of the local lights on the job system, then
// the screen rectangles of those that pass; waits for the jobs.
void CullLocalLights(const CollectedLights& lights, const Plane* planes, int32_t planeCount,
                     const ShadowCullData& cullData, CulledLocalLights& out);
void AddLocalLights(const ShadowCullData& cullData, const CollectedLights& lights, CulledLocalLights& culled,
                    VisibleLightList& out);

// The whole culling of one camera against its planes: the shadow culling
// record, then the visible lights.
void CullLights(Camera& camera, const Plane* planes, int32_t planeCount, uint32_t cullingMask,
                LightCullResults& results);
