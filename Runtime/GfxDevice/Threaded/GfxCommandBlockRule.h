#pragma once

#include <cstddef>

class BlockingRingStream;

enum class GfxBlockWay
{
    kByPointer,
    kInline,
    kStreamed,
    // Longer than a 32-bit length word counts: no stream carries it.
    kRefused,
};

// The one rule both sides apply to a data block, so they reserve alike:
// chunks only through a ring between two threads, for a block above half of
// it; recorded lists and their playback views keep every block inline;
// neither side moves a block longer than a length word counts.
GfxBlockWay ChooseBlockWay(const BlockingRingStream& stream, size_t length, bool byPointer);
