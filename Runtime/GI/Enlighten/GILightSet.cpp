/*
 * Compares the scene's realtime lights with the ones already sent and passes just the differences
 * to the kit. Update collects the qualifying lights under their hashes, asks the set which records
 * to add and remove, and changes the manager and its own records together.
 */
#include "Runtime/GI/Enlighten/GILightSet.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GI/Enlighten/GILightCommands.h"
#include "Runtime/GI/Enlighten/GILightHash.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightManager.h"
#include "Runtime/Transform/Transform.h"
#include "platform/gikit/UpdateManager.h"

#include <map>

namespace
{
constexpr int32_t kRealtimeLightmapping = 4;
constexpr int32_t kBakedLightmapping = 2;
} // namespace

bool IsRealtimeGILight(const Light& light)
{
    if (light.IsPersistent() || !light.GetEnabled() || !light.GetGameObject().IsActiveInHierarchy())
        return false;
    const SharedLightData& data = light.GetSharedLightData();
    const int32_t lightmapping = data.m_Type == kLightAreaBaked ? kBakedLightmapping : data.m_Lightmapping;
    // With the realtime bit masked out nothing may remain: 4 and 0 pass, 2 and 6 do not.
    return (lightmapping & ~kRealtimeLightmapping) == 0;
}

void GILightSet::Update(const LightManager& lights, gikit::MultithreadCpuUpdateManager& manager,
                        const gikit::LightFalloffTable* falloff)
{
    GuidSetOf<GILightRecord> wanted(kMemGI);
    std::map<int32_t, const Light*> byInstance;
    for (const Light& light : lights)
    {
        if (!IsRealtimeGILight(light))
            continue;
        wanted.Insert({ComputeGILightHash(light.GetSharedLightData(), light.GetBounceIntensity()),
                       light.GetInstanceID()});
        // These pointers are used only within this call; the records outlive it and so keep just
        // the instance ID.
        byInstance[light.GetInstanceID()] = &light;
    }

    dynamic_array<GILightRecord> toAdd(kMemGI);
    dynamic_array<GILightRecord> toRemove(kMemGI);
    if (m_Lights.Difference(wanted, toAdd, toRemove) == 0)
        return;
    // A light whose key changed is in both lists: its old hash is removed here and its new one is
    // sent below.
    for (const GILightRecord& record : toRemove)
    {
        manager.RemoveLight(gikit::GeoGuid::FromBytes(&record.lightHash));
        m_Lights.Erase(record.lightHash);
    }
    for (const GILightRecord& record : toAdd)
    {
        // The record is kept even when SendLightToKit sends nothing, as with a bounce intensity of
        // 0, so the light isn't tried again while its key stays the same.
        m_Lights.Insert(record);
        const Light& light = *byInstance[record.instanceID];
        SendLightToKit(record.lightHash, light.GetSharedLightData(), light.GetBounceIntensity(),
                       light.GetGameObject().GetTransform().GetRotation(), falloff, &manager);
    }
}
