/*
 * Runs peers against each other over a loopback network object, and once over UDP sockets, to
 * check connecting, delivery, remote calls, disconnecting, pings and crafted datagrams. The peers
 * work on their own threads, so a test sends and then polls the receiver with DrainUntil, which
 * copies packets out until a condition holds. Test messages carry a number behind the first host
 * identifier; HostNumbers picks these out of everything that arrived, and order, loss and
 * duplicates are judged from that list.
 */
#include "PeerFixture.h"

#include "platform/netkit/StringCodec.h"
#include "platform/netkit/UdpSocket.h"

#include <gtest/gtest.h>

#include <string>

using namespace netkit;
using namespace netkittest;

namespace
{
// Five bytes: the identifier, then n with its highest byte first. Numbered(1000) ends in 0, 0, 3,
// 232, as 3 * 256 + 232 = 1000.
std::vector<uint8_t> Numbered(uint32_t n)
{
    return {kMessageFirstHostMessage, uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
}

// Undoes Numbered. It reads bytes 1 to 4 without looking at the size, so a caller must have
// checked that there are five. The casts come before the shifts because a byte is promoted to int,
// where a value of 128 or more shifted by 24 would reach the sign bit.
uint32_t NumberOf(const Received& packet)
{
    return (uint32_t(packet.data[1]) << 24) | (uint32_t(packet.data[2]) << 16) |
           (uint32_t(packet.data[3]) << 8) | packet.data[4];
}

// Keeps the order of arrival and any duplicates, since the delivery tests look for both.
// Notifications from the kit are skipped, so they do not disturb the counts.
std::vector<uint32_t> HostNumbers(const std::vector<Received>& packets)
{
    std::vector<uint32_t> numbers;
    for (const Received& packet : packets)
        if (packet.data.size() == 5 && packet.data[0] == kMessageFirstHostMessage)
            numbers.push_back(NumberOf(packet));
    return numbers;
}
} // namespace

TEST(NetkitPeerConnect, BothSidesLearnTheOtherAndItsIdentity)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.Connect());
    EXPECT_TRUE(pair.client.IsConnected(pair.serverAddress));
    EXPECT_TRUE(pair.server.IsConnected(pair.clientAddress));
    // For the unassigned address a peer gives its own identity, so this compares what the client
    // learnt about the server with what the server says of itself.
    EXPECT_EQ(pair.client.GetGuidFromSystemAddress(pair.serverAddress),
              pair.server.GetGuidFromSystemAddress(kUnassignedSystemAddress));
    EXPECT_EQ(pair.server.GetGuidFromSystemAddress(pair.clientAddress),
              pair.client.GetGuidFromSystemAddress(kUnassignedSystemAddress));
    EXPECT_NE(pair.client.GetGuidFromSystemAddress(kUnassignedSystemAddress),
              pair.server.GetGuidFromSystemAddress(kUnassignedSystemAddress));
    EXPECT_EQ(pair.client.GetExternalID(), pair.clientAddress);
    // Connecting again to a connected system does not start.
    EXPECT_FALSE(pair.client.Connect("127.0.0.1", pair.serverAddress.port, "", 1, 10));
}

