// The game scene built from the game content with the attribution client
// given an app id and the three endpoints of a loopback server: the launch
// to the title sends the initialisation envelope, then the launch session
// and the install events, each with the keys the service reads; a second
// start of the same home sends no second install.

#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "Runtime/Web/PlatformWebRequest.h"
#include "game/sdkclients/attribution/AttrivaClient.h"
#include "game/sdkclients/attribution/AttrivaNames.h"
#include "platform/brisol/Json.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/EngineHooks.h"
#include "tests/support/ContentBundle.h"
#include "tests/support/GameScene.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace
{
using brisol::Ref;
using testing::ElementsAre;
namespace Names = Game::AttrivaNames;

// Replaces the one occurrence of a text, and returns an empty string if it is missing or occurs
// more than once. The caller can thus tell a changed scene layout from a successful edit, instead
// of running the test with an endpoint left blank.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    // The second search starts one character after the first match, so overlapping repeats count
    // as well.
    if (at == std::string::npos || text.find(from, at + 1) != std::string::npos)
        return std::string();
    return text.replace(at, from.size(), to);
}

// Turns a parsed value into a dictionary, giving a new empty one for null or another class. Nested
// lookups can then be chained without null checks, and a missing part shows up as a failed
// comparison.
Ref<brisol::JsonDictionary> Object(const Ref<brisol::Object>& value)
{
    if (value.IsNull() || value->GetClass() != brisol::ClassOf<brisol::JsonDictionary>())
        return brisol::New<brisol::JsonDictionary>();
    // The cast is unchecked; the class comparison above is what makes it valid.
    return Ref<brisol::JsonDictionary>(static_cast<brisol::JsonDictionary*>(value.Get()));
}

// Parses the request's body; JSON that is not an object gives an empty dictionary through Object.
Ref<brisol::JsonDictionary> Body(const LoopbackRequest& request)
{
    return Object(brisol::JsonReader::Parse(brisol::NewStringFromUTF8(request.body.c_str()).Get()));
}

// A missing key leaves the value null, so callers cannot tell it from a key whose value is null.
Ref<brisol::Object> Member(const Ref<brisol::JsonDictionary>& object, const char* key)
{
    Ref<brisol::Object> value;
    object->TryGetValue(brisol::NewStringFromUTF8(key), value);
    return value;
}

// Returns the keys in the dictionary's own iteration order, which is what the order checks below
// compare.
std::vector<std::string> Keys(const Ref<brisol::JsonDictionary>& object)
{
    std::vector<std::string> keys;
    for (const auto& entry : *object)
        keys.push_back(entry.Key->ToUTF8());
    return keys;
}

std::string Text(const Ref<brisol::JsonDictionary>& object, const char* key)
{
    const Ref<brisol::Object> value = Member(object, key);
    return value.IsNull() || value->GetClass() != brisol::ClassOf<brisol::String>()
               ? "<none>"
               : static_cast<brisol::String*>(value.Get())->ToUTF8();
}

