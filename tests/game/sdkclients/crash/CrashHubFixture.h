#pragma once

// A CrashHub component on a stepped player with logging of exceptions on
// and a loopback crash server, and the log folder under the program's home
// emptied before and after each test.

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/ScriptingThreadAttachment.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "Runtime/Web/PlatformWebRequest.h"
#include "game/sdkclients/crash/CrashHubComponent.h"
#include "platform/brisol/ReferenceCounts.h"
#include "scriptapi/Application.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ProgramHome.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

class CrashHubTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        ProgramHome();
        GameFrameTest::SetUp();
        PlatformWebRequest::InstallCallbacks();
        // The documents folder, and with it the persistent data path, is the
        // file system's.
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        ClearLogs();
    }
    void TearDown() override
    {
        OrvexEngine::Application::RegisterLogCallback(nullptr);
        GameFrameTest::TearDown();
        ClearLogs();
    }

    static std::string LogFolder()
    {
        return brisol::StringToUTF8(OrvexEngine::Application::get_persistentDataPath().Get()) +
               Game::CrashHubComponent::kLogFolder;
    }
    static void ClearLogs() { std::filesystem::remove_all(LogFolder()); }

    // The component made on an inactive object, so its settings are in place
    // before it awakes; `server` empty sets none.
    brisol::Ref<Game::CrashHubComponent> MakeHub(const std::string& server, bool logExceptions = true)
    {
        brisol::Ref<OrvexEngine::GameObject> object = Make(Game::CrashHubComponent::kReceiverName);
        object->SetActive(false);
        brisol::Ref<Game::CrashHubComponent> hub = object->AddComponent<Game::CrashHubComponent>();
        hub->applicationId = Text("app-7");
        hub->serverUrl = Text(server);
        hub->logExceptions = logExceptions;
        object->SetActive(true);
        return hub;
    }

    static std::vector<std::string> LogFiles()
    {
        std::vector<std::string> files;
        if (std::filesystem::is_directory(LogFolder()))
            for (const auto& entry : std::filesystem::directory_iterator(LogFolder()))
                files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        return files;
    }
    static std::string Contents(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static std::string AllLogs()
    {
        std::string all;
        for (const std::string& file : LogFiles())
            all += Contents(file);
        return all;
    }
    static size_t Count(const std::string& text, const std::string& part)
    {
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
            ++count;
        return count;
    }
    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // As the engine logs one message of a script log type.
    static void LogOfType(int32_t type, const std::string& message)
    {
        ReportLogMessage(message.c_str(), 0, "", 0, LogModeForScriptLogType(type));
    }

    // As the runtime reports an exception no script caught on a worker
    // thread (on the main thread the engine's own handler ends the process
    // after the subscribers ran).
    static void ReportUnhandledOnWorker(brisol::Exception* exception)
    {
        std::thread worker(
            [exception]
            {
                const bool attached = AttachThreadToRuntime() != nullptr;
                ScriptingReportUnhandledException(exception);
                if (attached)
                    DetachThreadFromRuntime();
            });
        worker.join();
        // What the worker let go of is counted on the main thread now, not
        // at a safe point after the test.
        brisol::MergeQueuedReferenceCounts();
    }

    // Steps until `server` has `count` requests (a few real milliseconds
    // pass too: the server's threads).
    void WaitForRequests(const LoopbackHttpServer& server, size_t count)
    {
        for (int frame = 0; frame < 3000 && server.Requests().size() < count; ++frame)
        {
            Frame(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(server.Requests().size(), count);
    }
};
