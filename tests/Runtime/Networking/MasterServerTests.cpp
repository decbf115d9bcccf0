/*
 * Registers servers, queries host lists and follows redirects over loopback sockets, with an
 * in-process MasterServerPeer standing at the other end. SetUp wires a NetworkManager and a
 * MasterServerInterface into the manager table, points the interface at the directory's port and
 * ties its clock to systemTime, so tests pass seconds by adding to a number. A test then pumps the
 * peers until a notification or log line shows up, and inspects what the directory received or
 * what the interface now holds. Notifications and log lines pile up between steps, so they are
 * taken or cleared before waiting for a text that may have appeared earlier.
 */
#include "NetworkNotificationFixture.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Networking/MasterServerHostList.h"
#include "Runtime/Networking/MasterServerInterface.h"

#include <arpa/inet.h>

namespace
{
using netkitpeers::MasterServerPeer;

class MasterServer : public NetworkNotificationFixture
{
protected:
    void SetUp() override
    {
        NetworkNotificationFixture::SetUp();
        network = MakeManager();
        SetManagerInTable(kNetworkManager, network);
        master = &Produce<MasterServerInterface>();
        // The lambda reads systemTime at each call, so a test that adds to it moves the
        // interface's time without setting the clock again.
        master->SetSystemClock([this] { return systemTime; });
        // One fixed interface makes the address list in a registration independent of the machine
        // the test runs on.
        master->SetInterfaceReader(
            [](std::vector<InterfaceEntry>& out)
            {
                InterfaceEntry eth;
                eth.name = "eth0";
                eth.hasAddress = eth.up = true;
                eth.family = AF_INET;
                // The first octet sits in the highest byte: 0x0A, 0, 0, 5 is 10.0.0.5.
                eth.ipv4 = 0x0A000005u;
                out = {eth};
                return true;
            });
        SetManagerInTable(kMasterServerInterface, master);
        // The directory has to be started before its port can be handed to the interface below.
        ASSERT_TRUE(directory.Start());
        master->SetMasterServerHost("127.0.0.1", directory.GetPort());
    }

    // A server registered as "game" of type "type", holding identifier 1.
    void Register()
    {
        // The server must be running first, or RegisterHost ends with event 2. Its start-up
        // notifications are then discarded so that they don't mix with those of the registration.
        ASSERT_TRUE(network->InitializeServer(4, 0));
        TakeNotifications();
        master->RegisterHost("type", "game", "comment");
        // The answer arrives through the network manager's own peer, which is why master is not in
        // the list of things to update.
        ASSERT_TRUE(UpdateUntil({network}, {&directory}, [&] { return Notified("OnMasterServerEvent 3"); }));
        ASSERT_EQ(master->GetHostIdentifier(), 1u);
        TakeNotifications();
        CollectLog();
    }

    // 0x7F000001 is 127.0.0.1. The port is read at the time of the call, so this is useful once
    // InitializeServer has opened the socket; before that the port is 0.
    netkit::SystemAddress ServerAddress() const { return {0x7F000001u, network->GetLocalPort()}; }

    NetworkManager* network = nullptr;
    MasterServerInterface* master = nullptr;
    MasterServerPeer directory;
};

// The server is not running in any of the three cases, so the first two also show that the empty
// texts are checked before the running state. The clock stands still between them, yet each call
// gives its event: a failed attempt doesn't start the two-second wait.
TEST_F(MasterServer, RegistrationThatCannotStartSendsOnlyItsEvent)
{
    struct Case
    {
        const char* type;
        const char* name;
        const char* notification;
        const char* error;
    };
    const Case cases[] = {
        {"", "game", "OnMasterServerEvent 0", "Empty game type given during host registration, aborting"},
        {"type", "", "OnMasterServerEvent 1", "Empty game name given during host registration, aborting"},
        {"type", "game", "OnMasterServerEvent 2",
         "It's not possible to register a host until it is running."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.notification);
        master->RegisterHost(c.type, c.name, "");
        // Comparing with a one-element list also catches extra notifications, and taking them
        // leaves the next case an empty start.
        EXPECT_EQ(TakeNotifications(), std::vector<std::string>{c.notification});
        EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{c.error});
    }
    EXPECT_FALSE(master->IsRegistered());
    EXPECT_FALSE(network->GetPeer().IsActive()) << "no socket was opened";
}

