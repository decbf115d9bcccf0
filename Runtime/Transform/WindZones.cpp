/*
 * Holds the wind zone list in a function-local static, built on the first call.
 */
#include "Runtime/Transform/WindZones.h"

dynamic_array<WindZoneEntry>& GetWindZones()
{
    static dynamic_array<WindZoneEntry> zones;
    return zones;
}
