#pragma once

#include <cstddef>

class BlockingRingStream;

enum class GfxBlockWay
{
    kByPointer,
    kInline,
    kStreamed,
};

// The one rule both sides apply to a data block, so they reserve alike:
// chunks only through a ring between two threads, for a block above half of
// it; recorded lists and their playback views keep every block inline.
GfxBlockWay ChooseBlockWay(const BlockingRingStream& stream, size_t length, bool byPointer);