TEST_F(MasterServer, ARegistrationWithinTwoSecondsOfTheLastDoesNothing)
{
    Register();
    // Nobody has joined and InitializeServer was given 4 connections; the line shows 1 and 5.
    EXPECT_TRUE(Logged("Sent host registration to master server, registering a non-NAT assisted game as\n "
                       "\"game\", 1, 5, not password protected, \"comment\""));
    ASSERT_EQ(directory.updates.size(), 1u);
    const netkit::RowUpdateRequest& update = directory.updates[0];
    EXPECT_EQ(update.requestPrefix, (std::vector<uint8_t>{2, 0, 0}));
    EXPECT_EQ(update.table, "type");
    // A first registration has no identifier yet. Once the directory has given one, later updates
    // carry it as their row id.
    EXPECT_FALSE(update.hasRowId);
    ASSERT_EQ(update.cells.size(), 8u);
    EXPECT_EQ(update.cells[5].columnName, "IP address");
    // Addresses travel as text in slots of 16 bytes, so the single interface from SetUp gives 16.
    EXPECT_EQ(update.cells[5].value.binary.size(), 16u);
    EXPECT_EQ(update.cells[6].value.numeric, network->GetLocalPort());
    logged.clear();

    // One second after the registration, the call below falls inside the interval and must return
    // without logging or sending.
    systemTime += 1.0;
    master->RegisterHost("type", "game", "comment");
    CollectLog();
    EXPECT_FALSE(LoggedPrefix("Sent host registration"));
    // Past the interval the next one goes out; had the early one been sent,
    // it would have arrived before it.
    systemTime += 1.0;
    // The two steps add up to exactly 2.0 seconds, which is already enough.
    master->RegisterHost("type", "game", "comment");
    ASSERT_TRUE(UpdateUntil({network}, {&directory}, [&] { return directory.updates.size() >= 2; }));
    EXPECT_EQ(directory.updates.size(), 2u);
}

