#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class Transform;

// A wind zone as the scene registers it. No wind-zone component exists yet,
// so nothing registers one outside tests; the list stays empty, the particles'
// external-forces module does nothing and tree wind stays calm. The list sits
// beside the transforms it points at so that both its readers, the particles
// and the meshes libraries, can reach it.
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
