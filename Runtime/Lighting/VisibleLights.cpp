#include "Runtime/Lighting/VisibleLights.h"

#include "Runtime/Lighting/Light.h"

void VisibleLightList::Clear()
{
    for (VisibleLight& light : lights)
        light.lightData->Release();
    lights.clear();
    hasMainLight = false;
    directionalCount = 0;
    onScreenSpotCount = 0;
    onScreenPointCount = 0;
    offScreenSpotCount = 0;
    offScreenPointCount = 0;
    anyDirectionalShadows = false;
}

VisibleLight& VisibleLightList::Append(SharedLightData& data)
{
    VisibleLight& entry = lights.emplace_back();
    data.AddRef();
    entry.lightData = &data;
    return entry;
}
