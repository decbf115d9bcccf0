#pragma once

#include "Runtime/Geometry/Plane.h"

class SharedLightData;

// The six planes of a spot light's cone frustum: its perspective from the
// cone's cotangent between nearDistance and the range, in world space.
void CalculateSpotLightPlanes(const SharedLightData& light, float nearDistance, Plane planes[6]);
