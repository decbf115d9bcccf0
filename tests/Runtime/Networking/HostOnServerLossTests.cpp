#include "NetworkNotificationFixture.h"

namespace
{
// A game that hosts its own server as soon as it loses the one it played on.
NetworkManager*& ManagerToHostOnLoss()
{
    static NetworkManager* manager = nullptr;
    return manager;
}

class HostOnServerLoss : public Component
{
    ORVEX_DECLARE_CLASS(HostOnServerLoss, Component, 261, false)
public:
    HostOnServerLoss(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        RegisterMessageHandler(kClassID, kOnDisconnectedFromServer, &Host,
                               kOnDisconnectedFromServer.parameterType);
    }

private:
    static void Host(Object*, int, MessageData&)
    {
        if (NetworkManager* manager = std::exchange(ManagerToHostOnLoss(), nullptr))
            manager->InitializeServer(4, 0);
    }
};

class ServerStartedOnLoss : public NetworkNotificationFixture
{
protected:
    void RegisterExtraClasses() override
    {
        NetworkNotificationFixture::RegisterExtraClasses();
        RegisterEngineClassOf<HostOnServerLoss>();
    }

    void TearDown() override
    {
        ManagerToHostOnLoss() = nullptr;
        NetworkNotificationFixture::TearDown();
    }
};

TEST_F(ServerStartedOnLoss, IsStillAServerWhenTheNotificationReturns)
{
    GameObject& host = MakeObject("Host", Listener::kNone);
    host.AddComponentInternal(&Produce<HostOnServerLoss>());
    NetworkManager* server = MakeManager();
    NetworkManager* client = MakeManager();
    ASSERT_TRUE(server->InitializeServer(4, 0));
    ASSERT_EQ(client->Connect("127.0.0.1", server->GetLocalPort(), ""), 0);
    ASSERT_TRUE(UpdateUntil({server, client}, {}, [&] { return client->IsClient(); }));

    server->Disconnect(0, true);
    ManagerToHostOnLoss() = client;
    ASSERT_TRUE(UpdateUntil({client}, {}, [&] { return ManagerToHostOnLoss() == nullptr; }));
    EXPECT_TRUE(client->IsServer());
    EXPECT_EQ(client->GetPlayerID(), 0);
    EXPECT_TRUE(client->GetPeer().IsActive());
}
} // namespace
