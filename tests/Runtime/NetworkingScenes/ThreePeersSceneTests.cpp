#include "tests/support/FrameFixture.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/NetworkingClassList.h"
#include "Runtime/Transform/Transform.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/New.h"
#include "platform/brisol/Registration.h"
#include "scriptapi/Debug.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace NetworkSceneScripts
{
// Says in the log when a player joined.
class ConnectionListener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ConnectionListener, OrvexEngine::MonoBehaviour)

public:
    void OnPlayerConnected() { OrvexEngine::Debug::Log(brisol::NewStringFromUTF8("OnPlayerConnected")); }
};

BRISOL_REGISTER_NAMED(ConnectionListener, "Bilm", "Game", "NetworkConnectionListener")
void ConnectionListener::Bind(brisol::ClassBuilder<ConnectionListener>& c)
{
    c.Method<&ConnectionListener::OnPlayerConnected>("OnPlayerConnected");
}
} // namespace NetworkSceneScripts

namespace
{
// A server and two clients in one program over loopback: each frame runs the
// player loop once per peer, with that peer's manager loaded.
class ThreePeersScene : public FrameFixture
{
protected:
    void RegisterExtraClasses() override { RegisterNetworkingClasses(); }

    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        brisol::RegisterClasses<NetworkSceneScripts::ConnectionListener>();
        FrameFixture::SetUp();
        for (NetworkManager** peer : {&server, &a, &b})
        {
            *peer = Make<NetworkManager>();
            (*peer)->SetDebugLevel(0);
        }
    }

    void TearDown() override
    {
        m_Listener = nullptr;
        m_ListenerObject = nullptr;
        FrameFixture::TearDown();
    }

    // The peer's crate: a game object whose view observes its transform.
    Transform& MakeCrate(NetworkManager* peer)
    {
        // Views join the manager loaded when they wake.
        SetManagerInTable(kNetworkManager, peer);
        auto* gameObject = Make<GameObject>();
        gameObject->Reset();
        gameObject->SetName("Crate");
        auto* transform = Make<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        auto* view = Make<NetworkView>();
        gameObject->AddComponentInternal(view);
        view->Reset();
        gameObject->Activate();
        peer->SetViewID(*view, NetworkViewID::Scene(0, 1));
        return *transform;
    }

    void Listen()
    {
        m_ListenerObject = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Listener"));
        m_Listener = m_ListenerObject->AddComponent<NetworkSceneScripts::ConnectionListener>();
        ASSERT_FALSE(m_Listener.IsNull());
    }

    // One frame of every peer after `seconds` of the clock.
    void FrameOfAll(double seconds)
    {
        foundation::AdvanceVirtualClock(seconds);
        for (NetworkManager* peer : {server, a, b})
        {
            SetManagerInTable(kNetworkManager, peer);
            PlayerLoop(false, true);
        }
    }

    // Frames with the clock held until the condition holds; false after ten
    // seconds of real time (loopback answers in milliseconds).
    bool FramesUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            FrameOfAll(0.0);
        }
        return true;
    }

    NetworkManager* server = nullptr;
    NetworkManager* a = nullptr;
    NetworkManager* b = nullptr;

private:
    brisol::Ref<OrvexEngine::GameObject> m_ListenerObject;
    brisol::Ref<NetworkSceneScripts::ConnectionListener> m_Listener;
};

TEST_F(ThreePeersScene, ACrateMovedOnTheServerIsReadBackOnBothClientsAfterTheSendInterval)
{
    LogCapture log;
    Listen();
    Transform& onServer = MakeCrate(server);
    Transform& onA = MakeCrate(a);
    Transform& onB = MakeCrate(b);
    ASSERT_TRUE(server->InitializeServer(4, 0));
    ASSERT_EQ(a->Connect("127.0.0.1", server->GetLocalPort(), ""), 0);
    ASSERT_EQ(b->Connect("127.0.0.1", server->GetLocalPort(), ""), 0);
    ASSERT_TRUE(FramesUntil([&] { return a->IsClient() && b->IsClient() && server->GetPlayerCount() == 2; }));
    const std::vector<std::string> messages = log.TakeMessages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "OnPlayerConnected"), 2);

    onServer.SetLocalPosition(Vector3f(1, 2, 3));
    // Within the interval nothing goes out, however many frames run.
    for (int frame = 0; frame < 30; ++frame)
        FrameOfAll(0.0);
    EXPECT_EQ(onA.GetLocalPosition(), Vector3f(0, 0, 0));
    EXPECT_EQ(onB.GetLocalPosition(), Vector3f(0, 0, 0));

    FrameOfAll(1.0 / 15.0 + 0.001);
    ASSERT_TRUE(FramesUntil(
        [&] {
            return onA.GetLocalPosition() == Vector3f(1, 2, 3) && onB.GetLocalPosition() == Vector3f(1, 2, 3);
        }));
}
} // namespace
