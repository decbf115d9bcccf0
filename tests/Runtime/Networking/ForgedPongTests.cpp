#include "NetworkNotificationFixture.h"

#include "platform/netkit/UdpSocket.h"

namespace
{
using ForgedPong = NetworkNotificationFixture;

// The kit's answer to a ping as it travels between sockets: the datagram
// kind, whether the host asked (its pong becomes a packet), the time the
// ping was sent and the answerer's time.
constexpr uint8_t kPongDatagram = 7;

bool SendPong(netkit::IDatagramSocket& from, const netkit::SystemAddress& to)
{
    netkit::BitStream pong;
    pong.WriteBits(kPongDatagram, 8);
    pong.WriteBit(true);
    pong.WriteBits(netkit::Peer::GetTimeMs(), 64);
    pong.WriteBits(netkit::Peer::GetTimeMs(), 64);
    return from.SendTo(to, pong.GetData(), pong.GetNumberOfBytesUsed());
}

// A host nobody pinged answers the internal NAT connect first: the client
// must not connect to it (and hand it the server's password).
TEST_F(ForgedPong, AnUnaskedPongDoesNotTakeTheInternalConnect)
{
    auto target = netkit::UdpSocket::Open(0);
    auto stranger = netkit::UdpSocket::Open(0);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(stranger, nullptr);
    NetworkManager* client = MakeManager();
    ASSERT_TRUE(client->StartInternalNatConnect({"127.0.0.1"}, target->GetBoundAddress().port, "secret"));
    const netkit::SystemAddress clientAddress{0x7F000001u, client->GetLocalPort()};
    const netkit::SystemAddress strangerAddress{0x7F000001u, stranger->GetBoundAddress().port};

    ASSERT_TRUE(SendPong(*stranger, clientAddress));
    ASSERT_TRUE(UpdateUntilLogged({client}, {}, "Received pong from " + strangerAddress.ToString()));
    EXPECT_TRUE(client->IsInternalNatConnectPending());
    CollectLog();
    EXPECT_TRUE(Logged("Pong from " + strangerAddress.ToString() +
                       ", which was not pinged for the internal NAT connect; ignored"));
    EXPECT_FALSE(LoggedPrefix("Running as client"));

    // The target's own pong is still taken.
    ASSERT_TRUE(SendPong(*target, clientAddress));
    ASSERT_TRUE(UpdateUntil({client}, {}, [&] { return !client->IsInternalNatConnectPending(); }));
    CollectLog();
    EXPECT_TRUE(LoggedPrefix("Running as client"));
}
} // namespace
