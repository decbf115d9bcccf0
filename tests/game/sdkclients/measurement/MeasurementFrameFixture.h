#pragma once

// The measurement client's classes on a stepped player whose persistent data
// lies in a temporary home, its endpoint a loopback server this fixture
// starts. Transfers finish on the web request's own threads: the frames are
// stepped until the tasks have gone, never for a fixed time.

#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "Runtime/Web/PlatformWebRequest.h"
#include "game/sdkclients/measurement/AnalyticsClient.h"
#include "game/sdkclients/measurement/AnalyticsEventStore.h"
#include "game/sdkclients/measurement/AnalyticsUrlBuilder.h"
#include "game/sdkclients/measurement/TaskComponent.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Closure.h"
#include "platform/brisol/Uri.h"
#include "platform/foundation/DeviceProfile.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TemporaryHome.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class MeasurementFrameTest : public GameFrameTest
{
protected:
    static constexpr int32_t kDebugLayer = 5;
    // The client's default path segment, behind the endpoint.
    static constexpr char kPath[] = "/pixel";

    void SetUp() override
    {
        GameFrameTest::SetUp();
        // The persistent data folder is found through the engine's file
        // system, once per process, below the home all tests here share.
        Home();
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        PlatformWebRequest::InstallCallbacks();
        m_Profile = foundation::GetDeviceProfile();
        std::filesystem::remove(QueueFile());
        PointAt(m_Server.Url(""));
    }

    void TearDown() override
    {
        foundation::SetDeviceProfile(m_Profile);
        std::filesystem::remove(QueueFile());
        GameFrameTest::TearDown();
    }

    static void PointAt(const std::string& base)
    {
        Game::GameConfig::SetString(Game::AnalyticsUrlBuilder::kSecureUrlKey, base, kDebugLayer);
        Game::GameConfig::SetString(Game::AnalyticsUrlBuilder::kInsecureUrlKey, base, kDebugLayer);
    }

    static std::string QueueFile() { return Game::AnalyticsEventStore::FilePath(); }

    static std::string QueueFileText()
    {
        std::ifstream file(QueueFile(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Frames until no task object is left (each task's object goes once it
    // has called back); false when they outlast the bound.
    bool RunTasksToTheEnd()
    {
        for (int frame = 0; frame < 5000; ++frame)
        {
            Frame(1.0 / 60.0);
            if (!OrvexEngine::GameObject::Find(Text(Game::TaskComponent::kTaskObjectName)))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // The client as the game gets it: created and initialised at first use,
    // its advertising identifier fetched.
    brisol::Ref<Game::AnalyticsClient> StartClient()
    {
        const brisol::Ref<Game::AnalyticsClient> client = Game::AnalyticsClient::get_Instance();
        EXPECT_TRUE(RunTasksToTheEnd());
        return client;
    }

    static brisol::Ref<Game::AnalyticsClient::TextMap> Pairs(
        const std::vector<std::pair<std::string, std::string>>& pairs)
    {
        brisol::Ref<Game::AnalyticsClient::TextMap> map = brisol::New<Game::AnalyticsClient::TextMap>();
        for (const auto& [key, value] : pairs)
            map->set_Item(Text(key), Text(value));
        return map;
    }

    // Requests that reached the endpoint's path.
    std::vector<LoopbackRequest> Sent() const { return Sent(m_Server); }
    static std::vector<LoopbackRequest> Sent(const LoopbackHttpServer& server)
    {
        std::vector<LoopbackRequest> sent;
        for (LoopbackRequest& request : server.Requests())
        {
            if (request.Path() == kPath)
                sent.push_back(std::move(request));
        }
        return sent;
    }

    void Answer(int status, bool drop = false) { Answer(m_Server, status, drop); }
    static void Answer(LoopbackHttpServer& server, int status, bool drop = false)
    {
        LoopbackReply reply;
        reply.status = status;
        reply.reason = status == 200 ? "OK" : "Server Error";
        reply.body = status == 200 ? "ok" : "down";
        reply.dropConnection = drop;
        server.Answer(kPath, reply);
    }

    LoopbackHttpServer m_Server;

private:
    static TemporaryFolder& Home()
    {
        static TemporaryFolder home;
        static const ScopedEnvironmentVariable variable("HOME", home.Path().c_str());
        return home;
    }

    foundation::DeviceProfile m_Profile;
};
