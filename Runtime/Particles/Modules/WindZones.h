#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class Transform;

// A wind zone as the scene registers it. No wind-zone component exists yet,
// so nothing registers one outside tests; the list stays empty and the
// external-forces module does nothing.
struct WindZoneEntry
{
    Transform* transform;
    int32_t mode; // 0 directional, 1 spherical
    float radius;
    float windMain;
    float windPulseMagnitude;
    float windPulseFrequency;
};

// The scene's wind zones; main thread only.
dynamic_array<WindZoneEntry>& GetWindZones();
