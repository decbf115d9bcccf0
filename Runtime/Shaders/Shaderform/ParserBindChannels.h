#pragma once

#include <cstdint>

namespace Shaderform
{
// Vertex channel bindings: for each of the 28 target components the source
// component feeding it (-1 unbound), with a bit per bound target and per source.
struct ParserBindChannels
{
    static constexpr int kTargetCount = 28;

    int sourceForTarget[kTargetCount];
    uint32_t targetMask = 0;
    uint32_t sourceMask = 0;

    ParserBindChannels()
    {
        for (int& source : sourceForTarget)
            source = -1;
    }

    // Whether a source may feed a target (attributes take anything).
    static bool IsValidBinding(int source, int target);
    // Records the binding; a target of -1 only marks the source.
    void Bind(int source, int target);
    // Every bound target of `other` overwrites ours.
    void Merge(const ParserBindChannels& other);
};

// The source component of a vertex channel name (any case): VERTEX 0, NORMAL 1,
// COLOR 2, TEXCOORD 3, TEXCOORD1 4, TEXCOORD2 5, TEXCOORD3 6, TANGENT 7; -1 otherwise.
int BindSourceFromName(const char* name);
} // namespace Shaderform
