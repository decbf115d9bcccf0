#pragma once

// The attribution client on a stepped player: its native half the real
// stand-in (answers through the engine's message queue), its requests real
// transfers to a loopback server whose answers a test queues per path, and
// an empty preferences store around each test.

#include "Runtime/Web/PlatformWebRequest.h"
#include "game/sdkclients/attribution/AttrivaClient.h"
#include "game/sdkclients/attribution/AttrivaNames.h"
#include "platform/brisol/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/attribution/AttributionSupport.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/game/pluginbridges/PluginBridgeFrameFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ProgramHome.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class AttributionFrameTest : public PluginBridgeFrameTest
{
protected:
    using Data = brisol::JsonDictionary;

    static constexpr char kInitPath[] = "/init";
    static constexpr char kEventPath[] = "/event";
    static constexpr char kQueryPath[] = "/query";
    static constexpr char kAccepted[] = R"({"success":1})";

    void SetUp() override
    {
        ProgramHome();
        PluginBridgeFrameTest::SetUp();
        // The native queue is the process's: answers an earlier test left
        // undelivered go now, before this test's client exists.
        GetNativeSendMessageQueue().Dispatch();
        PlatformWebRequest::InstallCallbacks();
        attribution::Reset();
        ClearPreferences();
    }
    void TearDown() override
    {
        ClearPreferences();
        attribution::Reset();
        PluginBridgeFrameTest::TearDown();
    }

    static void ClearPreferences()
    {
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
    }

    // A client with an app id and the three endpoints on the loopback server,
    // awake and enabled; it starts at the next frame. `configure` sees it
    // before it wakes.
    brisol::Ref<Game::AttrivaClient>
    MakeClient(const std::function<void(Game::AttrivaClient&)>& configure = nullptr)
    {
        const brisol::Ref<OrvexEngine::GameObject> object = Make("attribution");
        object->SetActive(false);
        brisol::Ref<Game::AttrivaClient> client = object->AddComponent<Game::AttrivaClient>();
        client->appId = Text("app-1");
        client->initEndpoint = Text(m_Server.Url(kInitPath));
        client->eventEndpoint = Text(m_Server.Url(kEventPath));
        client->queryEndpoint = Text(m_Server.Url(kQueryPath));
        if (configure)
            configure(*client);
        object->SetActive(true);
        return client;
    }

    static void UseSystemVersion(const char* version)
    {
        foundation::DeviceProfile profile = foundation::GetDeviceProfile();
        profile.systemVersion = version;
        foundation::SetDeviceProfile(profile);
    }

    // Ends a client now, so the next one starts as in a new run.
    static void Discard(brisol::Ref<Game::AttrivaClient>& client)
    {
        OrvexEngine::Object::DestroyImmediate(
            brisol::Ref<OrvexEngine::Object>(client->get_gameObject().Get()));
        Game::AttrivaClient::instance = nullptr;
        client = nullptr;
    }

    // Later requests to `path` get these replies in turn, then kAccepted.
    void Reply(const std::string& path, const std::string& body, int status = 200)
    {
        LoopbackReply reply;
        reply.status = status;
        reply.reason = status == 200 ? "OK" : "Failed";
        reply.body = body;
        std::lock_guard<std::mutex> lock(m_RepliesLock);
        m_Replies[path].push_back(reply);
    }

    // Frames of `seconds` until `done`.
    bool StepUntil(const std::function<bool()>& done, double seconds = 0.1, int limit = 4000)
    {
        for (int frame = 0; frame < limit; ++frame)
        {
            if (done())
                return true;
            Advance(seconds);
        }
        return done();
    }
    // Steps `seconds` of engine time, in frames of a tenth of a second.
    void StepFor(double seconds)
    {
        for (double passed = 0; passed < seconds - 1e-6; passed += 0.1)
            Advance(0.1);
    }
    // One frame. The transfers run on the server's threads: after a frame
    // in which a request arrived, frames that take no engine time give the
    // answer the real time it needs to come back, so engine time does not
    // run on while it travels.
    void Advance(double seconds)
    {
        Frame(seconds);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        if (const size_t seen = m_Server.Requests().size(); seen != m_SeenRequests)
        {
            m_SeenRequests = seen;
            for (int settle = 0; settle < 20; ++settle)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                Frame(0.0);
            }
        }
    }

    std::vector<LoopbackRequest> RequestsTo(const std::string& path) const
    {
        std::vector<LoopbackRequest> found;
        for (const LoopbackRequest& request : m_Server.Requests())
            if (request.target == path)
                found.push_back(request);
        return found;
    }
    size_t CountTo(const std::string& path) const { return RequestsTo(path).size(); }
    bool ArrivedAt(const std::string& path, size_t count) { return CountTo(path) >= count; }

    // The JSON object of a request's body; empty when it holds none.
    static brisol::Ref<Data> Body(const LoopbackRequest& request)
    {
        const brisol::Ref<brisol::Object> parsed = brisol::JsonReader::Parse(Text(request.body).Get());
        if (parsed.IsNull() || parsed->GetClass() != brisol::ClassOf<Data>())
            return brisol::New<Data>();
        return brisol::Ref<Data>(static_cast<Data*>(parsed.Get()));
    }
    static brisol::Ref<Data> Member(const brisol::Ref<Data>& object, const char* key)
    {
        brisol::Ref<brisol::Object> value;
        object->TryGetValue(Text(key), value);
        return value.IsNull() || value->GetClass() != brisol::ClassOf<Data>()
                   ? brisol::Ref<Data>()
                   : brisol::Ref<Data>(static_cast<Data*>(value.Get()));
    }
    static std::string TextOf(const brisol::Ref<Data>& object, const char* key)
    {
        brisol::Ref<brisol::Object> value;
        if (object.IsNull() || !object->TryGetValue(Text(key), value) || value.IsNull())
            return "<none>";
        if (value->GetClass() == brisol::ClassOf<brisol::String>())
            return Utf8(brisol::Ref<brisol::String>(static_cast<brisol::String*>(value.Get())));
        return Utf8(brisol::JsonWriter::Write(value));
    }
    static std::vector<std::string> Keys(const brisol::Ref<Data>& object)
    {
        std::vector<std::string> keys;
        if (!object.IsNull())
            for (const auto& entry : *object)
                keys.push_back(Utf8(entry.Key));
        return keys;
    }
    // Each event request's action, with the event name for custom events.
    std::vector<std::string> PostedEvents() const
    {
        std::vector<std::string> events;
        for (const LoopbackRequest& request : RequestsTo(kEventPath))
        {
            const brisol::Ref<Data> body = Body(request);
            std::string line = TextOf(body, Game::AttrivaNames::kKeyAction);
            if (const brisol::Ref<Data> data = Member(body, Game::AttrivaNames::kKeyData);
                !data.IsNull() && data->ContainsKey(Text(Game::AttrivaNames::kKeyEventName)))
                line += " " + TextOf(data, Game::AttrivaNames::kKeyEventName);
            events.push_back(line);
        }
        return events;
    }

    static bool Stored(const char* key) { return OrvexEngine::PlayerPrefs::HasKey(Text(key)); }
    static std::string StoredText(const char* key)
    {
        return Utf8(OrvexEngine::PlayerPrefs::GetString(Text(key)));
    }

    // The log entries of one level.
    static std::vector<std::string> LogOfLevel(const brisol::Ref<Game::AttrivaClient>& client, int32_t level)
    {
        std::vector<std::string> texts;
        for (const brisol::Ref<Game::AttrivaClient::LogEntry>& entry : *client->eventLog)
            if (entry->level == level)
                texts.push_back(Utf8(entry->text));
        return texts;
    }

private:
    LoopbackReply NextReply(const LoopbackRequest& request)
    {
        std::lock_guard<std::mutex> lock(m_RepliesLock);
        std::deque<LoopbackReply>& queued = m_Replies[request.target];
        LoopbackReply reply;
        reply.body = kAccepted;
        if (!queued.empty())
        {
            reply = queued.front();
            queued.pop_front();
        }
        return reply;
    }

    size_t m_SeenRequests = 0;
    std::mutex m_RepliesLock;
    std::map<std::string, std::deque<LoopbackReply>> m_Replies;

protected:
    LoopbackHttpServer m_Server{[this](const LoopbackRequest& request) { return NextReply(request); }};
};
