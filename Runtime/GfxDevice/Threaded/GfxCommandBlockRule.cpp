/*
 * Picks how a data block travels, testing the pointer flag, the length and the stream in that
 * order.
 */
#include "Runtime/GfxDevice/Threaded/GfxCommandBlockRule.h"

#include "Runtime/Jobs/BlockingRingStream.h"

#include <cstdint>

GfxBlockWay ChooseBlockWay(const BlockingRingStream& stream, size_t length, bool byPointer)
{
    if (byPointer)
        return GfxBlockWay::kByPointer;
    // A block passed by pointer never gets here, so its length is not limited.
    if (length > UINT32_MAX)
        return GfxBlockWay::kRefused;
    if (stream.GetMode() != kRingStreamThreaded || length <= stream.GetMaxChunkSize())
        return GfxBlockWay::kInline;
    return GfxBlockWay::kStreamed;
}
