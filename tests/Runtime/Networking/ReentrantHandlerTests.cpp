/*
 * Runs a script that disconnects or starts hosting from inside a callback of its own manager and
 * checks that the manager ends up in that state. The eight cases pair four moments, a call or a
 * state update on either side, with the two actions. Each case builds a server and a client,
 * installs one script hook, triggers it, runs extra frames, then checks and tears down. The hook
 * functions have no parameter for the case, so the test passes it through the file's static
 * variables, which must be set before the hook can run.
 */
#include "NetworkViewFixture.h"

namespace
{
using ReentrantHandler = NetworkViewFixture;

// Both sides make a view with this id, so what one side sends through its view finds the other
// side's object.
constexpr NetworkViewID kSharedView = NetworkViewID::Scene(0, 1);
// With just two peers, this mode makes the receiver the side opposite the sender: the server's
// call runs on the client and the reverse.
constexpr int32_t kOthers = 1;

enum class Action
{
    kDisconnect,
    kHost,
};

// A script of one side that, when called by its manager, has that manager
// disconnect or start hosting at once, before the call has returned.
NetworkManager* s_Acting = nullptr;
// Compared by address only, to tell the acting side's object from the other one in the same
// process.
GameObject* s_ActingSide = nullptr;
Action s_Action = Action::kDisconnect;
int s_Calls = 0;

// The hooks serve both managers, so calls for the other side must be ignored. When the client is
// to act on reading state, the server's writing of that state comes through here first and must
// neither act nor count.
void Act(GameObject& scriptsOf)
{
    if (&scriptsOf != s_ActingSide)
        return;
    // Counted before acting, so the test's wait sees the call whatever the action does to the
    // manager.
    ++s_Calls;
    if (s_Action == Action::kDisconnect)
        s_Acting->Disconnect(0, true);
    else
        s_Acting->InitializeServer(4, 0);
}

void ActOnRPC(GameObject& target, const char*, netkit::BitStream&, const NetworkCallInfo&)
{
    Act(target);
}

void ActOnState(Component& script, StatePacker&, const NetworkCallInfo&)
{
    Act(script.GetGameObject());
}

// Gives the call a 32-bit payload; ActOnRPC never reads it.
netkit::BitStream IntParameter(int32_t value)
{
    netkit::BitStream parameters;
    parameters.WriteBits(static_cast<uint32_t>(value), 32);
    return parameters;
}

// The manager comes out of the call as the script left it and keeps
// working: a disconnected one can connect again, a new server takes a
// client.
TEST_F(ReentrantHandler, DisconnectingOrHostingFromInsideACallLeavesTheManagerAsTheScriptSaid)
{
    enum class Moment
    {
        kCallOnClient,
        kCallOnServer,
        kStateReadByClient,
        kStateWrittenByServer,
    };
    struct Case
    {
        const char* name;
        Moment moment;
        Action action;
    };
    const Case cases[] = {
        {"client disconnects in a call", Moment::kCallOnClient, Action::kDisconnect},
        {"client hosts in a call", Moment::kCallOnClient, Action::kHost},
        {"server disconnects in a call", Moment::kCallOnServer, Action::kDisconnect},
        {"server restarts in a call", Moment::kCallOnServer, Action::kHost},
        {"client disconnects reading state", Moment::kStateReadByClient, Action::kDisconnect},
        {"client hosts reading state", Moment::kStateReadByClient, Action::kHost},
        {"server disconnects writing state", Moment::kStateWrittenByServer, Action::kDisconnect},
        {"server restarts writing state", Moment::kStateWrittenByServer, Action::kHost},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s_Calls = 0;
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
        // A call acts on its receiver, so kCallOnClient is sent by the server further down, and
        // kCallOnServer by the client.
        const bool onTheClient = c.moment == Moment::kCallOnClient || c.moment == Moment::kStateReadByClient;
        s_Acting = onTheClient ? client : server;
        s_ActingSide = onTheClient ? onClient.GetGameObjectPtr() : onServer.GetGameObjectPtr();
        s_Action = c.action;
        // Starts from the installed hooks and replaces one, so the other hooks keep working during
        // the case.
        NetworkScriptHooks hooks = GetNetworkScriptHooks();
        if (c.moment == Moment::kCallOnClient || c.moment == Moment::kCallOnServer)
            hooks.invokeRPC = &ActOnRPC;
        else
            hooks.serializeState = &ActOnState;
        SetNetworkScriptHooks(hooks);

        if (c.moment == Moment::kCallOnClient)
            ASSERT_TRUE(server->SendRPC(onServer, "Hit", kOthers, -1, IntParameter(1)));
        if (c.moment == Moment::kCallOnServer)
            ASSERT_TRUE(client->SendRPC(onClient, "Hit", kOthers, -1, IntParameter(1)));
        // State goes out with the server's update and is read on arrival.
        ASSERT_TRUE(UpdateUntil({server, client}, [&] { return s_Calls > 0; }));
        // A few more frames: nothing left over from the call may undo it.
        for (int frame = 0; frame < 3; ++frame)
        {
            server->NetworkUpdate();
            client->NetworkUpdate();
        }
        // Must come before the checks: the join below would otherwise run with the acting hook
        // still installed.
        SetNetworkScriptHooks(NetworkScriptHooks());

        if (c.action == Action::kDisconnect)
        {
            EXPECT_EQ(s_Acting->GetPeerType(), NetworkManager::kDisconnected);
            EXPECT_EQ(s_Acting->GetPlayerCount(), 0);
        }
        else
        {
            EXPECT_TRUE(s_Acting->IsServer());
            EXPECT_EQ(s_Acting->GetPlayerID(), 0);
            NetworkManager* joiner = Join(s_Acting, {server == s_Acting ? client : server});
            EXPECT_TRUE(joiner->IsClient());
            // Numbering starts over with the new server: the host is 0 and the first to join is 1,
            // even where an earlier client had joined the same manager before its restart.
            EXPECT_EQ(joiner->GetPlayerID(), 1);
            joiner->Disconnect(0, true);
        }
        for (NetworkManager* side : {client, server})
            side->Disconnect(0, true);
        // The next case makes new views under the same shared id, so these must be gone by then.
        for (NetworkView* view : {&onServer, &onClient})
            DestroyObjectWithChecks(view->GetGameObjectPtr());
        seen.clear();
    }
}
} // namespace
