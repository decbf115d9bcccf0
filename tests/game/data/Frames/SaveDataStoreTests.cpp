/*
 * The store behind the badges is tested for what counts as new, when a seen mark runs out, how
 * marks are counted by kind, and how its sections pass through the preferences. Play time is set
 * by hand on the clock, so expiry needs no waiting. Tests of loading write a section's text into
 * the preferences first and then call Restart, which builds the store from it.
 */
#include "game/common/PreferenceKeys.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/game/data/Frames/BadgeFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
using brisol::Ref;
using testing::ElementsAre;
using testing::HasSubstr;

class SaveDataStoreTest : public BadgeFrameTest
{
protected:
    // Sets the reading that the store takes both when it marks an id and when it judges a mark's
    // age.
    void AtReading(int64_t seconds) { clock->totalSeconds = seconds; }
};

// Marked at 1000 with a lifetime of 180, the id is still seen at 1180, when its age equals the
// lifetime, and new again at 1181. Refresh is what drops the mark.
TEST_F(SaveDataStoreTest, ASeenMarkExpiresOnceItsLifetimeOfPlayTimeHasPassed)
{
    StartServices();
    store->SeenLifetime2 = 180;
    store->ListOf(2)->Add(17);
    EXPECT_TRUE(store->IsNew(2, 17));
    AtReading(1000);
    store->MarkSeen(2, 17);
    EXPECT_FALSE(store->IsNew(2, 17));
    AtReading(1180);
    store->Refresh();
    EXPECT_FALSE(store->IsNew(2, 17));
    AtReading(1181);
    store->Refresh();
    EXPECT_TRUE(store->IsNew(2, 17));
    store->MarkSeen(2, 99);
    EXPECT_FALSE(store->Sections[2]->ContainsKey(99)) << "only ids of interest are marked";
}

// The first argument is the id, the second the kind. Id 5 keeps kind 3 when it is added again with
// 7, so the single mark of kind 7 belongs to id 8.
TEST_F(SaveDataStoreTest, MarksKeepTheirFirstKindAndOnlySomeKindsShowInTheMarksCategory)
{
    StartServices();
    store->AddMark(5, 3);
    store->AddMark(5, 7);
    store->AddMark(6, 0);
    store->AddMark(8, 7);
    EXPECT_EQ(store->CountMarks(3), 1);
    EXPECT_EQ(store->CountMarks(7), 1);
    // Category 4 shows id 5 with kind 3, but not kinds 0 and 7, nor id 9, which has no mark.
    EXPECT_TRUE(store->IsNew(4, 5));
    EXPECT_FALSE(store->IsNew(4, 6));
    EXPECT_FALSE(store->IsNew(4, 8));
    EXPECT_FALSE(store->IsNew(4, 9));
    store->RemoveMarksOfKind(7);
    EXPECT_EQ(store->CountMarks(7), 0);
    EXPECT_EQ(store->CountMarks(3), 1);
}

TEST_F(SaveDataStoreTest, BadgeGroupZeroStaysHiddenWithOnlyMarksPending)
{
    StartServices();
    store->AddMark(1, 1);
    store->AddMark(2, 3);
    // A value of -1 stands for a hidden badge: two marks alone do not bring it up.
    EXPECT_THAT(store->BadgeValues(0), ElementsAre(-1));
    store->ListOf(0)->Add(4);
    // Once an id is listed, it counts together with the two marks, and the intro badge is added on
    // top.
    EXPECT_THAT(store->BadgeValues(0), ElementsAre(1 + 1 + 1 + store->IntroBadge));
    EXPECT_TRUE(store->BadgeValues(7).empty());
    EXPECT_NO_THROW(store->RefreshBadges(0)) << "without a UI manager the counts show nowhere";
}

