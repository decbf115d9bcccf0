/*
 * Holds the process-wide wind zone list, empty until something adds to it.
 */
#include "Runtime/Particles/Modules/WindZones.h"

dynamic_array<WindZoneEntry>& GetWindZones()
{
    static dynamic_array<WindZoneEntry> zones;
    return zones;
}
