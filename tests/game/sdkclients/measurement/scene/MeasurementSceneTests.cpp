// The game scene of the built bundle, copied beside a local configuration
// file that points the measurement endpoint at a loopback server: the
// launch to the title sends the game controller's one event, built from the
// ad-targeting values, and nothing else reaches the endpoint. A request
// under way while the scene is loaded again still reports its outcome: a
// failure lands in the queue file.

#include "Runtime/Web/PlatformWebRequest.h"
#include "game/common/GameNames.h"
#include "game/sdkclients/measurement/AnalyticsClient.h"
#include "game/sdkclients/measurement/AnalyticsEventStore.h"
#include "game/sdkclients/measurement/AnalyticsUrlBuilder.h"
#include "game/services/AdTargeting.h"
#include "platform/foundation/Bundle.h"
#include "scriptapi/SceneManager.h"
#include "tests/support/GameScene.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TemporaryHome.h"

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
using testing::ElementsAreArray;

// The launch and the reload are checked in one scene because the second half builds on the first:
// the launch request stays in the server's list, so the held request is the second one.
TEST(MeasurementScene, TheLaunchSendsTheControllersOneEventWithTheTargetingValuesInOrder)
{
    LoopbackHttpServer server;
    TemporaryFolder place;
    const std::filesystem::path built(ORVEX_BUILT_BUNDLE);
    const std::filesystem::path bundle = std::filesystem::path(place.Path()) / "bundle";
    std::filesystem::create_directories(bundle);
    std::filesystem::copy(built / "Data", bundle / "Data", std::filesystem::copy_options::recursive);
    // Either file may be absent from a build, and copying a missing path throws, so each is looked
    // for first.
    for (const char* file : {"Info.txt", "number_translations.json"})
        if (std::filesystem::exists(built / file))
            std::filesystem::copy(built / file, bundle / file);
    // The stream is a temporary, closed at the end of this statement. The configuration is
    // therefore complete on disk before the scene starts.
    std::ofstream(place.Path() + Game::kLocalConfigFile)
        << Game::AnalyticsUrlBuilder::kSecureUrlKey << " = " << server.Url("/launch") << "\n";
    // The argument array keeps a pointer into this string, so the string is named and lives to the
    // end of the test.
    const std::string root = bundle.string();
    const char* arguments[] = {"test", "--bundle", root.c_str()};
    // Arguments, start state and web callbacks are all set before the scene is built, since
    // building it runs the launch.
    foundation::SetProcessArguments(3, arguments);
    GameScene::ForgetEarlierStarts();
    PlatformWebRequest::InstallCallbacks();

    GameScene scene(root + "/Data");
    ASSERT_TRUE(scene.Loaded()) << scene.Failure();
    // Ends at the first request or after 3000 frames. The sleep gives the server's thread real
    // time, so the limit is at least three seconds.
    for (int frame = 0; frame < 3000 && server.Requests().empty(); ++frame)
    {
        scene.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Sixty more frames give an unwanted second request time to show up before the count is
    // checked.
    scene.Step(60);

    const std::vector<LoopbackRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].Path(), "/launch/pixel");
    std::vector<std::string> names;
    std::vector<std::string> data;
    // Names are kept for every item and values only for the data items, so order and content are
    // compared separately.
    for (const auto& [name, value] : requests[0].QueryItems())
    {
        names.push_back(name);
        if (name == Game::AnalyticsUrlBuilder::kDataName)
            data.push_back(value);
    }
    // The event goes before the advertising identifier is known: no "aid".
    std::vector<std::string> expectedNames = {"v"};
    std::vector<std::string> expectedData;
    // With six targeting pairs the expected names would be "v", seven times "e", "rnd" and "cb",
    // and the data seven texts ending in the app_id one.
    for (const auto& [key, value] : Game::AdTargeting::get_Instance().BuildTargeting(false))
    {
        expectedNames.push_back("e");
        expectedData.push_back(key + "=" + value);
    }
    // The last "e" belongs to the app_id pair. "rnd" and "cb" are compared by name only.
    expectedNames.insert(expectedNames.end(), {"e", "rnd", "cb"});
    expectedData.push_back("app_id=bilm");
    EXPECT_THAT(names, ElementsAreArray(expectedNames));
    EXPECT_THAT(data, ElementsAreArray(expectedData));
    // Both sides come from the same targeting values, so an empty set would match too; this
    // demands at least five pairs beside app_id.
    EXPECT_GT(expectedData.size(), 5u) << "the targeting values are there";

    LoopbackReply failing;
    failing.status = 500;
    server.Answer("/launch/pixel", failing);
    // Silence comes before the event is logged, so the request arrives but its 500 is held back
    // until after the reload.
    server.SetSilent(true);
    Game::AnalyticsClient::get_Instance()->LogEvent(brisol::NewStringFromUTF8("during"),
                                                    brisol::NewStringFromUTF8("reload"));
    for (int frame = 0; frame < 3000 && server.Requests().size() < 2; ++frame)
    {
        scene.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server.Requests().size(), 2u) << "held by the silent server";
    OrvexEngine::SceneManagement::SceneManager::LoadScene(brisol::NewStringFromUTF8("Game"),
                                                          OrvexEngine::SceneManagement::kLoadSceneModeSingle);
    // The load runs while the request is still unanswered; only then is the server allowed to
    // reply.
    scene.Step(30);
    server.SetSilent(false);
    // Opens the file anew on each call, and gives an empty text while the file does not exist.
    const auto queueText = []
    {
        std::ifstream file(Game::AnalyticsEventStore::FilePath(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    };
    for (int frame = 0; frame < 3000 && queueText().find("during=reload") == std::string::npos; ++frame)
    {
        scene.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stricter than the wait above: the event must fill a whole line, with another line before it.
    EXPECT_NE(queueText().find("\nduring=reload\n"), std::string::npos) << queueText();
}
} // namespace