TEST_F(SaveDataStoreTest, SectionsAndTheIntroBadgeSurviveARestart)
{
    StartServices();
    store->ListOf(1)->Add(3);
    AtReading(50);
    store->MarkSeen(1, 3);
    store->AddMark(12, 4);
    store->ClearIntroBadge();
    clock->OnApplicationPause(true);

    Restart();
    EXPECT_TRUE(store->Sections[1]->ContainsKey(3));
    EXPECT_EQ(store->CountMarks(4), 1);
    EXPECT_EQ(store->IntroBadge, 0);

    // The reset has to reach the stored text, as a second restart would otherwise load the old
    // sections again.
    Game::SaveDataStore::ResetAll();
    Restart();
    EXPECT_EQ(store->Sections[1]->get_Count(), 0);
    EXPECT_EQ(store->CountMarks(4), 0);
}

TEST_F(SaveDataStoreTest, AnUnreadableSectionReadsAsEmptyWithOneWarning)
{
    // Each text fails in its own way: an id of 2 to the power of 32, which cut to 32 bits would
    // pass as 0, a word as the reading, and a fraction.
    const char* unreadable[] = {
        "{\"Entries\":{\"4294967296\":5}}",
        "{\"Entries\":{\"3\":\"soon\"}}",
        "{\"Entries\":{\"3\":1.5}}",
    };
    for (const char* text : unreadable)
    {
        ClearPreferences();
        OrvexEngine::PlayerPrefs::SetString(Text(Game::kBadgeSectionKeys[0]), Text(text));
        // The last key holds the marks, here id 8 with kind 2.
        OrvexEngine::PlayerPrefs::SetString(Text(Game::kBadgeSectionKeys[9]), Text("{\"Entries\":{\"8\":2}}"));
        m_Log.Take();
        Restart();
        ASSERT_FALSE(store.IsNull()) << text;
        EXPECT_EQ(store->Sections[0]->get_Count(), 0) << text;
        EXPECT_EQ(store->CountMarks(2), 1) << text << ": the other sections still load";
        std::vector<std::string> warnings = MessagesOfType(kLogTypeWarning);
        EXPECT_THAT(warnings, testing::Contains(HasSubstr(Game::kBadgeSectionKeys[0])).Times(1)) << text;
    }
}
// The badges' expiry takes one clock reading for all entries: a reading per
// entry would store and save the preferences once per entry, and the
// preferences hold the sections themselves, so a long section would cost
// time growing with the square of its length.
// Stored seen-at readings at the ends of the range: the one at the top is
// never old enough to expire, the one at the bottom long expired.
TEST_F(SaveDataStoreTest, SeenReadingsAtTheEndsOfTheRangeExpireByTheirDistance)
{
    // The readings are the limits of a signed 64-bit integer. Subtracting the lowest one from a
    // reading of 0 or more does not fit that type, so the age cannot be a plain difference.
    OrvexEngine::PlayerPrefs::SetString(
        Text(Game::kBadgeSectionKeys[0]),
        Text("{\"Entries\":{\"1\":9223372036854775807,\"2\":-9223372036854775808}}"));
    Restart();
    ASSERT_FALSE(store.IsNull());
    EXPECT_EQ(store->Sections[0]->get_Count(), 1);
    EXPECT_TRUE(store->Sections[0]->ContainsKey(1));
}

TEST_F(SaveDataStoreTest, ALongSectionStartsInOneReading)
{
    constexpr int kEntries = 20000;
    std::string text = "{\"Entries\":{";
    for (int id = 0; id < kEntries; ++id)
        text += (id > 0 ? ",\"" : "\"") + std::to_string(id) + "\":0";
    text += "}}";
    OrvexEngine::PlayerPrefs::SetString(Text(Game::kBadgeSectionKeys[0]), Text(text.c_str()));
    Restart();
    ASSERT_FALSE(store.IsNull());
    EXPECT_EQ(store->Sections[0]->get_Count(), kEntries);

    // Seeing the whole content list marks every id at one reading.
    constexpr int32_t kContentCategory = 6;
    for (int32_t id = 0; id < kEntries; ++id)
        store->CurrentIds[4]->Add(id);
    // Category 6 takes its ids from CurrentIds[4] and writes to Sections[3], so the indices
    // differ. One call with id 0 marks all 20000.
    store->MarkSeen(kContentCategory, 0);
    EXPECT_EQ(store->Sections[3]->get_Count(), kEntries);
    EXPECT_FALSE(store->IsNew(kContentCategory, 0));
}
} // namespace