TEST_F(MasterServer, HostUpdatesGoOutOnlyWhenTheRowChangedAndNeverCarryThePassword)
{
    Register();
    logged.clear();
    // Time alone must not cause an update: eleven seconds and five frames go by with the row
    // unchanged.
    systemTime += 11.0;
    for (int frame = 0; frame < 5; ++frame)
        network->NetworkUpdate(), master->NetworkUpdate();
    CollectLog();
    EXPECT_FALSE(LoggedPrefix("Sent host update"));

    // Setting a password flips one cell of the row, and that is enough for the next master update
    // to send it.
    network->GetPeer().SetIncomingPassword("secret");
    master->NetworkUpdate();
    CollectLog();
    EXPECT_TRUE(Logged("Sent host update to master server with identifier 1"));
    // The log line above is written when the update is sent; the directory still has to be pumped
    // to receive it.
    ASSERT_TRUE(UpdateUntil({network}, {&directory}, [&] { return directory.updates.size() == 2; }));
    const netkit::RowUpdateRequest& update = directory.updates[1];
    // The row id names the row made by Register, so the directory can tell a change from a new
    // host.
    EXPECT_TRUE(update.hasRowId);
    EXPECT_EQ(update.rowId, 1u);
    // The row tells that a password is needed by a 1 in this cell; the loop below checks that the
    // text itself stays out of the log too.
    EXPECT_EQ(update.cells[4].value.numeric, 1) << "password protected";
    for (const std::string& line : logged)
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(MasterServer, AHostListKeepsUsableRowsAndTakesNoAddressFromATwentyByteCell)
{
    netkit::DatabaseTable table = MasterServerPeer::EmptyHostTable();
    // Builds a row of 13 cells that start out absent. Cells 0 to 3 stay absent, and so does cell
    // 12 when guid is null, which is how a row without a guid is made. The addresses are in cell 9
    // here, not in cell 5 as in the rows a host sends.
    const auto row = [](uint32_t id, std::vector<uint8_t> ip, const char* guid)
    {
        std::vector<netkit::DatabaseCell> cells(13);
        const auto number = [&](size_t i, double v) { cells[i].present = true, cells[i].numeric = v; };
        const auto text = [&](size_t i, const char* v) { cells[i].present = true, cells[i].text = v; };
        number(4, 1);
        text(5, "game");
        number(6, 2);
        number(7, 8);
        number(8, 0);
        cells[9].present = true;
        cells[9].binary = std::move(ip);
        number(10, 25000);
        text(11, "hello");
        if (guid != nullptr)
            text(12, guid);
        return netkit::DatabaseRow{id, cells};
    };
    std::vector<uint8_t> twoAddresses(32, 0);
    std::memcpy(twoAddresses.data(), "10.0.0.5", 8);
    std::memcpy(twoAddresses.data() + 16, "192.168.1.20", 12);
    // Row 1 is complete. Row 2 has 20 address bytes, not a multiple of 16, and is kept without
    // addresses. Row 3 lacks its guid and is dropped, so two hosts remain.
    table.rows = {row(1, twoAddresses, "77"), row(2, std::vector<uint8_t>(20, '1'), "78"),
                  row(3, twoAddresses, nullptr)};
    directory.tables["type"] = table;

    master->QueryHostList("type");
    ASSERT_TRUE(
        UpdateUntil({network, master}, {&directory}, [&] { return Notified("OnMasterServerEvent 4"); }));
    const std::vector<HostData>& hosts = master->GetHostList();
    ASSERT_EQ(hosts.size(), 2u);
    EXPECT_EQ(hosts[0].gameType, "type");
    EXPECT_EQ(hosts[0].gameName, "game");
    EXPECT_EQ(hosts[0].useNat, 1);
    EXPECT_EQ(hosts[0].connectedPlayers, 2);
    EXPECT_EQ(hosts[0].playerLimit, 8);
    EXPECT_EQ(hosts[0].port, 25000);
    EXPECT_EQ(hosts[0].comment, "hello");
    EXPECT_EQ(hosts[0].guid, "77");
    EXPECT_EQ(hosts[0].ipAddresses, (std::vector<std::string>{"10.0.0.5", "192.168.1.20"}));
    // This is row 2: the bad cell costs it its addresses but not its place in the list.
    EXPECT_TRUE(hosts[1].ipAddresses.empty());
    CollectLog();
    EXPECT_TRUE(Logged("Malformed data inside IP information packet. Size was 20"));
    EXPECT_TRUE(Logged("Received malformed data in the host list from the master server\n"));
    ASSERT_EQ(directory.queries.size(), 1u);
    EXPECT_EQ(directory.queries[0].requestPrefix, (std::vector<uint8_t>{2, 0, 0}));
}

TEST_F(MasterServer, TextMessagesLogExactlyTheirBytesAndInflatedCountsAreDropped)
{
    Register();
    logged.clear();
    // The count is written apart from the bytes, so a message can announce more or less than it
    // holds.
    const auto text = [](int32_t count, const std::string& bytes)
    {
        netkit::BitStream message;
        message.WriteBits(MasterServerInterface::kMasterTextMessage, 8);
        message.WriteBits(static_cast<uint32_t>(count), 32);
        message.WriteBytes(bytes.data(), bytes.size());
        return message;
    };
    // Counts of 0 and -4 leave no log line. 0x7FFFFFFF is 2147483647 against three bytes and is
    // reported. A count of 2 before eight bytes logs just "hi".
    ASSERT_TRUE(directory.Send(text(0, ""), ServerAddress()));
    ASSERT_TRUE(directory.Send(text(-4, "abcd"), ServerAddress()));
    ASSERT_TRUE(directory.Send(text(0x7FFFFFFF, "abc"), ServerAddress()));
    ASSERT_TRUE(directory.Send(text(2, "hi there"), ServerAddress()));
    // The last message sent serves as the end mark: once its line is there, the exact comparison
    // below covers the earlier three as well.
    ASSERT_TRUE(UpdateUntilLogged({network}, {&directory}, "Message from master server: hi"));
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "Message from master server claims 2147483647 bytes but holds fewer; dropped",
                          "Message from master server: hi"}));
}

