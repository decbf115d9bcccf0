#include "NetworkManagerFixture.h"

namespace
{
using HostilePeer = NetworkManagerFixture;

// A connected client sends the server what only a server may send: the
// server has to stay what it is. A later unknown message marks the point
// where everything before it has been handled.
TEST_F(HostilePeer, PlayerSetupFromAClientLeavesTheServerAServer)
{
    NetworkManager* server = MakeManager();
    NetworkManager* client = MakeManager();
    ASSERT_TRUE(server->InitializeServer(4, 0));
    ASSERT_EQ(client->Connect("127.0.0.1", server->GetLocalPort(), ""), 0);
    ASSERT_TRUE(UpdateUntil({server, client}, [&] { return client->IsClient(); }));
    const int32_t serverPlayers = server->GetPlayerCount();

    // Setup: version, "server" id 7, "your" id 99, batches of 10, none.
    const uint8_t setup[] = {
        NetworkManager::kPlayerSetupMessage, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 99, 0, 0, 0, 10, 0, 0, 0, 0};
    const uint8_t marker[] = {200};
    const netkit::SystemAddress serverAddress = server->GetPeer().GetInternalID();
    client->GetPeer().Send(setup, sizeof(setup), netkit::Priority::kHigh,
                           netkit::Reliability::kReliableOrdered, 0, serverAddress, false);
    client->GetPeer().Send(marker, sizeof(marker), netkit::Priority::kHigh,
                           netkit::Reliability::kReliableOrdered, 0, serverAddress, false);
    std::vector<std::string> messages;
    ASSERT_TRUE(UpdateUntil({server, client},
                            [&]
                            {
                                for (std::string& m : log.TakeMessages())
                                    messages.push_back(std::move(m));
                                return HoldsPrefix(messages, "Unhandled message 200 from ");
                            }));
    EXPECT_TRUE(server->IsServer());
    EXPECT_EQ(server->GetPlayerID(), 0);
    EXPECT_EQ(server->GetPlayerCount(), serverPlayers);
    EXPECT_EQ(server->GetViewIDAllocator().GetOwner(NetworkViewID::Allocated(0)), 1);
}
} // namespace
