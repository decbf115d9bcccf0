/*
 * Checks how connections between managers are set up, refused and ended, then how managers treat
 * messages from bare peers that don't follow the protocol. The real handshakes run first between
 * NetworkManagers on loopback; ScriptedServer and PlayerSetup then forge the server's side byte by
 * byte. Taking log messages empties the log, so a wait that needs several lines gathers them in
 * its own list across updates. The last test needs no connection and checks the prefab lookup
 * built on loading.
 */
#include "NetworkManagerFixture.h"

#include "platform/netkit/UdpSocket.h"

namespace
{
using NetworkHandshake = NetworkManagerFixture;

TEST_F(NetworkHandshake, ClientsGetPlayerIdsAndTheirBatchesInTurn)
{
    NetworkManager* server = MakeManager();
    NetworkManager* a = MakeManager();
    NetworkManager* b = MakeManager();
    ASSERT_TRUE(server->InitializeServer(4, 0));
    EXPECT_TRUE(server->IsServer());
    const uint16_t port = server->GetLocalPort();
    ASSERT_NE(port, 0);
    ASSERT_EQ(a->Connect("127.0.0.1", port, ""), 0);
    // The first client finishes before the second starts, which fixes who becomes player 1 and who
    // becomes player 2.
    ASSERT_TRUE(UpdateUntil({server, a}, [&] { return a->IsClient(); }));
    ASSERT_EQ(b->Connect("127.0.0.1", port, ""), 0);
    ASSERT_TRUE(UpdateUntil({server, b}, [&] { return b->IsClient(); }));

    EXPECT_EQ(a->GetPlayerID(), 1);
    EXPECT_EQ(b->GetPlayerID(), 2);
    EXPECT_EQ(server->GetPlayerCount(), 2);
    EXPECT_EQ(a->GetPlayerCount(), 1); // its server
    // Minimum 100 ids in batches of 50: two batches each, handed out in turn.
    EXPECT_EQ(a->GetViewIDAllocator().GetReceivedBatches(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(b->GetViewIDAllocator().GetReceivedBatches(), (std::vector<int32_t>{2, 3}));
    // Dividing by the batch size gives the batch: 120 / 50 is 2, which player 2 holds. 99 / 50 is
    // 1, which belongs to the first client.
    EXPECT_EQ(server->GetViewIDAllocator().GetOwner(NetworkViewID::Allocated(120)), 2);
    EXPECT_TRUE(a->GetViewIDAllocator().IsMine(NetworkViewID::Allocated(99)));
    // 100 / 50 is batch 2. This client did not receive it and reports owner 0, although the server
    // knows it as player 2's.
    EXPECT_EQ(a->GetViewIDAllocator().GetOwner(NetworkViewID::Allocated(100)), 0);
    // A new client may send in all 32 groups: each bit is set.
    EXPECT_EQ(a->GetSendingEnabledGroups(), ~0u);

    // Taken once into a list because a second TakeMessages would come back empty.
    const std::vector<std::string> messages = log.TakeMessages();
    EXPECT_TRUE(Holds(messages, "Allocated 2 batches of size 50 for player 1"));
    EXPECT_TRUE(Holds(messages, "Sent initalization to player 2"));
    EXPECT_TRUE(Holds(messages, "Set player ID to 1\n"));
    EXPECT_TRUE(Holds(messages, "Network protocol version 1 connected"));
}

TEST_F(NetworkHandshake, PlayerIndicesAreReusedAfterAPlayerLeaves)
{
    NetworkManager* server = MakeManager();
    NetworkManager* a = MakeManager();
    NetworkManager* b = MakeManager();
    ASSERT_TRUE(server->InitializeServer(4, 0));
    const uint16_t port = server->GetLocalPort();
    a->Connect("127.0.0.1", port, "");
    ASSERT_TRUE(UpdateUntil({server, a}, [&] { return a->IsClient(); }));
    b->Connect("127.0.0.1", port, "");
    ASSERT_TRUE(UpdateUntil({server, b}, [&] { return b->IsClient(); }));
    // The player that is about to leave holds index 0, which the next one to join should get.
    ASSERT_EQ(server->GetPlayerAddressList()[0].playerIndex, 0);

    a->Disconnect(200, true);
    // The leaving side stops being a client at once, without an update. The server finds out when
    // it is pumped.
    EXPECT_FALSE(a->IsClient());
    ASSERT_TRUE(UpdateUntil({server}, [&] { return server->GetPlayerCount() == 1; }));
    EXPECT_TRUE(HoldsPrefix(log.TakeMessages(),
                            "A client has disconnected from this server. Player ID 1, IP 127.0.0.1:"));

    NetworkManager* c = MakeManager();
    c->Connect("127.0.0.1", port, "");
    ASSERT_TRUE(UpdateUntil({server, c}, [&] { return c->IsClient(); }));
    // Player IDs go on counting while indices are reused: the newcomer is player 3 but has index
    // 0.
    EXPECT_EQ(c->GetPlayerID(), 3);
    // The newcomer is last in the address list despite its index of 0, so a place in that list is
    // not a playerIndex.
    const PlayerRecord* record = server->FindPlayerByAddress(server->GetPlayerAddressList().back().address);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->playerID, 3);
    EXPECT_EQ(record->playerIndex, 0);

    // The server going away reaches its clients.
    server->Disconnect(200, true);
    // Both clients have to notice; either one alone would leave the other untested.
    ASSERT_TRUE(UpdateUntil({b, c}, [&] { return !b->IsClient() && !c->IsClient(); }));
    EXPECT_TRUE(Holds(log.TakeMessages(),
                      "The server has disconnected from the client. Most likely the server has shut down."));
    EXPECT_EQ(b->GetPlayerCount(), 0);
}

TEST_F(NetworkHandshake, RefusedAndUnansweredConnectionsAreReported)
{
    NetworkManager* server = MakeManager();
    NetworkManager* client = MakeManager();
    ASSERT_TRUE(server->InitializeServer(4, 0));
    server->GetPeer().SetIncomingPassword("secret");
    EXPECT_TRUE(server->HasIncomingPassword());
    // A result of 0 just means that the attempt started. The wrong password shows up later, in the
    // log.
    ASSERT_EQ(client->Connect("127.0.0.1", server->GetLocalPort(), "guess"), 0);
    const std::string refused =
        "The remote system is using a password and has refused our connection because we did not set the "
        "correct password.";
    std::vector<std::string> messages;
    ASSERT_TRUE(UpdateUntil({server, client},
                            [&]
                            {
                                // Each pass empties the log, so the lines are moved into a list
                                // that outlives the pass. The refusal is then found whichever
                                // update brought it.
                                for (std::string& m : log.TakeMessages())
                                    messages.push_back(std::move(m));
                                return Holds(messages, refused);
                            }));
    EXPECT_FALSE(client->IsClient());
    EXPECT_EQ(server->GetPlayerCount(), 0);

    // A bad host never starts.
    EXPECT_EQ(MakeManager()->Connect("no such host.invalid", 1, ""), NetworkManager::kConnectCouldNotStart);
}

TEST_F(NetworkHandshake, AClientClosesAnIncomingConnection)
{
    NetworkManager* client = MakeManager();
    // Connecting somewhere nobody listens starts the client's peer.
    netkit::Peer silent(&netkit::UdpSocket::Open);
    ASSERT_TRUE(silent.Startup(0, 0));
    ASSERT_EQ(client->Connect("127.0.0.1", silent.GetInternalID().port, ""), 0);
    // Shutting down after Connect has been called leaves the client with an active peer and no
    // server, the state in which it can receive a stranger's connection.
    silent.Shutdown(0);

    netkit::Peer intruder(&netkit::UdpSocket::Open);
    ASSERT_TRUE(intruder.Startup(1, 0));
    // The stranger connects to the port the client opened for its own attempt.
    ASSERT_TRUE(intruder.Connect("127.0.0.1", client->GetLocalPort(), "", 12, 50));
    std::vector<std::string> messages;
    ASSERT_TRUE(UpdateUntil({client},
                            [&]
                            {
                                for (std::string& m : log.TakeMessages())
                                    messages.push_back(std::move(m));
                                return Holds(messages, "New incoming connection but not a server.");
                            }));
    // Logging is not enough: the connection must be gone from the client's peer as well.
    EXPECT_TRUE(client->GetPeer().GetConnections().empty());
}

// A kit peer playing a server that says what it likes.
class ScriptedServer
{
public:
    ScriptedServer() : peer(&netkit::UdpSocket::Open) { peer.Startup(4, 0); }

    // Pumps the client while reading this peer's packets, until one starts with kConnectRequest,
    // and returns its sender. If ten seconds pass first, the address comes back unassigned, so the
    // caller has to check it.
    netkit::SystemAddress WaitForClient(NetworkManager* client)
    {
        netkit::SystemAddress address;
        UpdateClientUntil(client,
                          [&]
                          {
                              // Drains the queue on each pass. Received packets belong to the
                              // receiver, so each one is given back, whether it matched or not.
                              while (netkit::Packet* packet = peer.Receive())
                              {
                                  // The size check comes first because an empty packet has no
                                  // first byte to compare.
                                  if (!packet->data.empty() &&
                                      packet->data[0] == NetworkManager::kConnectRequest)
                                      address = packet->systemAddress;
                                  peer.DeallocatePacket(packet);
                              }
                              return !address.IsUnassigned();
                          });
        return address;
    }

    // Reliable and ordered, so the client gets the scripted messages in the order they were sent.
    void Send(const netkit::BitStream& message, const netkit::SystemAddress& to)
    {
        peer.Send(message, netkit::Priority::kHigh, netkit::Reliability::kReliableOrdered, 0, to, false);
    }

    // Asks done before each update and gives up after ten seconds of real time, without reporting
    // it. The result has to be judged from what done has stored.
    static void UpdateClientUntil(NetworkManager* client, const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            client->NetworkUpdate();
    }

    netkit::Peer peer;
};

// Writes an 8-bit identifier, then five 32-bit values ending in batchCount, then the batches. The
// count is not derived from the list, so a test can make the two disagree. The 7 is what the
// client later reports as its player ID.
netkit::BitStream PlayerSetup(int32_t batchCount, std::initializer_list<int32_t> batches)
{
    netkit::BitStream setup;
    setup.WriteBits(NetworkManager::kPlayerSetupMessage, 8);
    for (int32_t value : {1, 0, 7, 50, batchCount})
        setup.WriteBits(static_cast<uint32_t>(value), 32);
    for (int32_t batch : batches)
        setup.WriteBits(static_cast<uint32_t>(batch), 32);
    return setup;
}

TEST_F(NetworkHandshake, ASetupClaimingMoreBatchesThanItHoldsIsDropped)
{
    ScriptedServer server;
    NetworkManager* client = MakeManager();
    ASSERT_EQ(client->Connect("127.0.0.1", server.peer.GetInternalID().port, ""), 0);
    const netkit::SystemAddress clientAddress = server.WaitForClient(client);
    ASSERT_FALSE(clientAddress.IsUnassigned());

    // The claims are far too many, negative, and one too many: the last announces three batches,
    // 96 bits, but carries two, 64 bits.
    const struct
    {
        int32_t count;
        std::initializer_list<int32_t> batches;
    } lies[] = {{0x7FFFFFFF, {1, 2}}, {-1, {}}, {3, {1, 2}}};
    // The three go over the same connection, which also shows that a dropped setup doesn't cut the
    // client off.
    for (const auto& lie : lies)
    {
        server.Send(PlayerSetup(lie.count, lie.batches), clientAddress);
        // A new list for each round, or the line from the round before would satisfy the wait.
        std::vector<std::string> messages;
        ASSERT_TRUE(UpdateUntil({client},
                                [&]
                                {
                                    for (std::string& m : log.TakeMessages())
                                        messages.push_back(std::move(m));
                                    return HoldsPrefix(messages, "Player setup message announces");
                                }));
        EXPECT_FALSE(client->IsClient());
    }

    // A sound setup without batches still makes a client.
    server.Send(PlayerSetup(0, {}), clientAddress);
    ASSERT_TRUE(UpdateUntil({client}, [&] { return client->IsClient(); }));
    EXPECT_EQ(client->GetPlayerID(), 7);
    EXPECT_TRUE(client->GetViewIDAllocator().GetReceivedBatches().empty());
}

TEST_F(NetworkHandshake, UnknownMessagesAreReportedWithTheirSender)
{
    NetworkManager* server = MakeManager();
    ASSERT_TRUE(server->InitializeServer(4, 0));
    netkit::Peer other(&netkit::UdpSocket::Open);
    ASSERT_TRUE(other.Startup(1, 0));
    ASSERT_TRUE(other.Connect("127.0.0.1", server->GetLocalPort(), "", 12, 50));
    // The server has to be pumped to take up the connection; its address is then used as the
    // target for the sends.
    ASSERT_TRUE(UpdateUntil({server}, [&] { return !server->GetPeer().GetConnections().empty(); }));
    const netkit::SystemAddress serverAddress = server->GetPeer().GetInternalID();
    // Wait for the accept so the sends below have a connection.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Nothing is pumped in this loop: the peer becomes connected without calls to Receive, so
    // yielding is enough. The deadline keeps a lost accept from hanging the test.
    while (!other.IsConnected(serverAddress) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    const uint8_t unknown[] = {200, 1};
    // A timestamp of exactly nine bytes keeps identifier 27.
    const uint8_t bareTimestamp[] = {27, 0, 0, 0, 0, 0, 0, 0, 1};
    other.Send(unknown, sizeof(unknown), netkit::Priority::kHigh, netkit::Reliability::kReliableOrdered, 0,
               serverAddress, false);
    other.Send(bareTimestamp, sizeof(bareTimestamp), netkit::Priority::kHigh,
               netkit::Reliability::kReliableOrdered, 0, serverAddress, false);
    const std::string from = other.GetInternalID().ToString();
    std::vector<std::string> messages;
    ASSERT_TRUE(UpdateUntil({server},
                            [&]
                            {
                                for (std::string& m : log.TakeMessages())
                                    messages.push_back(std::move(m));
                                // The timestamp was sent second on the same ordered channel, so
                                // when its line appears the one for 200 must already be in the
                                // list.
                                return Holds(messages, "Unhandled message 27 from " + from);
                            }));
    EXPECT_TRUE(Holds(messages, "Unhandled message 200 from " + from));
}

TEST_F(NetworkHandshake, AFreshManagerHasItsDefaultsAndOpensNoSocket)
{
    NetworkManager* manager = MakeManager(0);
    manager->Reset();
    EXPECT_EQ(manager->GetSendRate(), 15.0f);
    EXPECT_EQ(manager->GetDebugLevel(), 0);
    EXPECT_TRUE(manager->GetAssetToPrefab().empty());
    // An update without a connection must leave the peer closed, which is why the port below is
    // still 0.
    manager->NetworkUpdate();
    EXPECT_FALSE(manager->GetPeer().IsActive());
    EXPECT_EQ(manager->GetLocalPort(), 0);
    EXPECT_EQ(manager->GetPlayerID(), -1);
    EXPECT_EQ(manager->GetPeerType(), NetworkManager::kDisconnected);
    // Disconnecting a disconnected manager tells nobody.
    manager->Disconnect(0, true);
    // The log has not been taken before in this test, so this covers Reset and the update as well
    // as the disconnect.
    EXPECT_TRUE(log.TakeMessages().empty());
}
} // namespace

namespace
{
using NetworkPrefabTable = NetworkManagerFixture;

TEST_F(NetworkPrefabTable, LoadingRebuildsThePrefabToAssetMap)
{
    NetworkManager* manager = MakeManager(0);
    // The two GUIDs differ in the bytes set here, which is enough to keep them apart as map keys.
    AssetGUID first;
    first.data[0] = 1;
    AssetGUID second;
    second.data[3] = 7;
    manager->GetAssetToPrefab()[first] = PPtr<GameObject>(1001);
    manager->GetAssetToPrefab()[second] = PPtr<GameObject>(1002);
    EXPECT_EQ(manager->FindAssetOfPrefab(PPtr<GameObject>(1001)), nullptr); // not loaded yet
    // Writing to the asset map doesn't touch the reverse lookup; loading builds it from the
    // entries present at that moment.
    manager->AwakeFromLoad(kDidLoadFromDisk);
    // A prefab that isn't found gives a null pointer, so this is asserted before the result is
    // dereferenced.
    ASSERT_NE(manager->FindAssetOfPrefab(PPtr<GameObject>(1002)), nullptr);
    EXPECT_EQ(*manager->FindAssetOfPrefab(PPtr<GameObject>(1002)), second);
    EXPECT_EQ(*manager->FindAssetOfPrefab(PPtr<GameObject>(1001)), first);

    // A reload replaces what was there.
    manager->GetAssetToPrefab().erase(first);
    manager->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(manager->FindAssetOfPrefab(PPtr<GameObject>(1001)), nullptr);
}
} // namespace
