/*
 * Copies a rectangle between two textures with a blit encoder. The rectangle is cut on each axis
 * before anything is encoded, so an empty result or mismatched textures leave the command buffer
 * untouched. The caller must have no other encoder open on the buffer.
 */
#include "Runtime/GfxDevice/Metal/MetalGrab.h"

#include "platform/metal/BlitCommandEncoder.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/Texture.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The length left of [start, start + length) within [0, limit) after start is
// moved into it, never below 0; the sum in 64 bits so that it cannot wrap.
int64_t CutLength(int& start, int length, int64_t limit)
{
    // The end is taken before start moves, so what is cut off in front also shortens the result.
    // With a limit of 100, start -10 and length 50 give end 40, start 0 and length 40; start 90
    // gives length 10; start 120 gives 0.
    const int64_t end = std::min<int64_t>(int64_t{start} + length, limit);
    start = static_cast<int>(std::clamp<int64_t>(start, 0, limit));
    return std::max<int64_t>(end - start, 0);
}
} // namespace

bool EncodeGrabBlit(metalkit::CommandBuffer& buffer, const std::shared_ptr<metalkit::Texture>& source,
                    const std::shared_ptr<metalkit::Texture>& destination, int x, int y, int width, int height)
{
    if (!source || !destination || source->pixelFormat() != destination->pixelFormat())
        return false;
    // CutLength also moves x into the source, so the origin used below is already the cut one.
    const int64_t copyWidth = std::min<int64_t>(CutLength(x, width, static_cast<int64_t>(source->width())),
                                                static_cast<int64_t>(destination->width()));
    const int64_t copyHeight = std::min<int64_t>(CutLength(y, height, static_cast<int64_t>(source->height())),
                                                 static_cast<int64_t>(destination->height()));
    // Tested before the encoder is made, so that no empty encoder is opened.
    if (copyWidth == 0 || copyHeight == 0)
        return false;
    auto blit = buffer.blitCommandEncoder();
    if (!blit)
        return false;
    blit->copyFromTexturesourceSlicesourceLevelsourceOriginsourceSizetoTexturedestinationSlicedestinationLeveldestinationOrigin(
        source, 0, 0,
        metalkit::Origin{static_cast<metalkit::NSUInteger>(x), static_cast<metalkit::NSUInteger>(y), 0},
        metalkit::Size{static_cast<metalkit::NSUInteger>(copyWidth), static_cast<metalkit::NSUInteger>(copyHeight), 1},
        destination, 0, 0, metalkit::Origin{0, 0, 0});
    blit->endEncoding();
    return true;
}
