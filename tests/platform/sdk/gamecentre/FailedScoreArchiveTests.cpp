#include "platform/sdk/gamecentre/FailedScoreArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using gamecentre::DecodeFailedScores;
using gamecentre::EncodeFailedScores;
using gamecentre::KeptScore;

TEST(FailedScoreArchiveTests, ScoresReadBackAsWritten)
{
    const std::vector<std::vector<KeptScore>> lists = {
        {},
        {{900, "bilm.score"}},
        {{-1, ""}, {INT64_MAX, "bilm.distance"}, {INT64_MIN, std::string("a\0b", 3)}},
    };
    for (const std::vector<KeptScore>& scores : lists)
    {
        bool damaged = true;
        EXPECT_EQ(DecodeFailedScores(EncodeFailedScores(scores), &damaged), scores);
        EXPECT_FALSE(damaged);
    }
}

// Every cut of a good archive, and bytes after it, read as damage: never as
// a shorter list that would lose the rest silently.
TEST(FailedScoreArchiveTests, AnArchiveCutShortOrWithBytesAfterItReadsAsEmptyAndDamaged)
{
    const std::string whole = EncodeFailedScores({{900, "bilm.score"}, {321, "bilm.distance"}});
    for (size_t length = 0; length < whole.size(); ++length)
    {
        bool damaged = false;
        EXPECT_TRUE(DecodeFailedScores(std::string_view(whole).substr(0, length), &damaged).empty()) << length;
        EXPECT_TRUE(damaged) << length;
    }
    bool damaged = false;
    EXPECT_TRUE(DecodeFailedScores(whole + "x", &damaged).empty());
    EXPECT_TRUE(damaged);
    EXPECT_TRUE(DecodeFailedScores("XXXX" + whole.substr(4), &damaged).empty());
    EXPECT_TRUE(damaged);
}

// A count of four billion in eight bytes reserves nothing: what is allocated
// follows the bytes there are, not what the header claims.
TEST(FailedScoreArchiveTests, AHugeCountInAFewBytesIsDamageWithoutAnAllocationForIt)
{
    const std::string header = std::string("GCFS") + std::string("\xff\xff\xff\xff", 4);
    for (const std::string& bytes : {header, header + std::string(11, '\0'), header + std::string(100000, 'a')})
    {
        bool damaged = false;
        EXPECT_TRUE(DecodeFailedScores(bytes, &damaged).empty());
        EXPECT_TRUE(damaged);
    }
    // An id length beyond the bytes.
    std::string longId = EncodeFailedScores({{1, "ab"}});
    longId[16] = '\xff';
    longId[17] = '\xff';
    bool damaged = false;
    EXPECT_TRUE(DecodeFailedScores(longId, &damaged).empty());
    EXPECT_TRUE(damaged);
}

TEST(FailedScoreArchiveTests, ManyScoresReadBack)
{
    std::vector<KeptScore> scores;
    for (int index = 0; index < 100000; ++index)
        scores.push_back({index, "board" + std::to_string(index % 7)});
    EXPECT_EQ(DecodeFailedScores(EncodeFailedScores(scores)), scores);
}
} // namespace
