/*
 * Checks how the message feed turns a list of entries, or a whole server reply, into one line of
 * text. JSON is parsed from literals and passed to the feed directly, with no network involved.
 * The return value tells whether entries were composed; when it is false, the composed text is a
 * random built-in message, so there is something to show either way. The text is shared by the
 * class, which is why it is read through a static call after each step.
 */
#include "game/data/GameConfig.h"
#include "game/data/JsonText.h"
#include "game/data/MessageFeed.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

using MessageFeedTest = GameFrameTest;

// The conversion keeps the parsed list itself, so a test can see what composing does to it.
Game::Ref<Game::JsonList> Parsed(const char* json)
{
    return Game::AsJsonList(Game::JsonText::Deserialize(brisol::NewStringFromUTF8(json).Get()));
}

TEST_F(MessageFeedTest, AListIsComposedNewestFirstAndLeftReversed)
{
    // Entries arrive oldest first, and one has a null link, which must not stop it from being
    // composed.
    Game::Ref<Game::JsonList> list = Parsed("[{\"first\":\"old\",\"second\":\"a\",\"link\":null},{\"first\":"
                                            "\"new\",\"second\":\"b\",\"link\":\"x\"}]");
    EXPECT_TRUE(Game::MessageFeed::ComposeFromList(list));
    // The list passed in is itself reversed, so a caller that reads it afterwards finds the newest
    // entry at 0.
    EXPECT_EQ(Game::AsJsonString(Game::AsJsonObject(list->get_Item(0))->get_Item(Text("first")))->ToUTF8(),
              "new");
    const std::string& text = Game::MessageFeed::Composed();
    EXPECT_LT(text.find("new"), text.find("old"));
}

TEST_F(MessageFeedTest, AnEmptyListFallsBackToARandomMessage)
{
    // False does not mean that nothing was composed: the text then holds a message whose key
    // starts with "feed.message.".
    EXPECT_FALSE(Game::MessageFeed::ComposeFromList(Parsed("[]")));
    EXPECT_THAT(Game::MessageFeed::Composed(), HasSubstr("feed.message."));
}

TEST_F(MessageFeedTest, AnElementThatIsNoDictionaryIsSkippedWithOneWarning)
{
    // Drops what was logged before, so that the warning counted below comes from this call.
    m_Log.Take();
    // The 3 is passed over and the entry after it is still composed, so one bad element does not
    // cost the whole feed.
    EXPECT_TRUE(
        Game::MessageFeed::ComposeFromList(Parsed("[3,{\"first\":\"f\",\"second\":\"s\",\"link\":\"l\"}]")));
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), ElementsAre(HasSubstr("not a dictionary")));
    EXPECT_THAT(Game::MessageFeed::Composed(), HasSubstr("f - s"));
}
// A list of which no entry reads composes nothing: that is no feed, and the
// player sees a random message as for an empty list.
TEST_F(MessageFeedTest, AListWithoutAReadableEntryFallsBackToARandomMessage)
{
    EXPECT_FALSE(Game::MessageFeed::ComposeFromList(Parsed("[3,\"text\"]")));
    EXPECT_THAT(Game::MessageFeed::Composed(), HasSubstr("feed.message."));
    // The same rule through a reply: status 200 with a feed that is not empty, but neither 3 nor
    // an empty list is an entry.
    Game::Ref<brisol::Object> reply =
        Game::JsonText::Deserialize(Text("{\"status\":200,\"feed\":[3,[]]}").Get());
    EXPECT_FALSE(Game::MessageFeed::ReceiveReply(nullptr, true, reply));
    EXPECT_THAT(Game::MessageFeed::Composed(), HasSubstr("feed.message."));
}

