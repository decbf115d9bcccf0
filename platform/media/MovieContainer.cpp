/*
 * Parses and checks the header and frame-time table of an uncompressed movie file through a
 * caller-supplied byte reader. The fixed fields are checked first, then the exact file size, and
 * last the table, whose length the size check has already confirmed. Values collect in a local
 * header that reaches the caller's only on success, so a refused file leaves the caller's as it
 * was.
 */
#include "platform/media/MovieContainer.h"

#include <cmath>
#include <cstring>

namespace media
{
namespace
{
template <typename T>
T Load(const unsigned char* bytes)
{
    // Copying avoids a misaligned read: the 8-byte duration starts at offset 20.
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

bool AllFinite(const std::array<float, 6>& values)
{
    for (float value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}
} // namespace

bool ReadMovieHeader(const MovieByteReader& read, uint64_t fileSize, MovieHeader& header, std::string& error)
{
    unsigned char fixed[kMovieFixedHeaderSize];
    if (fileSize < sizeof fixed || !read(0, fixed, sizeof fixed))
    {
        error = "shorter than a movie header";
        return false;
    }
    if (std::memcmp(fixed, "OXMV", 4) != 0 || Load<uint32_t>(fixed + 4) != kMovieVersion)
    {
        error = "not a movie of this version";
        return false;
    }
    MovieHeader parsed;
    parsed.width = Load<uint32_t>(fixed + 8);
    parsed.height = Load<uint32_t>(fixed + 12);
    parsed.frameRate = Load<float>(fixed + 16);
    const int64_t durationTicks = Load<int64_t>(fixed + 20);
    const int32_t timescale = Load<int32_t>(fixed + 28);
    for (size_t i = 0; i < 6; ++i)
        parsed.transform[i] = Load<float>(fixed + 32 + 4 * i);
    const uint8_t audio = fixed[56];
    const uint32_t frameCount = Load<uint32_t>(fixed + 60);
    if (parsed.width == 0 || parsed.height == 0 || parsed.width > kMaxMovieSide || parsed.height > kMaxMovieSide)
    {
        error = "frame size out of range";
        return false;
    }
    if (!std::isfinite(parsed.frameRate) || parsed.frameRate < 0 || durationTicks < 0 || timescale <= 0 ||
        !AllFinite(parsed.transform) || audio > 1 || fixed[57] != 0 || fixed[58] != 0 || fixed[59] != 0 ||
        frameCount > kMaxMovieFrames)
    {
        error = "bad header field";
        return false;
    }
    parsed.duration = MediaTime::Make(durationTicks, timescale);
    parsed.hasAudio = audio == 1;
    // The size check comes before the table is read, so a lying count cannot
    // make us allocate or read what the file does not hold.
    const uint64_t frameBytes = parsed.FrameBytes();
    const uint64_t tableBytes = 8 * uint64_t(frameCount);
    // The limits keep this sum within 64 bits: a frame is at most 8192 x 8192 x 4 = 2^28 bytes and
    // there are at most 2^20 of them. A 2 x 2 movie of 3 frames needs 64 + 24 + 48 = 136 bytes.
    const uint64_t expected = kMovieFixedHeaderSize + tableBytes + frameBytes * frameCount;
    if (expected != fileSize)
    {
        error = "file size does not match its frames";
        return false;
    }
    parsed.frameTimes.resize(frameCount);
    if (frameCount > 0 && !read(kMovieFixedHeaderSize, parsed.frameTimes.data(), tableBytes))
    {
        error = "frame times unreadable";
        return false;
    }
    // Starting from 0 also refuses a negative first time; equal neighbours pass, so 0, 5, 5 is
    // accepted and 0, 5, 4 is not.
    int64_t previous = 0;
    for (int64_t time : parsed.frameTimes)
    {
        if (time < previous)
        {
            error = "frame times go backwards";
            return false;
        }
        previous = time;
    }
    header = std::move(parsed);
    return true;
}
} // namespace media
