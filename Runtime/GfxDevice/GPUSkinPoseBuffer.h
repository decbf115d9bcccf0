#pragma once

#include <cstdint>

// Where a device that skins on the GPU keeps one renderer's bone matrices
// between their upload and the skinning draw; each such device derives its own.
class GPUSkinPoseBuffer
{
public:
    virtual ~GPUSkinPoseBuffer() = default;
    // The matrices the buffer holds room for (the last upload's count, rounded up).
    virtual int GetBoneCount() const = 0;
};

// Which vertex channels a GPU skin reads and writes.
enum GPUSkinChannelFlags : uint32_t
{
    kGPUSkinPosition = 1u << 0,
    kGPUSkinNormal = 1u << 1,
    kGPUSkinTangent = 1u << 7,
};
