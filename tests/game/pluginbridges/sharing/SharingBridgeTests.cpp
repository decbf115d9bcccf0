#include "game/pluginbridges/sharing/SharingBinding.h"
#include "game/pluginbridges/sharing/SharingManager.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Exception.h"
#include "platform/sdk/sharing/Sharing.h"
#include "tests/game/pluginbridges/PluginBridgeFrameFixture.h"
#include "tests/game/pluginbridges/sharing/SharingListener.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace SharingTests
{
namespace
{
using Game::SharingBinding;
using Game::SharingManager;
using sharing::ItemKind;
using Strings = std::vector<std::string>;

class SharingBridgeTest : public PluginBridgeFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<SharingListener>();
        PluginBridgeFrameTest::SetUp();
        sharing::Reset();
        SharingListener::heard.clear();
        SharingListener::destroysManager = false;
    }
    void TearDown() override
    {
        sharing::Reset();
        PluginBridgeFrameTest::TearDown();
    }

    // Creates an object of its own for the listener and subscribes it. The object's name starts
    // the lines it writes, as in "first finished: ...".
    Ref<SharingListener> Listen(const char* name)
    {
        const Ref<SharingListener> listener = Make(name)->AddComponent<SharingListener>();
        listener->Subscribe();
        return listener;
    }
    // An empty list gives an array of length 0, not null. ShareItems accepts the first as its
    // exclusions and throws on the second.
    static Ref<brisol::Array> Texts(std::initializer_list<std::string> texts)
    {
        Ref<brisol::Array> array = brisol::NewArray(brisol::ClassOf<brisol::String>(), texts.size());
        size_t index = 0;
        for (const std::string& text : texts)
            array->SetObject(index++, Text(text).Get());
        return array;
    }
    static bool Drive(const char* verb, const char* arguments)
    {
        return foundation::DriveStandIn(sharing::kControlName, verb, arguments);
    }
};

TEST_F(SharingBridgeTest, NothingIsSharedOffThePhonePlayer)
{
    // The platform has to be changed before the calls. Both ways of sharing are then tried, and
    // neither may show a sheet or pause the player.
    UsePlatform(7);
    SharingBinding::ShareItems(Texts({"hi"}), Texts({}));
    SharingBinding::ShareItemsNoExclusions(Texts({"hi"}));
    EXPECT_FALSE(sharing::GetShownSheet());
    EXPECT_TRUE(Pauses().empty());
}

TEST_F(SharingBridgeTest, ThePictureTheLinkAndTheTextReachTheSheetAsSuch)
{
    TemporaryFolder folder;
    // The file has to exist and start like a picture: the eight bytes of the PNG signature are
    // enough, without image data. A path with no file behind it is shared as text, as the test
    // with the many items shows.
    std::ofstream(folder / "run.png", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8);
    SharingBinding::ShareItems(Texts({folder / "run.png", "http://example.invalid/bilm", "I ran 500 m", "hi"}),
                               Texts({"com.apple.UIKit.activity.Print", "com.apple.UIKit.activity.Mail"}));
    const std::optional<sharing::Sheet> sheet = sharing::GetShownSheet();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->items.size(), 4u);
    EXPECT_EQ(sheet->items[0].kind, ItemKind::Picture);
    EXPECT_EQ(sheet->items[0].value, folder / "run.png");
    EXPECT_EQ(sheet->items[1].kind, ItemKind::WebLink);
    EXPECT_EQ(sheet->items[2].kind, ItemKind::Text);
    EXPECT_EQ(sheet->items[3].kind, ItemKind::Text) << "a text of two characters is shared as text";
    EXPECT_EQ(sheet->excludedActivityTypes,
              (Strings{"com.apple.UIKit.activity.Print", "com.apple.UIKit.activity.Mail"}));
    // The player is paused without a Deliver, so the pause does not depend on the message queue.
    EXPECT_EQ(Pauses(), (std::vector<bool>{true}));
}

TEST_F(SharingBridgeTest, TheExclusionsMustBeGivenUnlessLeftOutOnPurpose)
{
    // Null exclusions throw before a sheet is shown. A caller that wants none uses
    // ShareItemsNoExclusions, which gives the sheet an empty list.
    EXPECT_THROW(SharingBinding::ShareItems(Texts({"hi"}), nullptr), brisol::ScriptException);
    EXPECT_FALSE(sharing::GetShownSheet());
    SharingBinding::ShareItemsNoExclusions(Texts({"hi"}));
    ASSERT_TRUE(sharing::GetShownSheet());
    EXPECT_TRUE(sharing::GetShownSheet()->excludedActivityTypes.empty());
}

