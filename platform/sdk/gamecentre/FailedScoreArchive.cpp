/*
 * Turns the list of failed scores into one byte string and back, and names the file for it.
 * Encoder and decoder go through the same fields in the same order, so a change to one needs the
 * same change in the other. The decoder reads through a cursor that checks the bytes left before
 * each step, and a single bad field gives up the whole list rather than a part of it.
 */
#include "platform/sdk/gamecentre/FailedScoreArchive.h"

#include "platform/foundation/SearchPaths.h"

#include <cstring>

namespace gamecentre
{
namespace
{
constexpr char kMagic[4] = {'G', 'C', 'F', 'S'};
// The smallest score on disk: its value and the id's length.
constexpr size_t kMinimumScoreBytes = 8 + 4;

void PutUnsigned(std::string& out, uint64_t value, int bytes)
{
    // Lowest byte first, whatever the machine's own order: 258 in 4 bytes is written as 2, 1, 0,
    // 0.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

class Reader
{
public:
    explicit Reader(std::string_view bytes) : m_Bytes(bytes) {}

    bool Unsigned(uint64_t& value, int bytes)
    {
        if (Left() < static_cast<size_t>(bytes))
            return false;
        value = 0;
        // The inner cast to uint8_t comes first because a plain char may be signed, and a byte
        // such as 0xff would otherwise widen to all ones.
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<uint64_t>(static_cast<uint8_t>(m_Bytes[m_Offset + i])) << (8 * i);
        m_Offset += static_cast<size_t>(bytes);
        return true;
    }
    bool Text(std::string& text, size_t length)
    {
        if (Left() < length)
            return false;
        text.assign(m_Bytes.substr(m_Offset, length));
        m_Offset += length;
        return true;
    }
    size_t Left() const { return m_Bytes.size() - m_Offset; }

private:
    std::string_view m_Bytes;
    size_t m_Offset = 0;
};

std::vector<KeptScore> Damaged(bool* damaged)
{
    if (damaged != nullptr)
        *damaged = true;
    return {};
}
} // namespace

std::string EncodeFailedScores(const std::vector<KeptScore>& scores)
{
    std::string out(kMagic, sizeof kMagic);
    PutUnsigned(out, scores.size(), 4);
    for (const KeptScore& score : scores)
    {
        // The cast keeps the bits of a negative value, and the decoder casts them back.
        PutUnsigned(out, static_cast<uint64_t>(score.value), 8);
        PutUnsigned(out, score.leaderboard.size(), 4);
        out += score.leaderboard;
    }
    return out;
}

std::vector<KeptScore> DecodeFailedScores(std::string_view bytes, bool* damaged)
{
    if (damaged != nullptr)
        *damaged = false;
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return Damaged(damaged);
    Reader reader(bytes.substr(sizeof kMagic));
    uint64_t count = 0;
    // With 24 bytes left a count of 2 passes and 3 is refused, as 24 / 12 is 2.
    if (!reader.Unsigned(count, 4) || count > reader.Left() / kMinimumScoreBytes)
        return Damaged(damaged);
    std::vector<KeptScore> scores;
    scores.reserve(static_cast<size_t>(count));
    for (uint64_t index = 0; index < count; ++index)
    {
        KeptScore score;
        uint64_t value = 0;
        uint64_t length = 0;
        if (!reader.Unsigned(value, 8) || !reader.Unsigned(length, 4) || !reader.Text(score.leaderboard, length))
            return Damaged(damaged);
        score.value = static_cast<int64_t>(value);
        scores.push_back(std::move(score));
    }
    if (reader.Left() != 0)
        return Damaged(damaged);
    return scores;
}

std::string FailedScoresPath()
{
    const std::string home = foundation::GetApplicationHomeFolder();
    return home.empty() ? std::string() : home + "/kFailedScores.archive";
}
} // namespace gamecentre
