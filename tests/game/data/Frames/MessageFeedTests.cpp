#include "game/data/JsonText.h"
#include "game/data/MessageFeed.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

using MessageFeedTest = GameFrameTest;

Game::Ref<Game::JsonList> Parsed(const char* json)
{
    return Game::AsJsonList(Game::JsonText::Deserialize(brisol::NewStringFromUTF8(json).Get()));
}

TEST_F(MessageFeedTest, AListIsComposedNewestFirstAndLeftReversed)
{
    Game::Ref<Game::JsonList> list =
        Parsed("[{\"first\":\"old\",\"second\":\"a\",\"link\":null},{\"first\":\"new\",\"second\":\"b\",\"link\":\"x\"}]");
    EXPECT_TRUE(Game::MessageFeed::ComposeFromList(list));
    EXPECT_EQ(Game::AsJsonString(Game::AsJsonObject(list->get_Item(0))->get_Item(Text("first")))->ToUTF8(), "new");
    const std::string& text = Game::MessageFeed::Composed();
    EXPECT_LT(text.find("new"), text.find("old"));
}

TEST_F(MessageFeedTest, AnEmptyListFallsBackToARandomMessage)
{
    EXPECT_FALSE(Game::MessageFeed::ComposeFromList(Parsed("[]")));
    EXPECT_THAT(Game::MessageFeed::Composed(), HasSubstr("feed.message."));
}

TEST_F(MessageFeedTest, AnElementThatIsNoDictionaryIsSkippedWithOneWarning)
{
    m_Log.Take();
    EXPECT_TRUE(Game::MessageFeed::ComposeFromList(Parsed("[3,{\"first\":\"f\",\"second\":\"s\",\"link\":\"l\"}]")));
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), ElementsAre(HasSubstr("not a dictionary")));
    EXPECT_THAT(Game::MessageFeed::Composed(), HasSubstr("f - s"));
}
} // namespace
