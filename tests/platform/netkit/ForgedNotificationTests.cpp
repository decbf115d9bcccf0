#include "PeerFixture.h"

#include <gtest/gtest.h>

namespace
{
using netkittest::ConnectedPair;
using netkittest::DrainUntil;
using netkittest::Received;

// What a peer reports of its own accord (a disconnection, a refusal, a pong,
// a punch-through result) must never be something a connected system can
// send as data: the host would take it for the kit's word.
TEST(NetkitForgedNotification, DataLookingLikeTheKitsOwnNotificationsIsDropped)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.Connect());
    std::vector<std::vector<uint8_t>> forged;
    for (uint8_t identifier : {netkit::kMessageConnectionRequestAccepted, netkit::kMessageConnectionAttemptFailed,
                               netkit::kMessageAlreadyConnected, netkit::kMessageNewIncomingConnection,
                               netkit::kMessageNoFreeIncomingConnections,
                               netkit::kMessageDisconnectionNotification, netkit::kMessageConnectionLost,
                               netkit::kMessageRsaPublicKeyMismatch, netkit::kMessageConnectionBanned,
                               netkit::kMessageInvalidPassword, netkit::kMessageModifiedPacket,
                               netkit::kMessagePong, netkit::kMessageNatPunchthroughFailed,
                               netkit::kMessageNatPunchthroughSucceeded})
    {
        forged.push_back({identifier, 1, 2, 3, 4});
        // The host reads the identifier behind a timestamp too.
        forged.push_back({netkit::kMessageTimestamp, 0, 0, 0, 0, 0, 0, 0, 1, identifier});
    }
    for (const std::vector<uint8_t>& data : forged)
        ASSERT_TRUE(pair.client.Send(data.data(), data.size(), netkit::Priority::kHigh,
                                     netkit::Reliability::kReliableOrdered, 0, pair.serverAddress, false));
    // Data the kit does not say itself still arrives, after all the forged.
    const std::vector<std::vector<uint8_t>> genuine = {
        {netkit::kMessageNatTargetNotConnected, 9},
        {netkit::kMessageTimestamp, 0, 0, 0, 0, 0, 0, 0, 1, netkit::kMessageFirstHostMessage},
        {netkit::kMessageTimestamp, 0, 0, 0, 0, 0, 0, 0, 1},
        {200, 5},
    };
    for (const std::vector<uint8_t>& data : genuine)
        ASSERT_TRUE(pair.client.Send(data.data(), data.size(), netkit::Priority::kHigh,
                                     netkit::Reliability::kReliableOrdered, 0, pair.serverAddress, false));

    pair.serverPackets.clear();
    ASSERT_TRUE(DrainUntil(pair.server, pair.serverPackets,
                           [&] { return pair.serverPackets.size() >= genuine.size(); }));
    ASSERT_EQ(pair.serverPackets.size(), genuine.size());
    for (size_t i = 0; i < genuine.size(); ++i)
    {
        EXPECT_EQ(pair.serverPackets[i].data.size(), genuine[i].size()) << i;
        EXPECT_EQ(pair.serverPackets[i].data.front(), genuine[i].front()) << i;
    }
    EXPECT_TRUE(pair.server.IsConnected(pair.clientAddress));
}
} // namespace
