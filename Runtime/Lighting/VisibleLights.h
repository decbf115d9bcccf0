#pragma once

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

class SharedLightData;

// How a light's lighting reaches objects.
enum LightmapState : int32_t
{
    kLightRealtime = 0,
    kLightMixed = 1, // lightmapped, and still lighting dynamic objects
    kLightBaked = 2,
};

// One light that reaches a camera's view in one frame. The entry holds a
// reference on the light's record, so later changes to the light (which copy
// the record) never alter a frame being rendered.
struct VisibleLight
{
    SharedLightData* lightData = nullptr;
    // The light's shadow entry in the camera's culling results, filled by the
    // rendering core for on-screen entries that may cast shadows.
    void* shadowRecord = nullptr;
    bool castsShadows = false;
    bool onScreen = false;
    int32_t lightmapState = kLightRealtime;
    uint32_t cullingMask = 0;
    bool nearPlaneCrossing = false;
    bool farPlaneCrossing = false;
    AABB bounds;
    // The part of the viewport the light covers, in viewport units.
    Rectf screenRect;
    bool hasCookie = false;
    int32_t renderMode = 0;
    int32_t type = 0;
    // Position in the camera's local-light arrays (local lights only).
    int32_t index = 0;
    Vector3f position;
    float range = 0.0f;
    float importance = 0.0f;
    bool offScreen = false;
    float fade = 1.0f;
};

// A camera's lights for one frame, ordered: the main directional light, the
// other directional lights, on-screen spot, on-screen point, off-screen spot
// and off-screen point lights. Clearing (and destruction) releases the
// entries' references.
class VisibleLightList
{
public:
    VisibleLightList() = default;
    VisibleLightList(const VisibleLightList&) = delete;
    VisibleLightList& operator=(const VisibleLightList&) = delete;
    ~VisibleLightList() { Clear(); }

    void Clear();
    // Takes a reference on data for the new entry.
    VisibleLight& Append(SharedLightData& data);

    std::vector<VisibleLight> lights;
    bool hasMainLight = false;
    int32_t directionalCount = 0;
    int32_t onScreenSpotCount = 0;
    int32_t onScreenPointCount = 0;
    int32_t offScreenSpotCount = 0;
    int32_t offScreenPointCount = 0;
    bool anyDirectionalShadows = false;
};
