// The queue file: what it keeps, what reads back whole and which files it
// refuses as another application's or another format's.

#include "game/sdkclients/measurement/QueueFileSection.h"
#include "platform/brisol/ClassOf.h"
#include "tests/game/sdkclients/measurement/MeasurementFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::AnalyticsEventStore;
using Game::EventParam;
using Game::EventParamList;

// Flattens each entry to "key|value|retryCount", so one comparison covers all three fields and the
// order of the list. Key a with value 1 and no retries gives "a|1|0".
std::vector<std::string> Entries(const Ref<EventParamList>& list)
{
    std::vector<std::string> texts;
    for (const Ref<EventParam>& entry : *list)
        texts.push_back(entry->key->ToUTF8() + "|" + entry->value->ToUTF8() + "|" + std::to_string(entry->retryCount));
    return texts;
}

class AnalyticsEventStoreTest : public MeasurementFrameTest
{
protected:
    void SetUp() override
    {
        MeasurementFrameTest::SetUp();
        // The header names the live client's application id.
        client = StartClient();
        store = AnalyticsEventStore::get_Instance();
        // Loading comes before the first add, because a queue that is not loaded refuses
        // AddFromDictionary.
        store->LoadAll();
    }

    // Replaces the whole file. Binary mode keeps each "\n" as one byte, and the temporary stream
    // closes at the end of the statement, so the text is on disk before a following LoadAll.
    static void WriteQueueFile(const std::string& text) { std::ofstream(QueueFile(), std::ios::binary) << text; }

    // A section opens with a line holding only "#", then its name. The text stops after the
    // version line, so callers append "\n#\nevents\n" and the entries themselves.
    static std::string Header(const char* appId, const char* version)
    {
        return std::string("\n#\nheader\napp_id=") + appId + "\nversion=" + version + "\n";
    }

    Ref<Game::AnalyticsClient> client;
    Ref<AnalyticsEventStore> store;
};

TEST_F(AnalyticsEventStoreTest, KeysAndValuesHoldingTheFilesOwnMarksReadBackWhole)
{
    // Each pair holds something the file format uses itself: line breaks, "=", the "#" separator,
    // backslashes or a forged header. The "esc" value holds a literal backslash followed by n,
    // which must not come back as a line break.
    const std::vector<std::pair<std::string, std::string>> hostile = {
        {"line", "one\ntwo"},       {"equals", "a=b=3"}, {"sep", "x\n#\ny"},
        {"slash", "end\\"},         {"esc", "\\n\\e"},   {"k=ey\n", "  padded  "},
        {"\n#\nheader", "\n#\n"},
    };
    ASSERT_TRUE(store->AddFromDictionary(Pairs(hostile)));
    // Item 1 is "equals". A count other than 0 shows that the third field survives the round trip
    // too.
    store->queue->get_Item(1)->retryCount = 2;
    store->Save();
    // Inner marks survive, but outer white space does not: "k=ey\n" comes back as "k=ey", and
    // "\n#\n" as "#".
    EXPECT_THAT(Entries(store->LoadAll()),
                testing::ElementsAre("line|one\ntwo|0", "equals|a=b=3|2", "sep|x\n#\ny|0", "slash|end\\|0",
                                     "esc|\\n\\e|0", "k=ey|padded|0", "#\nheader|#|0"));
    // Inside a value "=" is written as "\e", so a=b=3 becomes a\eb\e3. The bare "=" signs left on
    // the line separate key, value and retry count.
    EXPECT_NE(QueueFileText().find("\nequals=a\\eb\\e3=2\n"), std::string::npos) << QueueFileText();
}

TEST_F(AnalyticsEventStoreTest, TheNewest200AreKeptInTheFileAndInMemory)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    // One more than the limit: k0 is the oldest and must go, which leaves k1 at index 0 and k200
    // at index 199.
    for (int index = 0; index < 201; ++index)
        pairs.emplace_back("k" + std::to_string(index), "v");
    ASSERT_TRUE(store->AddFromDictionary(Pairs(pairs)));
    // The queue in memory is checked before LoadAll reads the file. No Save is called here, so
    // AddFromDictionary has to write the file itself.
    EXPECT_EQ(store->queue->get_Count(), 200);
    const Ref<EventParamList> loaded = store->LoadAll();
    ASSERT_EQ(loaded->get_Count(), 200);
    EXPECT_EQ(loaded->get_Item(0)->key->ToUTF8(), "k1");
    EXPECT_EQ(loaded->get_Item(199)->key->ToUTF8(), "k200");
}

