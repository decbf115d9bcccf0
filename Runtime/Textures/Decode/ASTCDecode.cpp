/*
 * Decodes a whole level into a temporary RGBA image, then copies the part that fits into the
 * caller's buffer. The decoder contexts are shared by the process: one mutex guards their creation
 * and a further one per block edge guards their use, so levels with different edges can decode at
 * the same time. Output is written only after the decoder has succeeded.
 */
#include "Runtime/Textures/Decode/ASTCDecode.h"

#include "Runtime/Threads/Mutex.h"

#include <astcenc.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr int kBlockEdges[] = {4, 5, 6, 8, 10, 12};
constexpr int kEdgeCount = sizeof(kBlockEdges) / sizeof(kBlockEdges[0]);
constexpr size_t kBlockBytes = 16;

// The decoder's contexts are costly to make: one per block edge, made on first
// use and then used by one thread at a time.
struct ASTCContexts
{
    Mutex creation;
    Mutex use[kEdgeCount];
    // Entry i serves kBlockEdges[i]. It is null before first use and again after a failed
    // creation, so the next call tries once more.
    astcenc_context* contexts[kEdgeCount] = {};

    ~ASTCContexts()
    {
        for (astcenc_context* context : contexts)
            if (context != nullptr)
                astcenc_context_free(context);
    }
};

ASTCContexts& Contexts()
{
    // The language makes this initialisation happen once even when threads race to it; the
    // destructor frees the contexts at program exit.
    static ASTCContexts contexts;
    return contexts;
}

astcenc_context* ContextFor(int edgeIndex)
{
    ASTCContexts& all = Contexts();
    // Held through the allocation so that two threads cannot both create the same entry. Once set,
    // an entry stays unchanged until exit, so the pointer may be used after the lock is gone.
    Mutex::AutoLock lock(all.creation);
    if (all.contexts[edgeIndex] == nullptr)
    {
        const unsigned edge = static_cast<unsigned>(kBlockEdges[edgeIndex]);
        astcenc_config config;
        if (astcenc_config_init(ASTCENC_PRF_LDR, edge, edge, 1, ASTCENC_PRE_FASTEST,
                                ASTCENC_FLG_DECOMPRESS_ONLY, &config) != ASTCENC_SUCCESS ||
            astcenc_context_alloc(&config, 1, &all.contexts[edgeIndex]) != ASTCENC_SUCCESS)
            all.contexts[edgeIndex] = nullptr;
    }
    return all.contexts[edgeIndex];
}
} // namespace

bool DecodeASTCImage(uint8_t* output, const uint8_t* data, size_t dataBytes, int width, int height,
                     int blockEdge, int outputWidth, int outputHeight)
{
    // An unknown edge gives kEdgeCount, which is rejected before it can index a table; edge 8
    // gives index 3.
    const int edgeIndex =
        static_cast<int>(std::find(kBlockEdges, kBlockEdges + kEdgeCount, blockEdge) - kBlockEdges);
    if (edgeIndex == kEdgeCount || width <= 0 || height <= 0 || outputWidth <= 0 || outputHeight <= 0)
        return false;
    // Partial blocks count as whole ones: a 10x10 level with edge 4 has 3 x 3 blocks and needs 144
    // bytes.
    const size_t blocks =
        size_t((width + blockEdge - 1) / blockEdge) * size_t((height + blockEdge - 1) / blockEdge);
    if (blocks * kBlockBytes > dataBytes)
        return false;
    astcenc_context* context = ContextFor(edgeIndex);
    if (context == nullptr)
        return false;

    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    void* slices[1] = {pixels.data()};
    astcenc_image image{static_cast<unsigned>(width), static_cast<unsigned>(height), 1, ASTCENC_TYPE_U8,
                        slices};
    const astcenc_swizzle identity{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
    astcenc_error result;
    {
        Mutex::AutoLock lock(Contexts().use[edgeIndex]);
        result = astcenc_decompress_image(context, data, blocks * kBlockBytes, &image, &identity, 0);
        // Readies the context for the next image, and must stay under the lock so that no other
        // thread is decoding with it.
        astcenc_decompress_reset(context);
    }
    if (result != ASTCENC_SUCCESS)
        return false;
    // Source and output rows have different strides. A level 12 pixels wide going to an output of
    // 10 copies 40 bytes per row while the source advances by 48.
    const size_t rowBytes = size_t(std::min(width, outputWidth)) * 4;
    for (int y = 0; y < std::min(height, outputHeight); ++y)
        memcpy(output + size_t(y) * outputWidth * 4, pixels.data() + size_t(y) * width * 4, rowBytes);
    return true;
}
