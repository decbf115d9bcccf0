#pragma once

#include "Runtime/GI/Enlighten/GuidSet.h"
#include "Runtime/Utilities/Hash128.h"

#include <cstdint>

class Light;
class LightManager;
namespace gikit
{
class MultithreadCpuUpdateManager;
struct LightFalloffTable;
} // namespace gikit

// A light in the kit: its key when it was sent, and which light it was.
struct GILightRecord
{
    Hash128 lightHash;
    int32_t instanceID = 0;
};

inline const Hash128& GuidSetKey(const GILightRecord& record)
{
    return record.lightHash;
}

// Whether the GI solves with the light: a scene light (not an asset's),
// enabled on an active game object, lit in real time only. Area lights are
// baked-only and never qualify.
bool IsRealtimeGILight(const Light& light);

// The realtime lights the kit holds, kept in step with the engine's light
// list by their keys: a light whose key changed is removed and sent again,
// one that stayed the same is not touched.
class GILightSet
{
public:
    void Update(const LightManager& lights, gikit::MultithreadCpuUpdateManager& manager,
                const gikit::LightFalloffTable* falloff);
    // Forgets every light, for a kit that holds none (a new update manager).
    void Clear() { m_Lights = GuidSetOf<GILightRecord>(kMemGI); }

    GuidSetOf<GILightRecord>& Lights() { return m_Lights; }

private:
    GuidSetOf<GILightRecord> m_Lights{kMemGI};
};
