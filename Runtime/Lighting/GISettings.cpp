/*
 * With baked lightmaps off the mode no longer matters: mode 1 still gives true.
 */
#include "Runtime/Lighting/GISettings.h"

bool GISettings::IsRealtimeEnvironmentLighting() const
{
    return m_EnableRealtimeLightmaps && (m_EnvironmentLightingMode == 0 || !m_EnableBakedLightmaps);
}