TEST(NetkitPeerConnect, RefusalsAndSilenceArriveAsTheirMessages)
{
    // A maxConnections of 0 gives a server that runs but has no room. With serverRuns false the
    // port is known but nobody is behind it.
    struct Case
    {
        const char* name;
        std::string serverPassword;
        std::string clientPassword;
        unsigned maxConnections;
        bool serverRuns;
        uint8_t expected;
    };
    const Case cases[] = {
        {"wrong password", "secret", "guess", 4, true, kMessageInvalidPassword},
        {"right password", "secret", "secret", 4, true, kMessageConnectionRequestAccepted},
        {"no free slot", "", "", 0, true, kMessageNoFreeIncomingConnections},
        {"nobody listens", "", "", 4, false, kMessageConnectionAttemptFailed},
    };
    for (const Case& c : cases)
    {
        LoopbackNetwork network;
        Peer server(network.Opener());
        Peer client(network.Opener());
        // Started in every case, even where nobody is to listen, because the port number comes
        // from the running server.
        ASSERT_TRUE(server.Startup(c.maxConnections, 0));
        const uint16_t port = server.GetInternalID().port;
        // Set before the client connects, since the password is judged when the request arrives.
        server.SetIncomingPassword(c.serverPassword);
        if (!c.serverRuns)
            server.Shutdown(0);
        ASSERT_TRUE(client.Startup(1, 0));
        ASSERT_TRUE(client.Connect("localhost", port, c.clientPassword, 3, 10));
        std::vector<Received> packets;
        ASSERT_TRUE(DrainUntil(client, packets, [&] { return !packets.empty(); })) << c.name;
        // One packet made of the identifier alone: repeated connection attempts must not bring
        // repeated answers to the host.
        ASSERT_EQ(packets.size(), 1u) << c.name;
        EXPECT_EQ(packets[0].data, std::vector<uint8_t>{c.expected}) << c.name;
        EXPECT_EQ(packets[0].from.port, port) << c.name;
    }
}

TEST(NetkitPeerDelivery, ReliableOrderedSurvivesLossAndReordering)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.Connect());
    // Losses begin only once the pair is connected, so the handshake is not part of what is
    // measured.
    pair.network.SetDropEvery(3);
    pair.network.SetReorder(true);
    constexpr uint32_t kCount = 300;
    for (uint32_t i = 0; i < kCount; ++i)
    {
        const std::vector<uint8_t> message = Numbered(i);
        ASSERT_TRUE(pair.client.Send(message.data(), message.size(), Priority::kHigh,
                                     Reliability::kReliableOrdered, 0, pair.serverAddress, false));
    }
    std::vector<Received> arrived;
    // Only the number of messages is awaited here. The comparison with 0 to 299 below then finds a
    // gap, a swap or a duplicate alike.
    ASSERT_TRUE(DrainUntil(pair.server, arrived, [&] { return HostNumbers(arrived).size() >= kCount; }));
    std::vector<uint32_t> expected(kCount);
    for (uint32_t i = 0; i < kCount; ++i)
        expected[i] = i;
    EXPECT_EQ(HostNumbers(arrived), expected);
}

TEST(NetkitPeerDelivery, ReliableArrivesOnceAndSequencedNeverGoesBack)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.Connect());
    pair.network.SetDropEvery(4);
    pair.network.SetReorder(true);
    constexpr uint32_t kCount = 200;
    for (uint32_t i = 0; i < kCount; ++i)
    {
        const std::vector<uint8_t> message = Numbered(i);
        pair.client.Send(message.data(), message.size(), Priority::kHigh, Reliability::kReliable, 0,
                         pair.serverAddress, false);
    }
    std::vector<Received> reliable;
    ASSERT_TRUE(DrainUntil(pair.server, reliable, [&] { return HostNumbers(reliable).size() >= kCount; }));
    std::vector<uint32_t> numbers = HostNumbers(reliable);
    // Reliable messages without ordering may arrive in any order, so they are sorted first; equal
    // numbers then stand side by side, where unique can find them.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::unique(numbers.begin(), numbers.end()), numbers.end());
    EXPECT_EQ(numbers.size(), kCount);

    // Sequenced: a mark sent reliably after them tells when they are done.
    for (uint32_t i = 0; i < kCount; ++i)
    {
        // These run from 1000 to 1199, so they cannot be confused with the 0 to 199 of the
        // reliable run before.
        const std::vector<uint8_t> message = Numbered(1000 + i);
        pair.client.Send(message.data(), message.size(), Priority::kHigh, Reliability::kUnreliableSequenced,
                         0, pair.serverAddress, false);
    }
    // 5000 lies above the sequenced range, so the filter below can leave the mark out.
    const std::vector<uint8_t> mark = Numbered(5000);
    pair.client.Send(mark.data(), mark.size(), Priority::kHigh, Reliability::kReliableOrdered, 0,
                     pair.serverAddress, false);
    std::vector<Received> sequenced;
    ASSERT_TRUE(DrainUntil(pair.server, sequenced,
                           [&]
                           {
                               const std::vector<uint32_t> seen = HostNumbers(sequenced);
                               return std::find(seen.begin(), seen.end(), 5000u) != seen.end();
                           }));
    std::vector<uint32_t> order;
    for (uint32_t n : HostNumbers(sequenced))
        if (n >= 1000 && n < 5000)
            order.push_back(n);
    // An empty list would pass both order checks below, so at least one message must have arrived.
    EXPECT_FALSE(order.empty());
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // is_sorted accepts equal neighbours, so a duplicate needs a check of its own; together the
    // two demand strictly rising numbers.
    EXPECT_EQ(std::adjacent_find(order.begin(), order.end()), order.end());
    EXPECT_LT(order.size(), size_t(kCount)); // some were lost or overtaken
}

