#pragma once
// The movie file of our media stand-in: uncompressed BGRA frames with their
// presentation times, so a player and a frame reader can run anywhere and a
// test can tell which frame it got from its texels. All numbers little-endian:
//
//   offset  size
//        0     4  magic "OXMV"
//        4     4  version, 1
//        8     4  width in pixels, 1 to 8192
//       12     4  height in pixels, 1 to 8192
//       16     4  nominal frame rate, float, finite, 0 or more
//       20     8  duration in ticks, 0 or more
//       28     4  ticks per second, 1 or more
//       32    24  preferred transform a b c d tx ty, floats, finite
//       56     1  audio: 1 when the movie has an audio track, else 0
//       57     3  zero
//       60     4  frame count, up to kMaxMovieFrames
//       64  8 x n presentation time of each frame in ticks, 0 or more, never
//                 decreasing
//        then n x width x height x 4 bytes: each frame's rows, top first
//
// The file ends right after the last frame; anything else is refused.

#include "platform/media/MediaTime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace media
{
inline constexpr uint32_t kMovieVersion = 1;
inline constexpr uint32_t kMaxMovieSide = 8192;
inline constexpr uint32_t kMaxMovieFrames = 1u << 20;
inline constexpr size_t kMovieFixedHeaderSize = 64;

struct MovieHeader
{
    uint32_t width = 0;
    uint32_t height = 0;
    float frameRate = 0.0f;
    MediaTime duration;
    std::array<float, 6> transform{1, 0, 0, 1, 0, 0};
    bool hasAudio = false;
    // In the duration's timescale.
    std::vector<int64_t> frameTimes;

    uint64_t FrameBytes() const { return uint64_t(width) * height * 4; }
    uint64_t FrameOffset(size_t index) const
    {
        return kMovieFixedHeaderSize + 8 * uint64_t(frameTimes.size()) + FrameBytes() * index;
    }
};

// Reads `length` bytes at `offset` of the file; false when it cannot.
using MovieByteReader = std::function<bool(uint64_t offset, void* into, size_t length)>;

// Reads and checks the header of a file of `fileSize` bytes. False, with the
// reason in `error`, for anything but a well-formed file.
bool ReadMovieHeader(const MovieByteReader& read, uint64_t fileSize, MovieHeader& header, std::string& error);
} // namespace media