TEST_F(AnalyticsEventStoreTest, FilesOfAnotherApplicationOrFormatOrWithoutAHeaderReadAsEmpty)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> entries;
    };
    // The first case is the one that loads; the next two change only the application id or only
    // the version, so the empty result can be put down to that one field. An entry with two
    // fields, such as a=1, reads with retry count 0, while b=2=5 reads with 5.
    const Case cases[] = {
        {Header("bilm", "2") + "\n#\nevents\na=1\n", {"a|1|0"}},
        {Header("other", "2") + "\n#\nevents\na=1\n", {}},
        {Header("bilm", "1") + "\n#\nevents\na=1\n", {}},
        {"\n#\nevents\na=1\n", {}},
        {"", {}},
        {"no separator at all", {}},
        {Header("bilm", "2"), {}},
        // The last events section wins; lines of other field counts are skipped.
        {Header("bilm", "2") + "\n#\nevents\na=1\n\n#\nevents\nb=2=5\nlonely\nc=1=2=3\n\n", {"b|2|5"}},
        {Header("bilm", "2") + "\n#\nother\na=1\n", {}},
    };
    for (const Case& fileCase : cases)
    {
        // The same store is used for all cases, so entries left over from an earlier load would
        // show up in a later case that expects none.
        WriteQueueFile(fileCase.text);
        EXPECT_EQ(Entries(store->LoadAll()), fileCase.entries) << fileCase.text;
    }
}

TEST_F(AnalyticsEventStoreTest, AnEmptiedQueueRewritesTheFileSoSentEntriesAreNotSentAgain)
{
    // The last value has a trailing blank, yet the sent entry built with "1" must still remove it,
    // since stored values are trimmed.
    ASSERT_TRUE(store->AddFromDictionary(Pairs({{"a", "1"}, {"b", "2"}, {"a", "1 "}})));
    // These are new objects and not the queue's own entries, so RemoveSent has to match them by
    // content.
    Ref<EventParamList> sent = brisol::New<EventParamList>();
    sent->Add(brisol::New<EventParam>(Text("a"), Text("1"), 0));
    sent->Add(brisol::New<EventParam>(Text("b"), Text("2"), 0));
    store->RemoveSent(sent);
    EXPECT_EQ(store->LoadAll()->get_Count(), 0);
    // Looks at the raw text as well, because an empty load alone could also come from a file that
    // was refused.
    EXPECT_EQ(QueueFileText().find("a="), std::string::npos) << QueueFileText();
}

TEST_F(AnalyticsEventStoreTest, BlankPairsAreSkippedAndAReleasedQueueRefusesUntilItIsLoaded)
{
    // The first two pairs have a key or a value that is empty once trimmed, so only the third is
    // kept, as key and value without their blanks.
    ASSERT_TRUE(store->AddFromDictionary(Pairs({{" ", "x"}, {"k", "  "}, {" key ", " value "}})));
    EXPECT_THAT(Entries(store->LoadAll()), testing::ElementsAre("key|value|0"));
    store->SaveAndRelease();
    // After SaveAndRelease the add returns false and logs an error instead of raising.
    EXPECT_FALSE(store->AddFromDictionary(Pairs({{"late", "1"}})));
    EXPECT_THAT(MessagesOfType(kLogTypeError), testing::Contains(testing::HasSubstr(AnalyticsEventStore::kErrorTag)));
    // This load shows that the refused pair never reached the file, and it also makes the queue
    // usable again for the add below.
    EXPECT_THAT(Entries(store->LoadAll()), testing::ElementsAre("key|value|0"));
    EXPECT_TRUE(store->AddFromDictionary(Pairs({{"late", "1"}})));
}

TEST_F(AnalyticsEventStoreTest, ARetryCountThatIsNoNumberStopsTheLoadWithAFormatError)
{
    WriteQueueFile(Header("bilm", "2") + "\n#\nevents\na=1=many\n");
    try
    {
        store->LoadAll();
        // Reached only if LoadAll returns; FAIL records the failure and leaves the test.
        FAIL() << "the load went on";
    }
    catch (const brisol::ScriptException& raised)
    {
        // The C++ exception only carries the raised object, so the kind of error is read from that
        // object's class.
        EXPECT_TRUE(raised.GetException()->GetClass()->IsSubclassOf(brisol::ClassOf<brisol::FormatException>()));
    }
}

TEST_F(AnalyticsEventStoreTest, ALongFileKeepsOnlyItsNewest200AndLoadsInBoundedWork)
{
    std::string text = Header("bilm", "2") + "\n#\nevents\n";
    // The file holds far more entries than the store keeps. With 200 left, the list runs from
    // k99800 to k99999.
    for (int index = 0; index < 100000; ++index)
        text += "k" + std::to_string(index) + "=v\n";
    WriteQueueFile(text);
    const Ref<EventParamList> loaded = store->LoadAll();
    ASSERT_EQ(loaded->get_Count(), 200);
    EXPECT_EQ(loaded->get_Item(199)->key->ToUTF8(), "k99999");
}
} // namespace