TEST(NetkitPeerDelivery, BroadcastSkipsTheTargetAndOversizedSendsAreRefused)
{
    LoopbackNetwork network;
    Peer server(network.Opener());
    Peer a(network.Opener());
    Peer b(network.Opener());
    ASSERT_TRUE(server.Startup(4, 0));
    ASSERT_TRUE(a.Startup(1, 0));
    ASSERT_TRUE(b.Startup(1, 0));
    const uint16_t port = server.GetInternalID().port;
    std::vector<Received> aPackets, bPackets, serverPackets;
    ASSERT_TRUE(a.Connect("127.0.0.1", port, "", 5, 20));
    ASSERT_TRUE(b.Connect("127.0.0.1", port, "", 5, 20));
    ASSERT_TRUE(DrainUntil(a, aPackets, [&] { return Holds(aPackets, kMessageConnectionRequestAccepted); }));
    ASSERT_TRUE(DrainUntil(b, bPackets, [&] { return Holds(bPackets, kMessageConnectionRequestAccepted); }));
    // The clients' packets do not tell how far the server is. A broadcast goes to the systems it
    // counts as connected, so its own list has to show both first.
    ASSERT_TRUE(DrainUntil(server, serverPackets, [&] { return server.GetConnections().size() == 2; }));

    const std::vector<uint8_t> message = Numbered(7);
    // With the last argument true the address names the system to leave out, so 7 goes to b alone.
    EXPECT_TRUE(server.Send(message.data(), message.size(), Priority::kHigh, Reliability::kReliableOrdered, 0,
                            a.GetInternalID(), true));
    const std::vector<uint8_t> mark = Numbered(8);
    // The unassigned address matches no connected system, so nobody is left out and 8 goes to
    // both.
    EXPECT_TRUE(server.Send(mark.data(), mark.size(), Priority::kHigh, Reliability::kReliableOrdered, 0,
                            kUnassignedSystemAddress, true));
    ASSERT_TRUE(DrainUntil(a, aPackets, [&] { return !HostNumbers(aPackets).empty(); }));
    ASSERT_TRUE(DrainUntil(b, bPackets, [&] { return HostNumbers(bPackets).size() == 2; }));
    // Both messages are reliable and ordered on the same channel, so a 7 sent to a would have come
    // before the 8. Finding 8 alone shows that it was not merely late.
    EXPECT_EQ(HostNumbers(aPackets), std::vector<uint32_t>{8});
    EXPECT_EQ(HostNumbers(bPackets), (std::vector<uint32_t>{7, 8}));

    // A payload that fills the whole datagram limit leaves no room for the header in front of it.
    const std::vector<uint8_t> huge(kMaxDatagramBytes, 1);
    EXPECT_FALSE(server.Send(huge.data(), huge.size(), Priority::kHigh, Reliability::kReliable, 0,
                             a.GetInternalID(), false));
    // With length 0 there is not even an identifier byte for the receiver to read.
    EXPECT_FALSE(
        server.Send(message.data(), 0, Priority::kHigh, Reliability::kReliable, 0, a.GetInternalID(), false));
}

