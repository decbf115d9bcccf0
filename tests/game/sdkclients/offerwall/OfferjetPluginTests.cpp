#include "tests/game/sdkclients/offerwall/OfferwallFrameFixture.h"

#include "game/sdkclients/ads/AdBridge.h"

#include "platform/brisol/Boxing.h"
#include "platform/brisol/List.h"
#include "platform/foundation/SystemLog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::OfferjetPlugin;
using Game::OfferjetValueMap;

// Every raise of the lists it is added to, as "List" or "List 120".
class CallbackRecorder : public brisol::Object
{
    BRISOL_CLASS(CallbackRecorder, brisol::Object)

public:
    void OnNotice() { raised.push_back(current); }
    void OnPoints(int32_t points) { raised.push_back(current + " " + std::to_string(points)); }
    void OnView(Game::OfferjetViewType view) { raised.push_back(current + " " + std::to_string(int(view))); }
    // Put before each recorded raise. The test sets it, so it names what the test expects and not
    // the list that was really raised.
    std::string current;
    std::vector<std::string> raised;
};
BRISOL_REGISTER(CallbackRecorder, "Tests", "Tests")
void CallbackRecorder::Bind(brisol::ClassBuilder<CallbackRecorder>& c)
{
    c.Method<&CallbackRecorder::OnNotice>("OnNotice");
    c.Method<&CallbackRecorder::OnPoints>("OnPoints");
    c.Method<&CallbackRecorder::OnView>("OnView");
}

// The recorder is not yet on any list after the setup; each test adds the handlers it needs.
class OfferjetPluginTest : public OfferwallFrameTest
{
protected:
    void SetUp() override
    {
        OfferwallFrameTest::SetUp();
        recorder = brisol::New<CallbackRecorder>();
        MakePlugin();
    }
    Ref<Game::OfferjetNoticeHandler> Notice()
    {
        // Every call makes a new delegate on the same recorder, so raises from several lists land
        // in one sequence.
        return brisol::MakeDelegate<Game::OfferjetNoticeHandler, &CallbackRecorder::OnNotice>(recorder);
    }
    Ref<Game::OfferjetPointsHandler> Points()
    {
        return brisol::MakeDelegate<Game::OfferjetPointsHandler, &CallbackRecorder::OnPoints>(recorder);
    }
    Ref<Game::OfferjetViewHandler> View()
    {
        return brisol::MakeDelegate<Game::OfferjetViewHandler, &CallbackRecorder::OnView>(recorder);
    }

    Ref<CallbackRecorder> recorder;
};

TEST_F(OfferjetPluginTest, TheComponentNamesItsObjectAndRegistersItAsTheAnswersTarget)
{
    // The object was made under the name "plugin", so finding it under this one shows that the
    // component renamed it. Native answers are addressed by that name and would miss the object
    // otherwise.
    EXPECT_NE(OrvexEngine::GameObject::Find(Text("Game.OfferjetPlugin")), nullptr);
    EXPECT_EQ(offerwall::GetPluginState().callbackHandlerName, "Game.OfferjetPlugin");
}

