/*
 * Checks whether a skin's layout fits the SSE kernels and, if so, runs the matching one over all
 * its vertices.
 */
#include "Runtime/Meshes/Skinning/SkinKernels.h"
#include "Runtime/Meshes/Skinning/SkinStreams.h"

#include <xmmintrin.h>

#include <algorithm>

namespace
{
// The kernels' channel set, or -1 for a layout they do not take.
int KernelChannels(const SkinStreams& streams)
{
    if (streams.hasTangents && !streams.hasNormals)
        return -1;
    const int channels = streams.hasTangents ? 2 : streams.hasNormals ? 1 : 0;
    // The stride must match exactly: position and normal spaced 28 bytes apart are refused,
    // because the kernel would step 24.
    if (streams.stride != SkinKernelStride(channels))
        return -1;
    if (streams.hasNormals && streams.normalOffset != 12)
        return -1;
    if (streams.hasTangents && streams.tangentOffset != 24)
        return -1;
    return channels;
}

// Hints one address per 32 bytes; a prefetch does not fault.
void Prefetch(const void* begin, size_t bytes)
{
    const char* p = static_cast<const char*>(begin);
    for (size_t offset = 0; offset < bytes; offset += 32)
        _mm_prefetch(p + offset, _MM_HINT_T0);
}
} // namespace

bool SkinVectorized(const SkinStreams& streams)
{
    const int channels = KernelChannels(streams);
    const SkinKernel kernel = channels < 0 ? nullptr : GetSkinKernel(streams.bonesPerVertex, channels);
    if (kernel == nullptr)
        return false;
    // A fitting layout with no vertices counts as done, and vertexCount - 1 below cannot wrap.
    if (streams.vertexCount <= 0)
        return true;
    const size_t stride = static_cast<size_t>(streams.stride);
    const size_t vertexCount = static_cast<size_t>(streams.vertexCount);
    // At 64 bytes a matrix, the 4096-byte cap covers the first 64 matrices.
    Prefetch(streams.matrices, std::min<size_t>(64 * static_cast<size_t>(std::max(streams.boneCount, 0)), 4096));
    Prefetch(streams.input + stride, std::min<size_t>(stride * (vertexCount - 1), 512));
    kernel(streams.matrices, streams.input, streams.input + stride * vertexCount, streams.influences,
           streams.output);
    return true;
}
