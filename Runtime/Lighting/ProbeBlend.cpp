/*
 * Resets both probe entries and the blend factor of the caller's struct to zero.
 */
#include "Runtime/Lighting/ProbeBlend.h"

void ClearProbeBlend(ProbeBlend& blend)
{
    const ProbeBlendEntry zero{Vector3f(0, 0, 0), Vector3f(0, 0, 0), 0, {0, 0, 0, 0}, Vector3f(0, 0, 0), 0.0f};
    blend.entries[0] = zero;
    blend.entries[1] = zero;
    blend.blendFactor = 0.0f;
}