// A receiver raises its list only when someone listens; a number that does
// not parse is an error and raises nothing.
TEST_F(OfferjetPluginTest, ReceiversRaiseTheirListsWithTheParsedNumber)
{
    OfferjetPlugin::add_GetTapPointsSucceeded(Points());
    OfferjetPlugin::add_AwardTapPointsSucceeded(Notice());
    OfferjetPlugin::add_ViewDismissed(View());
    OfferjetPlugin::add_VideoAdCompleted(Notice());
    // One answer with the raises and the number of logged errors it must cause.
    struct Case
    {
        const char* receiver;
        const char* text;
        std::vector<std::string> raised;
        size_t errors;
    };
    // The points receiver takes a sign and surrounding spaces, but refuses an empty text and
    // 2147483648, one more than a 32-bit integer holds. The receivers that raise a plain notice
    // pass over their text, so words there are no error.
    const Case cases[] = {
        {"TapPointsLoaded", "120", {"points 120"}, 0},
        {"TapPointsLoaded", " -7 ", {"points -7"}, 0},
        {"TapPointsLoaded", "", {}, 1},
        {"TapPointsLoaded", "2147483648", {}, 1},
        {"TapPointsAwarded", "not even a number", {"points"}, 0},
        {"ViewClosed", "1", {"points 1"}, 0},
        {"VideoAdComplete", "Video Ad has been closed", {"points"}, 0},
        // Nobody listens to these: the text is not even read.
        {"TapPointsSpent", "junk", {}, 0},
        {"CurrencyEarned", "junk", {}, 0},
    };
    for (const Case& c : cases)
    {
        recorder->current = "points";
        // Cleared for each case, so every row is compared with its own raises only.
        recorder->raised.clear();
        Answer(c.receiver, c.text);
        EXPECT_EQ(recorder->raised, c.raised) << c.receiver << " " << c.text;
        // The count is per case and does not run on: the two refused numbers expect one error
        // each, and the row after them none.
        EXPECT_EQ(MessagesOfType(kLogTypeError).size(), c.errors) << c.receiver << " " << c.text;
    }
}

TEST_F(OfferjetPluginTest, ConnectingAndEarningReachTheGameThroughTheNativeAnswers)
{
    OfferjetPlugin::add_ConnectSucceeded(Notice());
    OfferjetPlugin::add_TapPointsEarned(Points());
    recorder->current = "earned";
    OfferjetPlugin::RequestOfferjetConnect(Text("app"), Text("secret"));
    ASSERT_TRUE(Drive("earn", "25"));
    EXPECT_TRUE(recorder->raised.empty()) << "answers arrive with the next frame's drain";
    // One frame delivers both answers in the order they were queued. The first line is the connect
    // notice and the second the points, under the same prefix.
    Frame(0.02);
    EXPECT_EQ(recorder->raised, (std::vector<std::string>{"earned", "earned 25"}));
}

TEST_F(OfferjetPluginTest, ConnectFlagsAndSegmentationReachTheNamedDictionariesAsText)
{
    // Three kinds of value go in: a number that becomes text, a map that becomes a dictionary of
    // its own, and a null that is left out.
    const Ref<OfferjetValueMap> inner = brisol::New<OfferjetValueMap>();
    inner->set_Item(Text("depth"), brisol::Box<int32_t>(3));
    const Ref<OfferjetValueMap> flags = brisol::New<OfferjetValueMap>();
    flags->set_Item(Text("mode"), brisol::Box<int32_t>(2));
    flags->set_Item(Text("nested"), Ref<brisol::Object>(inner.Get()));
    flags->set_Item(Text("skipped"), nullptr);
    OfferjetPlugin::RequestOfferjetConnect(Text("app"), Text("secret"), flags);

    const Ref<OfferjetValueMap> segmentation = brisol::New<OfferjetValueMap>();
    segmentation->set_Item(Text("payer"), brisol::Box<bool>(true));
    OfferjetPlugin::SendSegmentationParams(segmentation);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    OfferjetPlugin::SetDisplayAdSize(5);
#pragma GCC diagnostic pop

    // Copied once after all the calls, so the checks below look at one and the same state.
    const offerwall::PluginState state = offerwall::GetPluginState();
    EXPECT_EQ(state.connectOptions.at("mode").text, "2");
    EXPECT_EQ(state.connectOptions.count("skipped"), 0u);
    // The option holds only a mark that it is a dictionary. The entries are stored apart, under
    // the option's key, which is why "depth" is looked up under "nested".
    ASSERT_TRUE(state.connectOptions.at("nested").isDictionary);
    EXPECT_EQ(state.dictionaries.at("nested").at("depth").text, "3");
    ASSERT_EQ(state.segmentationSent.size(), 1u);
    // A boxed bool becomes lower-case "true".
    EXPECT_EQ(state.segmentationSent[0].at("payer").text, "true");
    EXPECT_EQ(state.displayAd.size, "320x50");
}