TEST(NetkitPeerRPC, ACallRunsItsHandlerWithBitsSenderAndTimestamp)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.Connect());
    std::vector<uint8_t> gotBits;
    uint32_t gotBitCount = 0;
    SystemAddress gotSender;
    uint64_t gotTimestamp = 0;
    std::string gotName;
    // The handler runs when the test hands the packet to HandleRPCPacket further down, so the
    // captured locals can be read right after that call.
    pair.server.RegisterRPC("__RPCTest",
                            [&](const RPCParameters& p)
                            {
                                gotBitCount = p.numberOfBitsOfData;
                                // Rounds the bit count up to whole bytes: 7 bits give (7 + 7) / 8
                                // = 1, and 9 bits would give 2.
                                gotBits.assign(p.input, p.input + (p.numberOfBitsOfData + 7) / 8);
                                gotSender = p.sender;
                                gotTimestamp = p.remoteTimestamp;
                                gotName = p.functionName;
                            });

    BitStream parameters;
    // 0x5A in 7 bits is 1011010. Packed from the high bit and filled up with one zero it becomes
    // 10110100, the 0xB4 expected below.
    parameters.WriteBits(0x5A, 7);
    const uint64_t sentAt = Peer::GetTimeMs();
    ASSERT_TRUE(pair.client.RPC("__RPCTest", &parameters, Priority::kHigh, Reliability::kReliableOrdered, 0,
                                pair.serverAddress, false, &sentAt));
    // Sending succeeds although no such function is registered: only the receiver can tell, and it
    // does so when the packet is handled. Without a time to send, the packet starts with the
    // call's identifier.
    ASSERT_TRUE(pair.client.RPC("Missing", nullptr, Priority::kHigh, Reliability::kReliableOrdered, 0,
                                pair.serverAddress, false, nullptr));
    std::vector<Received> arrived;
    ASSERT_TRUE(DrainUntil(pair.server, arrived, [&] { return arrived.size() >= 2; }));

    // Timestamped: the identifier is byte 9.
    ASSERT_GT(arrived[0].data.size(), 9u);
    EXPECT_EQ(arrived[0].data[0], kMessageTimestamp);
    // The timestamp marker takes byte 0 and the 64-bit stamp bytes 1 to 8.
    EXPECT_EQ(arrived[0].data[9], kMessageRemoteProcedureCall);
    // Null means that the call was carried out; otherwise the text returned says why it was not.
    EXPECT_EQ(pair.server.HandleRPCPacket(arrived[0].data.data(), arrived[0].data.size(), arrived[0].from),
              nullptr);
    EXPECT_EQ(gotName, "__RPCTest");
    EXPECT_EQ(gotBitCount, 7u);
    EXPECT_EQ(gotBits, std::vector<uint8_t>{0xB4});
    EXPECT_EQ(gotSender, pair.clientAddress);
    // One process, one clock: the translated stamp is the sending time give
    // or take the offset measured at connection.
    EXPECT_NEAR(double(gotTimestamp), double(sentAt), 1000.0);

    EXPECT_EQ(arrived[1].data[0], kMessageRemoteProcedureCall);
    const char* error =
        pair.server.HandleRPCPacket(arrived[1].data.data(), arrived[1].data.size(), arrived[1].from);
    // Must stop the test on null, since building a std::string from a null pointer is undefined.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(std::string(error), "RPC Missing is not registered");
}

TEST(NetkitPeerRPC, MalformedCallsAreRefusedWithoutRunningAnything)
{
    // The peer is never started: HandleRPCPacket works from the bytes it is given.
    Peer peer(LoopbackNetwork().Opener());
    int runs = 0;
    peer.RegisterRPC("f", [&](const RPCParameters&) { ++runs; });
    BitStream named;
    named.WriteBits(kMessageRemoteProcedureCall, 8);
    EncodeString("f", named);
    // Copies the identifier and the name written so far, so each variant differs only in what
    // follows them.
    BitStream claimsTooMuch = named;
    // Claims 4294967295 bits where eight follow. Rounding that up to bytes in 32 bits would wrap,
    // 4294967295 + 7 giving 6 and 6 / 8 giving 0, so the count has to be held against the bits
    // that are left.
    claimsTooMuch.WriteBits(0xFFFFFFFFu, 32);
    claimsTooMuch.WriteBits(0xAB, 8);
    BitStream noCount = named;
    // In turn: nothing at all, a timestamp cut short, an identifier that is no call, a bit count
    // that is too large, and no bit count.
    const std::vector<std::vector<uint8_t>> packets = {
        {},
        {kMessageTimestamp, 1, 2},
        {kMessagePong, 0},
        {claimsTooMuch.GetData(), claimsTooMuch.GetData() + claimsTooMuch.GetNumberOfBytesUsed()},
        {noCount.GetData(), noCount.GetData() + noCount.GetNumberOfBytesUsed()},
    };
    for (const std::vector<uint8_t>& packet : packets)
        EXPECT_NE(peer.HandleRPCPacket(packet.data(), packet.size(), kUnassignedSystemAddress), nullptr);
    // The name "f" is registered and two of the packets carry it, so a refusal that came after the
    // call would show here.
    EXPECT_EQ(runs, 0);
}