TEST_F(SharingBridgeTest, ACancelRaisesOnlyTheCancelledEventAndResumes)
{
    Listen("listener");
    SharingBinding::ShareItemsNoExclusions(Texts({"hi"}));
    ASSERT_TRUE(Drive("cancel", ""));
    Deliver();
    EXPECT_EQ(SharingListener::heard, (Strings{"listener cancelled"}));
    // One share adds two entries: true when the sheet appears and false once it has been answered.
    EXPECT_EQ(Pauses(), (std::vector<bool>{true, false}));

    // The list is not cleared between the two halves, so the last check sees both lines: the
    // cancel raised no finish, and the choice raised no second cancel.
    SharingBinding::ShareItemsNoExclusions(Texts({"hi"}));
    ASSERT_TRUE(Drive("choose", "com.apple.UIKit.activity.PostToTwitter"));
    Deliver();
    EXPECT_EQ(SharingListener::heard,
              (Strings{"listener cancelled", "listener finished: com.apple.UIKit.activity.PostToTwitter"}));
}

TEST_F(SharingBridgeTest, TheManagerIsMadeOnceHoweverManySubscribe)
{
    // No manager exists before the first subscription, so subscribing is what creates it. The
    // second and third listeners must find that one and not add their own.
    EXPECT_EQ(CountOf<SharingManager>(), 0u);
    for (const char* name : {"first", "second", "third"})
        Listen(name);
    EXPECT_EQ(CountOf<SharingManager>(), 1u);
    EXPECT_TRUE(OrvexEngine::GameObject::Find(Text("SharingManager")));
}

TEST_F(SharingBridgeTest, AHandlerOnADestroyedComponentIsSkippedWhileTheOthersRun)
{
    Listen("first");
    const Ref<SharingListener> gone = Listen("gone");
    Listen("last");
    // This destroys the component while its subscription stays behind, so the raise below still
    // meets its handler.
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(gone.Get()));
    SharingBinding::ShareItemsNoExclusions(Texts({"hi"}));
    ASSERT_TRUE(Drive("choose", "com.apple.UIKit.activity.Message"));
    // Empties the log, so that the errors counted below come from the delivery alone.
    m_Log.Take();
    Deliver();
    EXPECT_EQ(SharingListener::heard, (Strings{"first finished: com.apple.UIKit.activity.Message",
                                               "last finished: com.apple.UIKit.activity.Message"}));
    const Strings errors = MessagesOfType(kLogTypeError);
    // The dead handler costs one error that names it, and the listeners before and after it still
    // get their call.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("SharingTests.SharingListener.OnFinished"), std::string::npos) << errors[0];
}
// A subscriber that destroys the manager while its event is raised: the
// other subscribers still hear it, and later answers find no receiver.
TEST_F(SharingBridgeTest, AHandlerDestroyingTheManagerMidRaiseLeavesTheOthersTheirCall)
{
    Listen("first");
    Listen("second");
    // The flag is static and so applies to both listeners. Two lines in the list then show that
    // the raise went on after the manager was destroyed.
    SharingListener::destroysManager = true;
    SharingBinding::ShareItemsNoExclusions(Texts({"hi"}));
    ASSERT_TRUE(Drive("choose", "com.apple.UIKit.activity.Message"));
    Deliver();
    EXPECT_EQ(SharingListener::heard, (Strings{"first finished: com.apple.UIKit.activity.Message",
                                               "second finished: com.apple.UIKit.activity.Message"}));
    EXPECT_EQ(CountOf<SharingManager>(), 0u);
    // Sharing itself works without the manager: the sheet can still be shown and cancelled. The
    // answer has no receiver, so the list stays at two lines.
    SharingBinding::ShareItemsNoExclusions(Texts({"hi"}));
    ASSERT_TRUE(Drive("cancel", ""));
    Deliver();
    EXPECT_EQ(SharingListener::heard.size(), 2u);
}

TEST_F(SharingBridgeTest, AHundredThousandItemsReachTheSheet)
{
    Ref<brisol::Array> items = brisol::NewArray(brisol::ClassOf<brisol::String>(), 100000);
    // Even places get a path with no file behind it and odd places a link. Place 0 is thus text
    // and place 99,999 a link, and checking both ends shows that the order was kept.
    for (size_t index = 0; index < items->GetLength(); ++index)
        items->SetObject(index, Text(index % 2 == 0 ? "/no/such/file" : "http://example.invalid/").Get());
    SharingBinding::ShareItemsNoExclusions(items);
    // The sheet is kept in a local variable because the reference below points into it.
    const std::optional<sharing::Sheet> sheet = sharing::GetShownSheet();
    ASSERT_TRUE(sheet);
    const std::vector<sharing::Item>& shown = sheet->items;
    ASSERT_EQ(shown.size(), 100000u);
    EXPECT_EQ(shown.front().kind, ItemKind::Text);
    EXPECT_EQ(shown.back().kind, ItemKind::WebLink);
}
} // namespace
} // namespace SharingTests