TEST(AttributionScene, TheLaunchSendsTheInitialisationThenTheSessionAndTheInstall)
{
    LoopbackHttpServer server;
    LoopbackReply accepted;
    // The same plain acceptance serves the three paths; it carries no config, so the client keeps
    // the ids set in the scene.
    accepted.body = R"({"success":1})";
    for (const char* path : {"/init", "/event", "/query"})
        server.Answer(path, accepted);

    TestContent content(TestContent::Start::kGame);
    std::ifstream level(content.Path() + "/level0.objects");
    // The scene is edited as text before the content is built, so the client gets its values
    // through the ordinary build and load, not through its fields.
    std::ostringstream text;
    text << level.rdbuf();
    std::string scene = text.str();
    for (const auto& [field, value] :
         std::vector<std::pair<std::string, std::string>>{{"appId", "bilm-seen"},
                                                          {"initEndpoint", server.Url("/init")},
                                                          {"eventEndpoint", server.Url("/event")},
                                                          {"queryEndpoint", server.Url("/query")}})
    {
        // The pattern takes in the indentation, the empty quotes and the line end, so a longer
        // field name with the same ending or a field already filled does not match.
        scene = Replaced(scene, "  " + field + ": \"\"\n", "  " + field + ": \"" + value + "\"\n");
        ASSERT_FALSE(scene.empty()) << "the client's " << field << " is in the scene once";
    }
    // Must come before Build, which reads the folder.
    content.Write("level0.objects", scene);
    TemporaryFolder built;
    const std::string data = built.Path() + "/Data";
    const ToolRun build = content.Build(data);
    ASSERT_EQ(build.status, 0) << build.errors;
    // The bundle folder needs its information file beside the Data folder; the install check below
    // compares with the identifier of that bundle.
    std::filesystem::copy_file(std::string(ORVEX_CONTENT_DIR) + "/Info.txt", built / "Info.txt");
    const char* arguments[] = {"test", "--bundle", built.Path().c_str()};
    // The process arguments point the foundation at the built bundle, so they are set before a
    // scene starts.
    foundation::SetProcessArguments(3, arguments);
    // Clears what earlier starts left behind; with it in place, this start would not count as a
    // first one and no install would be sent.
    GameScene::ForgetEarlierStarts();
    PlatformWebRequest::InstallCallbacks();
    // The native half answers through the engine's queue, as the shell connects it.
    const foundation::EngineHooks saved = foundation::GetEngineHooks();
    foundation::EngineHooks hooks;
    hooks.sendMessage = QueueNativeSendMessage;
    foundation::SetEngineHooks(hooks);
    // Puts the saved hooks back when the test ends, including the early returns that a failed
    // ASSERT makes. It is declared before the game scenes, so they are destroyed first and still
    // see the hooks of the test.
    struct Restore
    {
        foundation::EngineHooks hooks;
        ~Restore() { foundation::SetEngineHooks(hooks); }
    } restore{saved};

    // Counts the arrived event posts with the given action, reading the server's list afresh at
    // each call.
    const auto eventsOf = [&](const char* action)
    {
        size_t count = 0;
        for (const LoopbackRequest& request : server.Requests())
            if (request.target == "/event" && Text(Body(request), Names::kKeyAction) == action)
                ++count;
        return count;
    };
    {
        GameScene game(data);
        ASSERT_TRUE(game.Loaded()) << game.Failure();
        // Stops at the first install, or after 3000 frames so that a missing one fails the test
        // and does not hang it. The one millisecond sleep gives the real network traffic time to
        // pass between frames.
        for (int frame = 0; frame < 3000 && eventsOf(Names::kActionInstall) == 0; ++frame)
        {
            game.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The request has arrived but its answer may not have been handled; the extra frames let
        // the client finish before the scene is torn down.
        game.Step(30);
    }

    // The initialisation, the launch, the install; the end of the run may
    // add its exit session.
    const std::vector<LoopbackRequest> requests = server.Requests();
    // An ASSERT, because the lines below index the first three requests.
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, "/init");
    const Ref<brisol::JsonDictionary> init = Body(requests[0]);
    EXPECT_THAT(Keys(init),
                ElementsAre(Names::kKeyAction, Names::kKeyData, Names::kKeyOriginalValues, Names::kKeyAppId,
                            Names::kKeyDeviceId, Names::kKeyClientTag, Names::kKeyClientRelease));
    EXPECT_EQ(Text(init, Names::kKeyAppId), "bilm-seen");
    EXPECT_THAT(Keys(Object(Member(init, Names::kKeyData))),
                ElementsAre(Names::kKeyExtraAppId, Names::kKeyPackage, Names::kKeyPlatform,
                            Names::kKeySessionTracking, Names::kKeyTunableText, Names::kKeyOperatingSystem,
                            Names::kKeyAdvertisingIdOut, Names::kKeyVendorIdOut));
    const std::string deviceId = Text(init, Names::kKeyDeviceId);
    // Requests 1 and 2 are the session and the install; both repeat the app id and the device id
    // of the initialisation.
    for (size_t index : {1u, 2u})
    {
        EXPECT_EQ(requests[index].target, "/event");
        const Ref<brisol::JsonDictionary> event = Body(requests[index]);
        EXPECT_EQ(Text(event, Names::kKeyAppId), "bilm-seen");
        EXPECT_EQ(Text(event, Names::kKeyDeviceId), deviceId);
    }
    EXPECT_EQ(Text(Body(requests[1]), Names::kKeyAction), Names::kActionSession);
    const Ref<brisol::JsonDictionary> install = Object(Member(Body(requests[2]), Names::kKeyData));
    // The package is the bundle's own identifier, read from the bundle built above.
    EXPECT_EQ(Text(install, Names::kKeyPackage), foundation::GetMainBundleIdentifier());
    // The order of the install's keys counts too: the model comes first.
    EXPECT_EQ(Keys(install).front(), Names::kKeyModel);

    // The same home starts again: the snapshot is kept, so no second install.
    {
        // Earlier starts are not forgotten this time, so the client finds what the first run
        // stored.
        GameScene game(data);
        ASSERT_TRUE(game.Loaded()) << game.Failure();
        const size_t before = server.Requests().size();
        // Waits for two more requests than there were after loading, with the same frame limit as
        // before.
        for (int frame = 0; frame < 3000 && server.Requests().size() < before + 2; ++frame)
        {
            game.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        game.Step(30);
    }
    // The count covers both runs, so one means that the second start added none.
    EXPECT_EQ(eventsOf(Names::kActionInstall), 1u);
    // The last request comes from the second run; the same device id shows that it was stored and
    // read back, not chosen anew.
    EXPECT_EQ(Text(Body(server.Requests().back()), Names::kKeyDeviceId), deviceId);
}
} // namespace
