#pragma once

#include "Runtime/Utilities/Hash128.h"

#include <cstdint>

class SharedLightData;

// x * 1000 + 0.5 truncated toward zero, saturated to the int32 range (NaN
// gives 0), so that noise below a thousandth keeps a key and values too large
// for an int32 still give one.
int32_t QuantiseToThousandths(float value);

// The change key of a realtime light as the GI solver sees it: every setting
// the kit's copy depends on. Positions and rotations are quantised to
// thousandths; a directional light's position is left out.
Hash128 ComputeGILightHash(const SharedLightData& light, float bounceIntensity);