TEST_F(MessageFeedTest, OnlyAReplyOfStatus200WithEntriesIsComposed)
{
    struct Case
    {
        // Points into the strings built below, which therefore have to outlive the loop.
        const char* reply;
        // Whether the request itself went through; if not, even a good reply is ignored.
        bool succeeded;
        bool composed;
        // Counts only the warnings that name the feed reply.
        size_t warnings;
    };
    const char* const entries = "[{\"first\":\"old\",\"second\":\"a\",\"link\":null},"
                                "{\"first\":\"new\",\"second\":\"b\",\"link\":null}]";
    const std::string ok = std::string("{\"status\":200,\"feed\":") + entries + "}";
    const std::string okAsText = std::string("{\"status\":\"200\",\"feed\":") + entries + "}";
    const std::string otherStatus = std::string("{\"status\":500,\"feed\":") + entries + "}";
    // The status may be the number 200 or the text "200". A failed request, another status and an
    // empty feed fall back silently, as they are ordinary outcomes. A feed that is absent or no
    // list, or a reply that is no dictionary, gives one warning, and an empty reply gives two.
    for (const Case& c :
         {Case{ok.c_str(), true, true, 0}, Case{okAsText.c_str(), true, true, 0},
          Case{ok.c_str(), false, false, 0}, Case{otherStatus.c_str(), true, false, 0},
          Case{"{\"status\":200,\"feed\":[]}", true, false, 0}, Case{"{\"status\":200}", true, false, 1},
          Case{"{\"status\":200,\"feed\":7}", true, false, 1}, Case{"[1,2]", true, false, 1},
          Case{"", true, false, 2}})
    {
        SCOPED_TRACE(c.reply);
        // Emptied before parsing, so a warning raised while the reply is read counts too.
        m_Log.Take();
        Game::Ref<brisol::Object> reply = Game::JsonText::Deserialize(Text(c.reply).Get());
        EXPECT_EQ(Game::MessageFeed::ReceiveReply(nullptr, c.succeeded, reply), c.composed);
        const std::vector<std::string> warnings = MessagesOfType(kLogTypeWarning);
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [](const std::string& warning)
                                { return warning.find("Feed reply") != std::string::npos; }),
                  static_cast<std::ptrdiff_t>(c.warnings))
            << "the language service may warn of its own";
        if (c.composed)
        {
            // The newest entry leads, although it came last in the reply.
            EXPECT_THAT(Game::MessageFeed::Composed(), StartsWith(" - new - b"));
            // Composing reverses the list inside the reply as well, not a copy of it.
            EXPECT_EQ(
                Game::AsJsonString(
                    Game::AsJsonObject(
                        Game::AsJsonList(Game::AsJsonObject(reply)->get_Item(Text("feed")))->get_Item(0))
                        ->get_Item(Text("first")))
                    ->ToUTF8(),
                "new");
        }
        else
        {
            EXPECT_THAT(Game::MessageFeed::Composed(), HasSubstr("feed.message."));
        }
    }
}

TEST_F(MessageFeedTest, TheFeedRequestAnswersTheFeedAndIsOnByDefault)
{
    Game::Ref<Game::WebRequest> request = Make("Feed")->AddComponent<Game::MessageFeed>()->RequestFeed();
    ASSERT_TRUE(request->Callback);
    // Calling the callback by hand stands in for the server's answer.
    request->Callback(
        nullptr, true,
        Game::JsonText::Deserialize(
            Text("{\"status\":200,\"feed\":[{\"first\":\"x\",\"second\":\"y\",\"link\":null}]}").Get()));
    // The exact form of a single entry: a dash before each of its two parts and the stars as its
    // end mark.
    EXPECT_EQ(Game::MessageFeed::Composed(), " - x - y *** ");
    EXPECT_TRUE(Game::MessageFeed::IsEnabled());

    Game::GameConfig::Sources sources;
    // The fixture's configuration is empty, so the true above is the default; this one line turns
    // the feed off, and the change shows without a new feed object.
    sources.baseText = "MessageFeedEnabled = false\n";
    Game::GameConfig::LoadFrom(sources);
    EXPECT_FALSE(Game::MessageFeed::IsEnabled());
}
} // namespace