TEST(NetkitPeerDisconnect, NotifiedClosesLossAndShutdownReachTheOtherSide)
{
    {
        ConnectedPair pair;
        ASSERT_TRUE(pair.Connect());
        pair.client.CloseConnection(pair.serverAddress, true);
        // The closing side drops the connection at once, without waiting for the server to answer.
        EXPECT_FALSE(pair.client.IsConnected(pair.serverAddress));
        ASSERT_TRUE(DrainUntil(pair.server, pair.serverPackets,
                               [&] { return Holds(pair.serverPackets, kMessageDisconnectionNotification); }));
        // Checked only after the notification was taken, as the server learns of the closing from
        // that message.
        EXPECT_FALSE(pair.server.IsConnected(pair.clientAddress));
    }
    {
        ConnectedPair pair;
        ASSERT_TRUE(pair.Connect());
        pair.server.Shutdown(100);
        // The server is inactive as soon as Shutdown returns, so its notification has to be on the
        // way by then.
        EXPECT_FALSE(pair.server.IsActive());
        ASSERT_TRUE(DrainUntil(pair.client, pair.clientPackets,
                               [&] { return Holds(pair.clientPackets, kMessageDisconnectionNotification); }));
    }
    {
        ConnectedPair pair;
        ASSERT_TRUE(pair.Connect());
        pair.client.SetTimeoutTime(0.3);
        pair.client.SetOccasionalPing(true);
        // Every datagram is dropped from here on, in both directions, so it must come after
        // Connect.
        pair.network.SetDropEvery(1); // the network goes silent
        // No notification can get through, so the client has to conclude this by itself. That is
        // why the message is the one for a lost connection and not the one for a disconnection.
        ASSERT_TRUE(DrainUntil(pair.client, pair.clientPackets,
                               [&] { return Holds(pair.clientPackets, kMessageConnectionLost); }));
        EXPECT_FALSE(pair.client.IsConnected(pair.serverAddress));
    }
}

TEST(NetkitPeerPing, AnUnconnectedHostAnswersWithAPong)
{
    LoopbackNetwork network;
    Peer host(network.Opener());
    Peer asker(network.Opener());
    // Neither side has a connection slot, which shows that a ping needs none.
    ASSERT_TRUE(host.Startup(0, 0));
    ASSERT_TRUE(asker.Startup(0, 0));
    ASSERT_TRUE(asker.Ping("127.0.0.1", host.GetInternalID().port));
    std::vector<Received> packets;
    ASSERT_TRUE(DrainUntil(asker, packets, [&] { return !packets.empty(); }));
    ASSERT_EQ(packets[0].data.size(), 5u);
    EXPECT_EQ(packets[0].data[0], kMessagePong);
    // A host name that cannot be resolved is reported by the return value, not by a later message.
    EXPECT_FALSE(asker.Ping("no such host.invalid", 1));
}

