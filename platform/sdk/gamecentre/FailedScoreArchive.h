#pragma once
// The scores whose report failed, kept on disk until a later authentication
// sends them again. Our own format, little-endian: the magic "GCFS", a 32-bit
// count, then per score its 64-bit value, a 32-bit byte length and the
// leaderboard id's bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gamecentre
{
struct KeptScore
{
    int64_t value = 0;
    std::string leaderboard;
    bool operator==(const KeptScore& other) const = default;
};

std::string EncodeFailedScores(const std::vector<KeptScore>& scores);

// The scores, or an empty list with `damaged` set when the bytes are not a
// whole archive (cut short, a wrong magic, trailing bytes). A count larger
// than the bytes can hold is damage too: nothing is reserved beyond what
// the bytes present can fill.
std::vector<KeptScore> DecodeFailedScores(std::string_view bytes, bool* damaged = nullptr);

// The archive's file in the application's home folder, empty without one.
std::string FailedScoresPath();
} // namespace gamecentre