TEST_F(OfferjetPluginTest, ANestedCollectionThatIsNoMapStopsTheConnect)
{
    const Ref<OfferjetValueMap> flags = brisol::New<OfferjetValueMap>();
    flags->set_Item(Text("mode"), brisol::Box<int32_t>(2));
    // A list is a collection but no map. The valid "mode" stands before it, so writing entries one
    // by one would already have left something behind.
    flags->set_Item(Text("list"), Ref<brisol::Object>(brisol::New<brisol::List<Ref<brisol::String>>>().Get()));
    EXPECT_THROW(OfferjetPlugin::RequestOfferjetConnect(Text("app"), Text("secret"), flags),
                 brisol::ScriptException);
    const offerwall::PluginState state = offerwall::GetPluginState();
    // The exception must come before both the request and the named dictionary, so neither leaves
    // a trace.
    EXPECT_EQ(state.connectRequests, 0);
    EXPECT_EQ(state.dictionaries.count("connectFlags"), 0u) << "nothing is half written";
}

TEST_F(OfferjetPluginTest, EventsGetDistinctGuidsInTheirTextForm)
{
    // Both events share name and parameter and have no listener, so only the GUID can tell them
    // apart.
    const Ref<brisol::String> first = OfferjetPlugin::CreateEvent(nullptr, Text("a"), nullptr);
    const Ref<brisol::String> second = OfferjetPlugin::CreateEvent(nullptr, Text("a"), nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->ToUTF8(), second->ToUTF8());
    EXPECT_EQ(OfferjetPlugin::GetEventCount(), 2);
    const std::string text = first->ToUTF8();
    // 32 hexadecimal digits and four dashes, in groups of 8, 4, 4, 4 and 12, which puts the dashes
    // at 8, 13, 18 and 23. Upper-case digits fail the test.
    ASSERT_EQ(text.size(), 36u);
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(text[i], '-');
        else
            EXPECT_NE(std::string("0123456789abcdef").find(text[i]), std::string::npos) << text;
    }
    // The native side must know the event by exactly this text, as answers find their event
    // through it.
    EXPECT_EQ(offerwall::GetPluginState().events.count(text), 1u);
}

// Texts far longer than any answer and handlers that take themselves off the
// list while it is raised leave the plugin working.
TEST_F(OfferjetPluginTest, HugeAnswersAndHandlersLeavingMidRaiseAreSafe)
{
    OfferjetPlugin::add_GetTapPointsSucceeded(Points());
    // A hundred thousand nines do not fit 32 bits, which is the one error expected. The commas
    // give only empty parts, and the last text has a GUID that no event carries; both are dropped
    // without a log entry.
    Answer("TapPointsLoaded", std::string(100000, '9'));
    Answer("DidRequestAction", std::string(100000, ','));
    Answer("ContentIsReady", std::string(100000, 'x') + ",1");
    EXPECT_TRUE(recorder->raised.empty());
    EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 1u) << "only the number that does not fit is an error";

    // Held in a variable so that the same delegate is added, removed and added again. With the
    // handler from the start of the test the list ends with two, and the single answer "4" is
    // recorded twice.
    const Ref<Game::OfferjetPointsHandler> leaving = Points();
    OfferjetPlugin::add_GetTapPointsSucceeded(leaving);
    OfferjetPlugin::remove_GetTapPointsSucceeded(leaving);
    OfferjetPlugin::add_GetTapPointsSucceeded(leaving);
    recorder->current = "points";
    Answer("TapPointsLoaded", "4");
    EXPECT_EQ(recorder->raised, (std::vector<std::string>{"points 4", "points 4"}));
}
} // namespace