TEST(NetkitPeerHostile, CraftedDatagramsDeliverNothingAndKeepTheConnection)
{
    LoopbackNetwork network;
    Peer server(network.Opener());
    ASSERT_TRUE(server.Startup(4, 0));
    const SystemAddress serverAddress = server.GetInternalID();
    // A raw socket that connects by hand, then sends what no peer would.
    std::unique_ptr<IDatagramSocket> forger = network.Open(0);
    BitStream request;
    // The three numbers take 8 + 64 + 64 = 136 bits, so the password text starts on a byte
    // boundary, at byte 17.
    request.WriteBits(1, 8);       // connection request
    request.WriteBits(0x1234, 64); // its identity
    request.WriteBits(0, 64);      // its clock
    EncodeString("", request);     // no password
    forger->SendTo(serverAddress, request.GetData(), request.GetNumberOfBytesUsed());
    std::vector<Received> arrived;
    // The forger has to count as connected first. Otherwise the datagrams below could be dropped
    // for their unknown sender, and their contents would not be tested.
    ASSERT_TRUE(DrainUntil(server, arrived, [&] { return Holds(arrived, kMessageNewIncomingConnection); }));
    // Emptied so that the final count of one covers only what is sent from here on.
    arrived.clear();

    // In those that start with 4, the next byte is the reliability and bytes 2 to 5 are the
    // message number. Reliability 3 adds an order index in bytes 6 to 9, and the payload follows.
    const std::vector<std::vector<uint8_t>> datagrams = {
        {},
        {4},
        {4, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, kMessageFirstHostMessage}, // far outside the window
        {4, 3, 0, 0, 0, 5, 0xFF, 0xFF, 0xFF, 0xFF, kMessageFirstHostMessage}, // an order index far ahead
        {4, 9, 0, 0, 0, 0, kMessageFirstHostMessage},                         // unknown reliability
        {4, 2, 0, 0, 0, 0},                                                   // no payload
        {1, 0, 0},                                                            // a cut request
        {2, 1, 2, 3},                                                         // an accept nobody asked for
        {3, kMessageConnectionLost},                                          // a refusal nobody asked for
        {5, 0, 0, 0, 9},                                                      // an ack of nothing
        {7, 0x80},                                                            // a cut pong
        {200, 1, 2, 3},
    };
    for (const std::vector<uint8_t>& datagram : datagrams)
        forger->SendTo(serverAddress, datagram.data(), datagram.size());
    // Then a sound reliable message: the only thing the server hands on.
    const std::vector<uint8_t> sound = {4, 2, 0, 0, 0, 0, kMessageFirstHostMessage, 0, 0, 0, 1};
    // This reuses message number 0, which two of the refused datagrams carried as well. Had either
    // of them marked 0 as received, this message would be taken for a duplicate and never arrive.
    forger->SendTo(serverAddress, sound.data(), sound.size());
    ASSERT_TRUE(DrainUntil(server, arrived, [&] { return !HostNumbers(arrived).empty(); }));
    EXPECT_EQ(HostNumbers(arrived), std::vector<uint32_t>{1});
    // HostNumbers passes over packets of other kinds, so the full count is needed to show that
    // nothing else was delivered.
    EXPECT_EQ(arrived.size(), 1u);
    EXPECT_TRUE(server.IsConnected(forger->GetBoundAddress()));
}

TEST(NetkitUdpSocket, PeersConnectOverTheMachinesLoopback)
{
    // Only the function that opens sockets differs from the other tests; the peers are used in the
    // same way.
    Peer server(&UdpSocket::Open);
    Peer client(&UdpSocket::Open);
    ASSERT_TRUE(server.Startup(2, 0));
    ASSERT_TRUE(client.Startup(1, 0));
    // Port 0 was asked for, so the system chose one. A zero here would mean that the chosen port
    // had not been read back, and the client would have nothing to connect to.
    ASSERT_NE(server.GetInternalID().port, 0);
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetInternalID().port, "", 12, 50));
    std::vector<Received> packets;
    ASSERT_TRUE(
        DrainUntil(client, packets, [&] { return Holds(packets, kMessageConnectionRequestAccepted); }));
    const std::vector<uint8_t> message = Numbered(42);
    ASSERT_TRUE(client.Send(message.data(), message.size(), Priority::kHigh, Reliability::kReliableOrdered, 0,
                            server.GetInternalID(), false));
    std::vector<Received> arrived;
    ASSERT_TRUE(DrainUntil(server, arrived, [&] { return !HostNumbers(arrived).empty(); }));
    EXPECT_EQ(HostNumbers(arrived), std::vector<uint32_t>{42});
}
