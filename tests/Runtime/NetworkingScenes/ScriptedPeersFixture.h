#pragma once

// Network managers of one program over the machine's loopback, each standing
// for one process, with game objects carrying network views and script
// components of brisol classes. A side's update runs with its manager
// loaded, as its own process would; the clock is held unless a test moves it.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/NetworkingClassList.h"
#include "Runtime/Networking/NetworkingInternalCallList.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/NetworkView.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/FrameFixture.h"
#include "tests/support/LogCapture.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class ScriptedPeersFixture : public FrameFixture
{
protected:
    void RegisterExtraClasses() override { RegisterNetworkingClasses(); }

    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        FrameFixture::SetUp();
        // The player's start-up registers them with its own.
        RegisterNetworkingInternalCalls();
        // A stamp of 0 reads as none.
        foundation::AdvanceVirtualClock(100.0);
        // What start-up itself said.
        log.Take();
    }

    void TearDown() override
    {
        m_GameObjects.clear();
        SetManagerInTable(kNetworkManager, nullptr);
        FrameFixture::TearDown();
    }

    NetworkManager* MakeSide()
    {
        NetworkManager* side = Make<NetworkManager>();
        m_Sides.push_back(side);
        return side;
    }

    NetworkManager* StartServer()
    {
        NetworkManager* server = MakeSide();
        EXPECT_TRUE(server->InitializeServer(8, 0));
        return server;
    }

    // A client of the server, its player id given.
    NetworkManager* Join(NetworkManager* server)
    {
        NetworkManager* client = MakeSide();
        EXPECT_EQ(client->Connect("127.0.0.1", server->GetLocalPort(), ""), 0);
        EXPECT_TRUE(UpdateUntil([&] { return client->IsClient() && client->GetPlayerID() > 0; }));
        return client;
    }

    // A game object of the side named `name` with a view of the id, then
    // the scripts in order; the view observes the first script when asked.
    template <class... Scripts>
    GameObject& MakeObject(NetworkManager* side, const std::string& name, const NetworkViewID& viewID,
                           bool observeFirstScript = false)
    {
        SetManagerInTable(kNetworkManager, side);
        brisol::Ref<OrvexEngine::GameObject> gameObject =
            brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(name.c_str()));
        m_GameObjects.push_back(gameObject);
        auto& native = *ScriptingObjectToNative<GameObject>(gameObject.Get());
        NetworkView& view =
            *ScriptingObjectToNative<NetworkView>(gameObject->AddComponent<OrvexEngine::NetworkView>().Get());
        std::vector<Component*> scripts;
        (scripts.push_back(ScriptingObjectToNative<Component>(gameObject->AddComponent<Scripts>().Get())),
         ...);
        if (observeFirstScript && !scripts.empty())
            view.SetObserved(scripts.front());
        side->SetViewID(view, viewID);
        return native;
    }

    static NetworkView& ViewOf(GameObject& gameObject) { return *gameObject.QueryComponent<NetworkView>(); }

    // Every side's update, each with its manager loaded.
    void UpdateAll()
    {
        for (NetworkManager* side : m_Sides)
        {
            SetManagerInTable(kNetworkManager, side);
            side->NetworkUpdate();
        }
    }

    // Updates until the condition holds; false after ten seconds of real
    // time (loopback answers in milliseconds).
    bool UpdateUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;)
        {
            UpdateAll();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
    }

    // The kit's clock in seconds as a stamp carries it (whole milliseconds).
    static double StampNow() { return static_cast<double>(netkit::Peer::GetTimeMs()) / 1000.0; }

    LogCapture log;

private:
    std::vector<NetworkManager*> m_Sides;
    std::vector<brisol::Ref<OrvexEngine::GameObject>> m_GameObjects;
};
