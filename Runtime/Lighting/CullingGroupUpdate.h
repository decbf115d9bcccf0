#pragma once

#include "Runtime/Geometry/Plane.h"
#include "Runtime/Lighting/CullingGroup.h"

#include <cstdint>

// What one camera cull tells the groups: the camera and its culling planes.
struct CullingGroupView
{
    int32_t cameraInstanceID = 0;
    const Plane* planes = nullptr;
    int32_t planeCount = 0;
};

// Hands a group's changed spheres to its script; may dispose groups.
using CullingGroupEventSender = void (*)(CullingGroup& group, const CullingGroupEvent* events, int32_t count);

// Recomputes every group's states on jobs (visibility only for the groups
// that target the camera, distance bands for all), then delivers, for each
// group that targets the camera, first the spheres that became visible and
// then every other change. A group removed during the delivery gets no more
// events.
void UpdateCullingGroups(CullingGroupList& list, const CullingGroupView& view, CullingGroupEventSender send);

// The sender that calls the scripts' event method.
void SendCullingGroupEventsToScript(CullingGroup& group, const CullingGroupEvent* events, int32_t count);