namespace
{
using Game::AdBridge;

// Unlike the group above it makes no plugin, so any plugin counted here was made by the bridge or
// by the test itself.
class OfferWallConnectTest : public OfferwallFrameTest
{
};

int32_t CountPlugins()
{
    // Asks the engine for the components that exist now. A null result counts as none.
    const Ref<brisol::Array> found =
        OrvexEngine::Object::FindObjectsOfType(brisol::TypeOf<Game::OfferjetPlugin>());
    return found ? static_cast<int32_t>(found->GetLength()) : 0;
}

TEST_F(OfferWallConnectTest, ConnectingTwiceKeepsOnePluginAndStoresTheFlagAsText)
{
    AdBridge::ConnectOfferWall(Text("app"), Text("secret"));
    AdBridge::ConnectOfferWall(Text("app"), Text("secret"));
    EXPECT_EQ(CountPlugins(), 1);
    const offerwall::PluginState state = offerwall::GetPluginState();
    // Both connects reach the native side, though they share one plugin.
    EXPECT_EQ(state.connectRequests, 2);
    EXPECT_EQ(state.callbackHandlerName, "Game.OfferjetPlugin");
    // The second connect writes the same option again, so there is still one entry, and begin() is
    // that entry.
    ASSERT_EQ(state.connectOptions.size(), 1u);
    EXPECT_EQ(state.connectOptions.begin()->second.text, "2");
}

// A plugin already in the scene is the one used; a destroyed one is replaced.
TEST_F(OfferWallConnectTest, TheSceneOrADestroyedPluginIsFoundOrReplaced)
{
    const Ref<Game::OfferjetPlugin> placed = Make("placed")->AddComponent<Game::OfferjetPlugin>();
    AdBridge::ConnectOfferWall(Text("app"), Text("secret"));
    EXPECT_EQ(CountPlugins(), 1);
    // Removed at once, with no frame in between, so the next connect already finds no plugin. A
    // count of 1 then means a new one was made.
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(placed->get_gameObject().Get()));
    AdBridge::ConnectOfferWall(Text("app"), Text("secret"));
    EXPECT_EQ(CountPlugins(), 1);
}

TEST_F(OfferWallConnectTest, MissingKeysAreLoggedAndTheRequestStillGoes)
{
    // Null and empty both count as missing, one error for each key.
    AdBridge::ConnectOfferWall(nullptr, Text(""));
    EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 2u);
    EXPECT_EQ(offerwall::GetPluginState().connectRequests, 1);
    // Delivers the connect's answer while this test's plugin still exists.
    Frame(0.02);
}

TEST_F(OfferWallConnectTest, TheWallOpensWithItsCurrencyOrTheDefaultAndNotInTheEditor)
{
    AdBridge::ConnectOfferWall(Text("app"), Text("secret"));
    AdBridge::ShowOfferWall(Text(""));
    EXPECT_EQ(offerwall::GetPluginState().openViews.size(), 1u) << "an empty currency is a currency";
    // Closes the first view, so that the counts below start from none. It also stands before the
    // editor flag is set, so a failure here cannot leave the flag on for later tests.
    ASSERT_TRUE(Drive("dismiss"));

    // In the editor nothing goes to the native side: no view opens, a new event has a null GUID
    // and the points are 0.
    AdBridge::editorForTests = true;
    AdBridge::ShowOfferWall(nullptr);
    EXPECT_TRUE(offerwall::GetPluginState().openViews.empty());
    EXPECT_EQ(Game::OfferjetPlugin::CreateEvent(nullptr, Text("p"), nullptr), nullptr);
    EXPECT_EQ(Game::OfferjetPlugin::QueryTapPoints(), 0);
    // The flag is static and outlives the test, so it is put back here. The same null currency now
    // opens a view.
    AdBridge::editorForTests = false;
    AdBridge::ShowOfferWall(nullptr);
    EXPECT_EQ(offerwall::GetPluginState().openViews.size(), 1u);
}
} // namespace
