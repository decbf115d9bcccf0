#pragma once

#include "Runtime/Camera/RenderLoops/RenderObjectData.h"

#include <cstdint>

namespace Shaderform
{
class Pass;
}

// Shader pass light modes, as the shader parser names them.
enum ShaderPassLightMode : int32_t
{
    kLightModeAlways = 0,
    kLightModeVertex = 1,
    kLightModeVertexLM = 2,
    kLightModeVertexLMRGBM = 3,
    kLightModeForwardBase = 4,
    kLightModeForwardAdd = 5,
};

// One pass of one queue object in the forward loop's pass list.
struct ForwardPassEntry
{
    static constexpr uint32_t kFirstPassBit = 1u << 24;
    static constexpr uint32_t kMultiPassBit = 1u << 25;

    Shaderform::Pass* pass = nullptr;
    int32_t objectIndex = 0;
    // Bits 0-7: pass index in the sub-shader; 8-15: light mode; 24: the
    // object's first pass; 25: the object has more than one pass.
    uint32_t flags = 0;

    int PassIndex() const { return static_cast<int>(flags & 0xFF); }
    int LightMode() const { return static_cast<int>((flags >> 8) & 0xFF); }
    bool IsFirstPass() const { return (flags & kFirstPassBit) != 0; }
    bool IsMultiPass() const { return (flags & kMultiPassBit) != 0; }

    static uint32_t MakeFlags(int passIndex, int lightMode, bool firstPass, bool multiPass)
    {
        return static_cast<uint32_t>(passIndex & 0xFF) | (static_cast<uint32_t>(lightMode & 0xFF) << 8) |
               (firstPass ? kFirstPassBit : 0u) | (multiPass ? kMultiPassBit : 0u);
    }
};

// The forward loop's orderings of pass entries over the queue they index:
// whether x goes before y.
struct ForwardPassLess
{
    const RenderObjectData* queue = nullptr;
    bool distanceSort = false;
    bool opaque = true;

    bool operator()(const ForwardPassEntry& x, const ForwardPassEntry& y) const;
};
