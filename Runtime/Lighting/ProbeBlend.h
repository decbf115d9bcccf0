#pragma once

#include "Runtime/GfxDevice/TextureDecodeValues.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>

// One reflection probe as a renderer uses it.
struct ProbeBlendEntry
{
    Vector3f boxCenter;
    Vector3f boxExtents;
    int32_t textureID; // device texture id
    TextureDecodeValues hdrDecode;
    Vector3f position;
    float boxProjection; // 1.0 or 0.0
};

// A renderer's two reflection probes and how much the first counts against
// the second.
struct ProbeBlend
{
    ProbeBlendEntry entries[2];
    float blendFactor;
};

// Everything zero.
void ClearProbeBlend(ProbeBlend& blend);