TEST_F(MasterServer, ARedirectMovesUpdatesAndTheFacilitator)
{
    Register();
    logged.clear();
    MasterServerPeer next;
    ASSERT_TRUE(next.Start());
    netkit::BitStream redirect;
    redirect.WriteBits(MasterServerInterface::kMasterRedirectMessage, 8);
    // The order matters: first the new master server, then the new facilitator.
    netkitpeers::WriteComplemented(redirect, next.GetAddress());
    // The test starts no peer on port 50123, because just the stored address is checked.
    netkitpeers::WriteComplemented(redirect, netkit::SystemAddress{0x7F000001u, 50123});
    ASSERT_TRUE(directory.Send(redirect, ServerAddress()));
    ASSERT_TRUE(
        UpdateUntilLogged({network}, {&directory}, "Changing facilitator location to 127.0.0.1:50123"));
    EXPECT_TRUE(Logged("Redirecting master server host updates to " + next.GetAddress().ToString()));
    EXPECT_EQ(master->GetMasterServerAddress(), next.GetAddress());
    EXPECT_EQ(network->GetFacilitatorAddress(), (netkit::SystemAddress{0x7F000001u, 50123}));
    // The registration belonged to the old directory and does not carry over to the new one.
    EXPECT_FALSE(master->IsRegistered());
}

TEST_F(MasterServer, AClientFollowsARedirectWithItsQueryAndItsQueryPeerRestsWhenIdle)
{
    directory.tables["type"] = MasterServerPeer::EmptyHostTable();
    master->QueryHostList("type");
    ASSERT_TRUE(UpdateUntil({master}, {&directory}, [&] { return Notified("OnMasterServerEvent 4"); }));
    // The wait after the redirect looks for the same event, so a leftover one would end it at
    // once.
    TakeNotifications();

    MasterServerPeer next;
    ASSERT_TRUE(next.Start());
    // The table has to be in place before the redirect goes out, because the client repeats its
    // query there without another QueryHostList call.
    next.tables["type"] = MasterServerPeer::EmptyHostTable();
    netkit::BitStream redirect;
    redirect.WriteBits(MasterServerInterface::kMasterRedirectMessage, 8);
    netkitpeers::WriteComplemented(redirect, next.GetAddress());
    netkitpeers::WriteComplemented(redirect, netkit::SystemAddress{0x7F000001u, 50123});
    // Queries run over a peer of their own, so the redirect must go to that peer's port and not to
    // the network manager's. Just the port is taken from its internal address; the host is
    // loopback, as the directory sees it.
    const netkit::SystemAddress queryPeer{0x7F000001u, master->GetQueryPeer().GetInternalID().port};
    ASSERT_TRUE(directory.Send(redirect, queryPeer));
    ASSERT_TRUE(
        UpdateUntil({master}, {&directory, &next}, [&] { return Notified("OnMasterServerEvent 4"); }));
    ASSERT_EQ(next.queries.size(), 1u);
    EXPECT_EQ(next.queries[0].table, "type");
    CollectLog();
    EXPECT_TRUE(Logged("Redirecting master server host list queries to " + next.GetAddress().ToString()));

    // Twenty seconds after the last query the peer is still up; past them
    // it shuts down.
    systemTime += 20.0;
    master->NetworkUpdate();
    EXPECT_TRUE(master->GetQueryPeer().IsActive());
    systemTime += 1.0;
    master->NetworkUpdate();
    EXPECT_FALSE(master->GetQueryPeer().IsActive());
}

TEST(MasterServerHostList, AddressSlotsEndAtTheFirstEmptyOneAndOddSizesGiveNone)
{
    std::vector<uint8_t> slots(48, 0);
    std::memcpy(slots.data(), "1.2.3.4", 7);
    std::memcpy(slots.data() + 32, "5.6.7.8", 7);
    EXPECT_EQ(ReadAddressSlots(slots), std::vector<std::string>{"1.2.3.4"});
    // A slot filled to its end has no terminator of its own.
    std::vector<uint8_t> full(16, '7');
    EXPECT_EQ(ReadAddressSlots(full), std::vector<std::string>{std::string(16, '7')});
    LogCapture log;
    // 17 bytes hold one whole slot and one byte more, yet even the whole slot is not used.
    EXPECT_TRUE(ReadAddressSlots(std::vector<uint8_t>(17, '1')).empty());
    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{"Malformed data inside IP information packet. Size was 17"});
}
} // namespace
