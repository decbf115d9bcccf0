// The movie container's header checks and the rational media time: what a
// reader may trust before it reads a single frame.
#include "platform/media/MediaTime.h"
#include "platform/media/MovieContainer.h"
#include "tests/support/MovieFileWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
using media::MediaTime;

// Reads movie headers from bytes in memory, both well formed and spoiled, and checks exact
// comparison of rational times. The helper wraps a byte vector in a bounds-checked reader callback
// and passes the total size along, so the header can be checked against the file's length. The
// malformed cases each start from a fresh copy of one good movie and overwrite a field at its byte
// offset before it is read.
bool ReadHeader(const std::vector<uint8_t>& bytes, media::MovieHeader& header, std::string& error)
{
    const media::MovieByteReader read = [&](uint64_t offset, void* into, size_t length) {
        // Compares the length with what remains after the offset instead of adding the two, since
        // a sum could wrap. With 62 bytes, offset 60 and length 4, 4 is greater than 2 and the
        // read is refused. The first test keeps the subtraction from going below zero.
        if (offset > bytes.size() || length > bytes.size() - offset)
            return false;
        std::memcpy(into, bytes.data() + offset, length);
        return true;
    };
    return media::ReadMovieHeader(read, bytes.size(), header, error);
}

// Copies bytes because fields may sit at offsets unaligned for their type, such as the 64-bit
// duration at 20. Callers name T to fix the number of bytes written, and the whole field must lie
// inside the vector, as nothing here checks it.
template <typename T>
void Put(std::vector<uint8_t>& bytes, size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

TEST(MovieFile, AWrittenMovieReadsBackItsFieldsAndFrameOffsets)
{
    MovieFileShape shape;
    shape.width = 3;
    shape.height = 5;
    shape.frameRate = 24.0f;
    shape.durationTicks = 1001;
    shape.timescale = 600;
    shape.transform = {0, 1, -1, 0, 5, 0};
    shape.hasAudio = true;
    shape.frameTimes = {0, 25, 25, 900};
    const std::vector<uint8_t> bytes = MovieBytes(shape);
    media::MovieHeader header;
    std::string error;
    ASSERT_TRUE(ReadHeader(bytes, header, error)) << error;
    EXPECT_EQ(header.width, 3u);
    EXPECT_EQ(header.height, 5u);
    EXPECT_EQ(header.frameRate, 24.0f);
    EXPECT_EQ(header.duration, MediaTime::Make(1001, 600));
    EXPECT_EQ(header.transform, shape.transform);
    EXPECT_TRUE(header.hasAudio);
    EXPECT_EQ(header.frameTimes, shape.frameTimes) << "equal times are allowed";
    // The last frame's bytes are the last of the file.
    EXPECT_EQ(header.FrameOffset(3) + header.FrameBytes(), bytes.size());
    // Frames 1 and 2 share the time 25, so the offset has to follow from the frame's index and not
    // from its time.
    EXPECT_EQ(bytes[header.FrameOffset(2)], MovieFrameColour(2)[0]);
}

TEST(MovieFile, AMalformedFileIsRefusedBeforeItsFramesAreTrusted)
{
    const std::vector<uint8_t> good = MovieBytes(MovieFileShape{});
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
    };
    // The offsets follow the fixed header: the six transform floats fill 32 to 55, the audio flag
    // is at 56, padding runs from 57 to 59, the frame count is at 60 and the eight-byte times
    // start at 64. The backwards case writes 61 into the second time, which then exceeds the third
    // at 60.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"header cut short", [](auto& b) { b.resize(40); }},
        {"other magic", [](auto& b) { b[0] = 'X'; }},
        {"other version", [](auto& b) { Put<uint32_t>(b, 4, 2); }},
        {"no width", [](auto& b) { Put<uint32_t>(b, 8, 0); }},
        {"height beyond the limit", [](auto& b) { Put<uint32_t>(b, 12, media::kMaxMovieSide + 1); }},
        {"frame rate not a number", [](auto& b) { Put<float>(b, 16, std::nanf("")); }},
        {"negative duration", [](auto& b) { Put<int64_t>(b, 20, -1); }},
        {"no timescale", [](auto& b) { Put<int32_t>(b, 28, 0); }},
        {"infinite transform", [](auto& b) { Put<float>(b, 40, std::numeric_limits<float>::infinity()); }},
        {"audio flag neither 0 nor 1", [](auto& b) { b[56] = 2; }},
        {"padding set", [](auto& b) { b[58] = 1; }},
        {"a frame missing its last byte", [](auto& b) { b.pop_back(); }},
        {"a byte after the last frame", [](auto& b) { b.push_back(0); }},
        // A count the file cannot hold must not make the reader allocate its table.
        {"count far beyond the file", [](auto& b) { Put<uint32_t>(b, 60, media::kMaxMovieFrames); }},
        {"count beyond the limit", [](auto& b) { Put<uint32_t>(b, 60, media::kMaxMovieFrames + 1); }},
        {"times going backwards", [](auto& b) { Put<int64_t>(b, 64 + 8, 61); }},
        {"a negative first time", [](auto& b) { Put<int64_t>(b, 64, -1); }},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        media::MovieHeader header;
        // A marker value that is not in the movie, so any write to the header before the refusal
        // would show.
        header.width = 77;
        std::string error;
        EXPECT_FALSE(ReadHeader(bytes, header, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(header.width, 77u) << c.what << ": a refused file leaves the header alone";
    }
}

// A frame count of zero is accepted: the table is empty and no frame bytes follow it.
TEST(MovieFile, AMovieWithoutFramesIsWellFormed)
{
    MovieFileShape shape;
    shape.frameTimes.clear();
    media::MovieHeader header;
    std::string error;
    ASSERT_TRUE(ReadHeader(MovieBytes(shape), header, error)) << error;
    EXPECT_TRUE(header.frameTimes.empty());
}

TEST(MediaTimes, CompareExactlyAcrossTimescalesWithInvalidBelowAll)
{
    struct Case
    {
        MediaTime a, b;
        int expected;
    };
    // Equality is by value: 1 * 600 and 20 * 30 are both 600, while 21 * 30 is 630. The third row
    // differs by one part in a thousand million, 1000000000 against 999999999. A default time and
    // one with timescale 0 both count as invalid; these equal each other and sort below even a
    // negative time.
    const Case cases[] = {
        {MediaTime::Make(1, 30), MediaTime::Make(20, 600), 0},
        {MediaTime::Make(1, 30), MediaTime::Make(21, 600), -1},
        {MediaTime::Make(1, 3), MediaTime::Make(333333333, 1000000000), 1},
        // Products beyond 64 bits.
        {MediaTime::Make(std::numeric_limits<int64_t>::max(), 1000000000),
         MediaTime::Make(std::numeric_limits<int64_t>::max(), 999999999), -1},
        {MediaTime{}, MediaTime::Make(-5, 1), -1},
        {MediaTime{}, MediaTime{}, 0},
        {MediaTime::Make(1, 0), MediaTime{}, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(media::Compare(c.a, c.b), c.expected) << c.a.value << "/" << c.a.timescale << " vs " << c.b.value
                                                       << "/" << c.b.timescale;
        // Swapping the operands must flip the sign, or an ordering built on the comparison would
        // contradict itself.
        EXPECT_EQ(media::Compare(c.b, c.a), -c.expected);
    }
    EXPECT_EQ(MediaTime::FromSeconds(0.5, 1000000000).value, 500000000);
    // Not-a-number has no nearest tick, so it gives an invalid time.
    EXPECT_FALSE(MediaTime::FromSeconds(std::nan(""), 600).IsValid());
}
} // namespace
