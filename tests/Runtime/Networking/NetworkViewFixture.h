#pragma once

// Network managers of one process over the machine's loopback, each with
// game objects of its own that carry network views: a side stands for one
// process. Remote calls and instantiated scripts reach a recording double in
// place of the script runtime.

#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/NetworkingClassList.h"
#include "tests/Runtime/Networking/NetworkStandIns.h"
#include "tests/support/HierarchyTestFixture.h"

#include "platform/foundation/Clock.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

// One call the scripts would have run: on which game object, its name, the
// first int32 parameter (-1 for none) and who sent it when.
struct RecordedNetworkCall
{
    std::string object;
    std::string name;
    int32_t argument;
    NetworkCallInfo info;
};

inline std::vector<RecordedNetworkCall>& RecordedNetworkCalls()
{
    static std::vector<RecordedNetworkCall> calls;
    return calls;
}

namespace network_view_test_detail
{
inline void RecordRPC(GameObject& target, const char* name, netkit::BitStream& parameters,
                      const NetworkCallInfo& info)
{
    uint64_t bits = 0;
    const int32_t argument =
        parameters.ReadBits(bits, 32) ? static_cast<int32_t>(static_cast<uint32_t>(bits)) : -1;
    RecordedNetworkCalls().push_back({target.GetName(), name, argument, info});
}

inline void RecordInstantiated(Component& script, const NetworkCallInfo& info)
{
    RecordedNetworkCalls().push_back({script.GetGameObject().GetName(), "OnNetworkInstantiate", -1, info});
}
} // namespace network_view_test_detail

class NetworkViewFixture : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterNetworkingClasses();
        RegisterNetworkStandIns();
    }

    void SetUp() override
    {
        HierarchyTest::SetUp();
        NetworkScriptHooks hooks;
        hooks.invokeRPC = &network_view_test_detail::RecordRPC;
        hooks.networkInstantiated = &network_view_test_detail::RecordInstantiated;
        SetNetworkScriptHooks(hooks);
        RecordedNetworkCalls().clear();
    }

    void TearDown() override
    {
        // Clones made over the network belong to no test list.
        dynamic_array<int32_t> found(kMemTempAlloc);
        FindInstanceIDsOfClassID(ClassID::GameObject, found, true);
        for (int32_t instanceID : found)
        {
            auto* gameObject = static_cast<GameObject*>(FindLiveObject(instanceID));
            if (gameObject != nullptr &&
                std::string(gameObject->GetName()).find("(Clone)") != std::string::npos)
                DestroyObjectWithChecks(gameObject, true);
        }
        SetNetworkScriptHooks(NetworkScriptHooks());
        RecordedNetworkCalls().clear();
        // A test may have stepped the clock itself.
        foundation::SetClockVirtual(false);
        SetManagerInTable(kNetworkManager, nullptr);
        HierarchyTest::TearDown();
    }

    NetworkManager* MakeManager(int32_t debugLevel = 2)
    {
        NetworkManager& manager = Produce<NetworkManager>();
        manager.SetDebugLevel(debugLevel);
        // The names the script cache would register for the tests' calls.
        for (const char* name : {"Hit", "Whisper", "Mark"})
            manager.RegisterRPCName(name);
        return &manager;
    }

    // An active game object of the side with a view observing its transform.
    NetworkView&
    MakeView(NetworkManager* side, const char* name, const NetworkViewID& viewID,
             NetworkView::StateSynchronization synchronization = NetworkView::kReliableDeltaCompressed)
    {
        GameObject& gameObject = Produce<GameObject>();
        gameObject.Reset();
        gameObject.SetName(name);
        Transform& transform = Produce<Transform>();
        transform.Reset();
        gameObject.AddComponentInternal(&transform);
        NetworkView& view = Produce<NetworkView>();
        gameObject.AddComponentInternal(&view);
        view.Reset();
        view.SetStateSynchronization(synchronization);
        Awaken(side, gameObject);
        side->SetViewID(view, viewID);
        return view;
    }

    // Wakes the objects under the side's manager, as that process would.
    static void Awaken(NetworkManager* side, GameObject& gameObject)
    {
        SetManagerInTable(kNetworkManager, side);
        gameObject.Activate();
        SetManagerInTable(kNetworkManager, nullptr);
    }

    NetworkManager* StartServer()
    {
        NetworkManager* server = MakeManager();
        EXPECT_TRUE(server->InitializeServer(8, 0));
        return server;
    }

    // A client of the server, its handshake done.
    NetworkManager* Join(NetworkManager* server, std::initializer_list<NetworkManager*> others = {})
    {
        NetworkManager* client = MakeManager();
        EXPECT_EQ(client->Connect("127.0.0.1", server->GetLocalPort(), ""), 0);
        std::vector<NetworkManager*> all(others);
        all.push_back(server);
        all.push_back(client);
        EXPECT_TRUE(UpdateUntil(all, [&] { return client->IsClient(); }));
        return client;
    }

    // Frames of every side until the condition holds; false after ten
    // seconds of real time (loopback answers in milliseconds).
    static bool UpdateUntil(const std::vector<NetworkManager*>& sides, const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;)
        {
            for (NetworkManager* side : sides)
                side->NetworkUpdate();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
    }

    // Frames until a log line starting with the text came; every line seen
    // is kept in `seen`.
    bool UpdateUntilLogged(const std::vector<NetworkManager*>& sides, const std::string& prefix)
    {
        return UpdateUntil(sides,
                           [&]
                           {
                               for (std::string& message : log.TakeMessages())
                                   seen.push_back(std::move(message));
                               return Seen(prefix);
                           });
    }

    bool Seen(const std::string& prefix) const
    {
        return std::any_of(seen.begin(), seen.end(),
                           [&](const std::string& m) { return m.rfind(prefix, 0) == 0; });
    }

    size_t CountSeen(const std::string& prefix) const
    {
        return static_cast<size_t>(std::count_if(
            seen.begin(), seen.end(), [&](const std::string& m) { return m.rfind(prefix, 0) == 0; }));
    }

    void TakeLog()
    {
        for (std::string& message : log.TakeMessages())
            seen.push_back(std::move(message));
    }

    static std::vector<RecordedNetworkCall> CallsOn(const std::string& object)
    {
        std::vector<RecordedNetworkCall> calls;
        for (const RecordedNetworkCall& call : RecordedNetworkCalls())
        {
            if (call.object == object)
                calls.push_back(call);
        }
        return calls;
    }

    LogCapture log;
    std::vector<std::string> seen;
};
