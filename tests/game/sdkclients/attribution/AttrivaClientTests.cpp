/*
 * Checks two parts of the client that need no exchange with the service: its text digests and its
 * bounded log.
 */
#include "tests/game/sdkclients/attribution/AttributionFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::AttrivaClient;
using testing::ElementsAre;

using AttrivaClientTest = AttributionFrameTest;

TEST_F(AttrivaClientTest, TheDigestsAreLowerCaseHexOfTheTextsAsciiBytes)
{
    struct Case
    {
        const char* text;
        const char* md5;
        const char* sha1;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Utf8(AttrivaClient::Md5Hex(Text(c.text))), c.md5);
        EXPECT_EQ(Utf8(AttrivaClient::Sha1Hex(Text(c.text))), c.sha1);
    }
    // The accented letter is two bytes in UTF-8 but one character, and it is hashed as a single
    // question mark.
    EXPECT_EQ(Utf8(AttrivaClient::Md5Hex(Text("caf\xc3\xa9"))), Utf8(AttrivaClient::Md5Hex(Text("caf?"))));
    // Null gives an empty text, whereas an empty text gives a real digest.
    EXPECT_EQ(Utf8(AttrivaClient::Md5Hex(nullptr)), "");
}

TEST_F(AttrivaClientTest, TheLogKeepsTheLastFiftyEntriesAndDetailOnlyInDebugMode)
{
    Ref<AttrivaClient> client = MakeClient([](AttrivaClient& c) { c.initEndpoint = nullptr; });
    // Removes whatever was logged while the client woke, so the counts start from zero.
    AttrivaClient::ClearLog();
    client->Log("detail", 2);
    EXPECT_EQ(client->eventLog->get_Count(), 0);
    // Sixty entries of levels 0 and 1 push out the first ten, so entry 10 becomes the oldest.
    for (int index = 0; index < 60; ++index)
        client->Log("entry " + std::to_string(index), index % 2);
    ASSERT_EQ(client->eventLog->get_Count(), 50);
    EXPECT_EQ(Utf8(client->eventLog->get_Item(0)->text), "entry 10");
    EXPECT_EQ(Utf8(client->eventLog->get_Item(49)->text), "entry 59");
    client->debugMode = true;
    client->Log("detail", 2);
    // The log was already full, so the new entry takes the last place, index 49.
    EXPECT_EQ(Utf8(client->eventLog->get_Item(49)->text), "detail");
}
} // namespace
