#include "NetworkViewFixture.h"

namespace
{
using ViewDestroyedBySerialization = NetworkViewFixture;

// A script that destroys its own game object as soon as it is asked to
// write or read its state, as a script may do.
void DestroyOwnGameObject(Component& script, StatePacker&, const NetworkCallInfo&)
{
    DestroyObjectWithChecks(&script.GetGameObject(), true);
}

NetworkView& ObserveScript(NetworkView& view, ScriptStandIn& script)
{
    view.GetGameObject().AddComponentInternal(&script);
    view.SetObserved(&script);
    return view;
}

// The manager must not touch a view after its script destroyed it, whether
// the state was going out (server) or coming in (client).
TEST_F(ViewDestroyedBySerialization, TheManagerLeavesTheDestroyedViewAlone)
{
    NetworkScriptHooks hooks = GetNetworkScriptHooks();
    hooks.serializeState = &DestroyOwnGameObject;
    SetNetworkScriptHooks(hooks);
    NetworkManager* server = StartServer();
    NetworkManager* client = Join(server);

    for (const bool destroyedOnServer : {true, false})
    {
        const NetworkViewID viewID = NetworkViewID::Scene(0, destroyedOnServer ? 1 : 2);
        NetworkView& onServer = MakeView(server, "server", viewID);
        NetworkView& onClient = MakeView(client, "client", viewID);
        if (destroyedOnServer)
            ObserveScript(onServer, Produce<ScriptStandIn>());
        else
            ObserveScript(onClient, Produce<ScriptStandIn>());
        const int32_t destroyed = destroyedOnServer ? onServer.GetInstanceID() : onClient.GetInstanceID();
        const int32_t survivor = destroyedOnServer ? onClient.GetInstanceID() : onServer.GetInstanceID();

        server->SendStateToAll(onServer);
        ASSERT_TRUE(UpdateUntil({server, client}, [&] { return FindLiveObject(destroyed) == nullptr; }))
            << destroyedOnServer;
        EXPECT_NE(FindLiveObject(survivor), nullptr) << destroyedOnServer;
        DestroyObjectWithChecks(&static_cast<NetworkView*>(FindLiveObject(survivor))->GetGameObject(), true);
    }
}
} // namespace
