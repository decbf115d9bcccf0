#include "NetworkNotificationFixture.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "platform/netkit/UdpSocket.h"

namespace
{
using ForgedHostList = NetworkNotificationFixture;

// While the master server has not answered yet, another host connects to
// the query peer and answers in its place.
TEST_F(ForgedHostList, OnlyTheMasterServerAnswersAQuery)
{
    auto silentMaster = netkit::UdpSocket::Open(0);
    ASSERT_NE(silentMaster, nullptr);
    NetworkManager* network = MakeManager();
    SetManagerInTable(kNetworkManager, network);
    auto* master = &Produce<MasterServerInterface>();
    master->SetSystemClock([this] { return systemTime; });
    SetManagerInTable(kMasterServerInterface, master);
    master->SetMasterServerHost("127.0.0.1", silentMaster->GetBoundAddress().port);
    master->QueryHostList("type");
    TakeNotifications();
    const uint32_t identifier = master->GetHostIdentifier();

    netkit::Peer stranger(&netkit::UdpSocket::Open);
    ASSERT_TRUE(stranger.Startup(1, 0));
    const uint16_t queryPort = master->GetQueryPeer().GetInternalID().port;
    const netkit::SystemAddress query{0x7F000001u, queryPort};
    ASSERT_TRUE(stranger.Connect("127.0.0.1", queryPort, "", 12, 100));
    ASSERT_TRUE(UpdateUntil({network, master}, {}, [&] { return stranger.IsConnected(query); }));
    // A host list, and a host identifier.
    const std::vector<std::vector<uint8_t>> answers = {{netkit::kMessageDatabaseQueryReply},
                                                       {MasterServerInterface::kHostIdentifierMessage, 0, 0, 0, 99}};
    for (const std::vector<uint8_t>& answer : answers)
        ASSERT_TRUE(stranger.Send(answer.data(), answer.size(), netkit::Priority::kHigh,
                                  netkit::Reliability::kReliableOrdered, 0, query, false));
    const std::string from = "from 127.0.0.1:" + std::to_string(stranger.GetInternalID().port) +
                             ", which is not the master server; ignored";
    ASSERT_TRUE(UpdateUntilLogged({network, master}, {},
                                  "Message " + std::to_string(MasterServerInterface::kHostIdentifierMessage) +
                                      " " + from));
    EXPECT_TRUE(Logged("Message 78 " + from));
    EXPECT_EQ(master->GetHostIdentifier(), identifier);
    EXPECT_EQ(TakeNotifications(), std::vector<std::string>{});
    stranger.Shutdown(0);
}
} // namespace
