// The game content with the crash server set to a loopback server and the
// capture of script errors on, built and played in this process: an assert
// logged during one start leaves one crash file, which the next start of the
// same home posts as one multipart form and deletes.

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Web/PlatformWebRequest.h"
#include "game/sdkclients/crash/CrashHubComponent.h"
#include "platform/foundation/Bundle.h"
#include "scriptapi/Application.h"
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
using ::testing::HasSubstr;

// Reads in binary mode, so line ends stay as they are on disk. A file that cannot be opened gives
// an empty string.
std::string ReadContent(const std::string& name)
{
    std::ifstream file(std::string(ORVEX_CONTENT_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The shipped CrashHub object's settings, as this test sets them.
std::string WithCrashServer(std::string scene, const std::string& server)
{
    // Each search starts at the hub's script reference, so fields of the same name in objects
    // further up stay untouched. If the reference is absent, `hub` is npos, no search finds
    // anything and the scene comes back unchanged.
    const size_t hub = scene.find("m_Script: &globalgamemanagers.assets:40100");
    const auto set = [&](const std::string& from, const std::string& to)
    {
        const size_t at = scene.find(from, hub);
        if (at != std::string::npos)
            scene.replace(at, from.size(), to);
    };
    set("applicationId: \"\"", "applicationId: \"bilm-test\"");
    set("serverUrl: \"\"", "serverUrl: \"" + server + "\"");
    set("logExceptions: false", "logExceptions: true");
    return scene;
}

// Lists the folder the component writes to, with a missing folder counting as no files. The order
// is whatever the directory gives, so the test uses files[0] only after checking that there is
// exactly one.
std::vector<std::string> CrashFiles()
{
    std::vector<std::string> files;
    const std::string folder =
        brisol::StringToUTF8(OrvexEngine::Application::get_persistentDataPath().Get()) +
        Game::CrashHubComponent::kLogFolder;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path().string());
    return files;
}

// The two inner blocks are the two starts: the first scene is destroyed before the second one is
// built on the same data and home.
TEST(CrashUploadScene, AnAssertOfOneStartIsPostedAsOneFormAtTheNextStartOfTheSameHomeAndThenDeleted)
{
    LoopbackHttpServer server;
    // The path contains the application id that WithCrashServer writes into the scene, so the two
    // must agree.
    server.Answer("/crash/apps/bilm-test/crashlogs", LoopbackReply{});
    TestContent content(TestContent::Start::kGame);
    // Has to come before Build, which turns the written content into the data both scenes load.
    content.Write("level0.objects", WithCrashServer(ReadContent("level0.objects"), server.Url("/crash")));
    TemporaryFolder built;
    const ToolRun build = content.Build(built.Path() + "/Data");
    ASSERT_EQ(build.status, 0) << build.errors;
    std::ofstream(built / "Info.txt") << ReadContent("Info.txt");
    const char* arguments[] = {"test", "--bundle", built.Path().c_str()};
    foundation::SetProcessArguments(3, arguments);
    GameScene::ForgetEarlierStarts();
    PlatformWebRequest::InstallCallbacks();

    {
        GameScene scene(built.Path() + "/Data");
        ASSERT_TRUE(scene.Loaded()) << scene.Failure();
        scene.Step(10);
        // Checked before anything is logged, so the file found later can only come from the
        // messages below.
        ASSERT_EQ(CrashFiles().size(), 0u) << "a launch leaves no crash log of its own";
        ReportLogMessage("the track ran out of pieces", 0, "", 0, LogModeForScriptLogType(kLogTypeAssert));
        ReportLogMessage("only a warning", 0, "", 0, LogModeForScriptLogType(kLogTypeWarning));
        scene.Step(2);
    }
    const std::vector<std::string> files = CrashFiles();
    // Two messages but one file; the body check at the end confirms that the warning is not in it.
    ASSERT_EQ(files.size(), 1u);
    // Uploading happens at a start, and the folder was empty at this one, so the new log waits.
    EXPECT_TRUE(server.Requests().empty());

    {
        GameScene scene(built.Path() + "/Data");
        ASSERT_TRUE(scene.Loaded()) << scene.Failure();
        // The file is deleted once its post has been accepted, so when it is gone the request list
        // below is complete.
        for (int frame = 0; frame < 3000 && std::filesystem::exists(files[0]); ++frame)
        {
            scene.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(std::filesystem::exists(files[0]));
    }
    const std::vector<LoopbackRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].Path(), "/crash/apps/bilm-test/crashlogs");
    const std::vector<LoopbackFormPart> parts = requests[0].FormParts();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].name, "log");
    // The part carries the file's full path as its name, not just the last component.
    EXPECT_EQ(parts[0].filename, files[0]);
    EXPECT_THAT(parts[0].body, HasSubstr("\nthe track ran out of pieces\n"));
    EXPECT_THAT(parts[0].body, ::testing::Not(HasSubstr("only a warning")));
    // rfind from position 0 can match only at the very start, so the body must begin with the
    // first header.
    EXPECT_EQ(parts[0].body.rfind("Package: ", 0), 0u);
}
} // namespace
