#include "NetworkViewFixture.h"

namespace
{
using ManagerDestroyedByScript = NetworkViewFixture;

constexpr NetworkViewID kSharedView = NetworkViewID::Scene(0, 1);
constexpr int32_t kOthers = 1;

// The manager a script of the victim's side destroys, as DestroyImmediate
// on it would, from inside a call that manager made into the scripts. The
// sides share one process here: a script of the other side leaves it alone.
NetworkManager* s_Victim = nullptr;
GameObject* s_VictimSide = nullptr;
int s_Attempts = 0;

void DestroyVictimFrom(GameObject& scriptsOf)
{
    if (&scriptsOf != s_VictimSide)
        return;
    ++s_Attempts;
    DestroyObjectWithChecks(s_Victim);
}

void DestroyOnRPC(GameObject& target, const char*, netkit::BitStream&, const NetworkCallInfo&)
{
    DestroyVictimFrom(target);
}

void DestroyOnState(Component& script, StatePacker&, const NetworkCallInfo&)
{
    DestroyVictimFrom(script.GetGameObject());
}

netkit::BitStream IntParameter(int32_t value)
{
    netkit::BitStream parameters;
    parameters.WriteBits(static_cast<uint32_t>(value), 32);
    return parameters;
}

// While the manager is inside its update (or another of its calls that
// reaches scripts), it must survive: it goes on with what it was doing, and
// may be destroyed once it has returned.
TEST_F(ManagerDestroyedByScript, IsRefusedWhileTheManagerIsRunningAndTakenAfterwards)
{
    enum class Moment
    {
        kRPCArrivingAtClient,
        kRPCArrivingAtServer,
        kRPCRunLocallyBySender,
        kStateWrittenByServerUpdate,
        kStateReadByClient,
    };
    struct Case
    {
        const char* name;
        Moment moment;
    };
    const Case cases[] = {
        {"an arriving call on a client", Moment::kRPCArrivingAtClient},
        {"an arriving call on the server", Moment::kRPCArrivingAtServer},
        {"a call run by its sender", Moment::kRPCRunLocallyBySender},
        {"state written by the server's update", Moment::kStateWrittenByServerUpdate},
        {"state read by a client", Moment::kStateReadByClient},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s_Attempts = 0;
        NetworkManager* server = StartServer();
        NetworkManager* client = Join(server);
        NetworkView& onServer = MakeView(server, "server", kSharedView);
        NetworkView& onClient = MakeView(client, "client", kSharedView);
        for (NetworkView* view : {&onServer, &onClient})
        {
            ScriptStandIn& script = Produce<ScriptStandIn>();
            view->GetGameObject().AddComponentInternal(&script);
            view->SetObserved(&script);
        }
        const bool victimIsClient =
            c.moment == Moment::kRPCArrivingAtClient || c.moment == Moment::kStateReadByClient;
        s_Victim = victimIsClient ? client : server;
        s_VictimSide = victimIsClient ? onClient.GetGameObjectPtr() : onServer.GetGameObjectPtr();
        const int32_t victimID = s_Victim->GetInstanceID();

        NetworkScriptHooks hooks = GetNetworkScriptHooks();
        const bool byState =
            c.moment == Moment::kStateWrittenByServerUpdate || c.moment == Moment::kStateReadByClient;
        if (byState)
            hooks.serializeState = &DestroyOnState;
        else
            hooks.invokeRPC = &DestroyOnRPC;
        SetNetworkScriptHooks(hooks);

        switch (c.moment)
        {
        case Moment::kRPCArrivingAtClient:
            ASSERT_TRUE(server->SendRPC(onServer, "Hit", kOthers, -1, IntParameter(1)));
            break;
        case Moment::kRPCArrivingAtServer:
            ASSERT_TRUE(client->SendRPC(onClient, "Hit", kOthers, -1, IntParameter(1)));
            break;
        case Moment::kRPCRunLocallyBySender:
            ASSERT_TRUE(server->SendRPC(onServer, "Hit", 2, -1, IntParameter(1)));
            break;
        case Moment::kStateWrittenByServerUpdate:
        case Moment::kStateReadByClient:
            // The update's send step writes the server's state; the client
            // reads it on arrival.
            break;
        }
        ASSERT_TRUE(UpdateUntil({server, client}, [&] { return s_Attempts > 0; }));
        ASSERT_EQ(FindLiveObject(victimID), s_Victim) << "the manager survived the call into the script";
        TakeLog();
        EXPECT_TRUE(Seen("Cannot destroy NetworkManager while it is running"));

        // Still working: the two sides keep talking.
        SetNetworkScriptHooks(NetworkScriptHooks());
        const size_t playersBefore = static_cast<size_t>(server->GetPlayerCount());
        NetworkManager* late = Join(server, {client});
        EXPECT_EQ(static_cast<size_t>(server->GetPlayerCount()), playersBefore + 1);

        // Outside its calls the manager goes as asked.
        for (NetworkManager* side : {late, client, server})
            side->Disconnect(0, true);
        DestroyObjectWithChecks(s_Victim);
        EXPECT_EQ(FindLiveObject(victimID), nullptr);
        for (NetworkView* view : {&onServer, &onClient})
            DestroyObjectWithChecks(view->GetGameObjectPtr());
        hooks = NetworkScriptHooks();
        SetNetworkScriptHooks(hooks);
        seen.clear();
    }
}
} // namespace
