#include "platform/sdk/sharing/Sharing.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/ViewTree.h"
#include "tests/platform/sdk/StandInHooks.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
using Strings = std::vector<std::string>;
using sharing::ItemKind;

class SharingTest : public StandInHooksTest
{
protected:
    void SetUp() override
    {
        StandInHooksTest::SetUp();
        sharing::Reset();
    }
    void TearDown() override
    {
        sharing::Reset();
        StandInHooksTest::TearDown();
    }
    static bool Drive(const char* verb, const char* arguments)
    {
        return foundation::DriveStandIn(sharing::kControlName, verb, arguments);
    }
};

TEST_F(SharingTest, ItemsAreClassifiedAsTheSheetTakesThem)
{
    TemporaryFolder folder;
    // The explicit length of 13 covers the eight bytes of the PNG signature and the five of "
    // rest"; binary mode keeps the line-end bytes as written.
    std::ofstream(folder / "shot.png", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n rest", 13);
    std::ofstream(folder / "photo.jpg", std::ios::binary) << std::string("\xff\xd8\xff\xe0", 4);
    std::ofstream(folder / "notes.txt") << "plain words";
    std::ofstream(folder / "empty.png");
    struct Case
    {
        std::string text;
        ItemKind kind;
    };
    // A picture is known by its content, not its name: the empty .png is a plain file link. A path
    // to nothing is text. A web link has to start the text, so "http" alone counts and a sentence
    // with a link inside does not.
    const Case cases[] = {
        {folder / "shot.png", ItemKind::Picture},
        {folder / "photo.jpg", ItemKind::Picture},
        {folder / "notes.txt", ItemKind::FileLink},
        {folder / "empty.png", ItemKind::FileLink},
        {folder.Path(), ItemKind::FileLink},
        {folder / "missing.png", ItemKind::Text},
        {"http://example.invalid/run", ItemKind::WebLink},
        {"https://example.invalid/", ItemKind::WebLink},
        {"http", ItemKind::WebLink},
        {"hi", ItemKind::Text},
        {"", ItemKind::Text},
        {"relative/shot.png", ItemKind::Text},
        {"Look at my run! http://example.invalid/", ItemKind::Text},
    };
    for (const Case& c : cases)
    {
        const sharing::Item item = sharing::ClassifyItem(c.text);
        EXPECT_EQ(item.kind, c.kind) << c.text;
        EXPECT_EQ(item.value, c.text);
    }
}

TEST_F(SharingTest, TheSheetPausesUntilAnActivityIsChosenAndOffersNoExcludedOne)
{
    // The sheet is presented over the root controller of the key window, so both must be in place
    // before sharing.
    auto root = std::make_shared<foundation::ViewController>();
    auto window = std::make_shared<foundation::Window>();
    window->SetRootViewController(root);
    foundation::Application::Shared().SetKeyWindow(window);

    SharingShareItems("[\"I ran 500 m\",\"http://example.invalid/\",7,null]", "[\"com.apple.UIKit.activity.Print\"]");
    const std::optional<sharing::Sheet> sheet = sharing::GetShownSheet();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->items.size(), 2u) << "entries that are no texts are left out";
    EXPECT_EQ(sheet->items[0].kind, ItemKind::Text);
    EXPECT_EQ(sheet->items[1].kind, ItemKind::WebLink);
    EXPECT_EQ(sheet->excludedActivityTypes, (Strings{"com.apple.UIKit.activity.Print"}));
    EXPECT_NE(root->presentedViewController, nullptr);

    SharingShareItems("[\"second\"]", nullptr);
    EXPECT_EQ(sharing::GetShownSheet()->items.size(), 2u) << "the first sheet stays";
    // An excluded activity and an empty one are both refused and leave the sheet up, so the
    // allowed choice below still finds it.
    EXPECT_FALSE(Drive("choose", "com.apple.UIKit.activity.Print"));
    EXPECT_FALSE(Drive("choose", ""));
    EXPECT_TRUE(Drive("choose", "com.apple.UIKit.activity.PostToTwitter"));
    EXPECT_FALSE(Drive("choose", "com.apple.UIKit.activity.PostToTwitter"));
    EXPECT_FALSE(Drive("cancel", ""));
    EXPECT_EQ(root->presentedViewController, nullptr);
    // A single "paused" shows that the second share call did not pause again, and the player
    // resumes before it gets the message.
    EXPECT_EQ(Events(), (Strings{"paused", "resumed",
                                 "SharingManager.sharingFinishedWithActivityType(com.apple.UIKit.activity.PostToTwitter)"}));
    // The application object is shared by the tests, so this test's window is taken out again.
    foundation::Application::Shared().SetKeyWindow(nullptr);
}

TEST_F(SharingTest, ACancelGivesOnlyTheCancelledMessage)
{
    SharingShareItems(nullptr, nullptr);
    ASSERT_TRUE(sharing::GetShownSheet());
    EXPECT_TRUE(sharing::GetShownSheet()->items.empty());
    // "cancel" takes no arguments; with one it is refused and the sheet stays.
    EXPECT_FALSE(Drive("cancel", "now"));
    EXPECT_TRUE(Drive("cancel", ""));
    EXPECT_EQ(Events(), (Strings{"paused", "resumed", "SharingManager.sharingCancelled()"}));
}

TEST_F(SharingTest, UnreadableTextsShareWhatCouldBeRead)
{
    // A cut-off array, an object, a bare string, an empty text and 100000 nested brackets: each
    // must open an empty sheet, and the deep nesting must not exhaust the parser.
    const std::string texts[] = {"[\"a\",", "{\"a\":\"b\"}", "\"a\"", "", std::string(100000, '[')};
    for (const std::string& items : texts)
    {
        SharingShareItems(items.c_str(), "not json");
        ASSERT_TRUE(sharing::GetShownSheet()) << items.substr(0, 20);
        EXPECT_TRUE(sharing::GetShownSheet()->items.empty());
        EXPECT_TRUE(sharing::GetShownSheet()->excludedActivityTypes.empty());
        // Closes the sheet so that the next pass tests its own and not this one.
        EXPECT_TRUE(Drive("cancel", ""));
    }
}

TEST_F(SharingTest, WithoutTheSystemSheetSharingIsOnlyLogged)
{
    UseSystemVersion("5.1");
    SharingShareItems("[\"hi\"]", nullptr);
    EXPECT_FALSE(sharing::GetShownSheet());
    EXPECT_TRUE(Events().empty());
    EXPECT_NE(AllLogLines().find("sharing is disabled"), std::string::npos);
}
} // namespace
