/*
 * Tests the netkit plugins at two levels: tables are written to a BitStream and read back in
 * memory, and plugin requests travel between the two peers of a ConnectedPair. In the connected
 * tests a plugin is attached to the client peer and the server side waits for messages by their
 * id. The server then either parses what arrived or answers with a message built by hand, so that
 * the plugin's effect on the client's packets can be seen. Small builders supply the cells and the
 * sample table that both table tests share. DatabaseClient refuses requests until it is attached,
 * so attaching comes first.
 */
#include "PeerFixture.h"

#include "platform/netkit/DatabaseClient.h"
#include "platform/netkit/DatabaseTable.h"
#include "platform/netkit/NatPunchthroughClient.h"
#include "platform/netkit/NatTypeProbe.h"

#include <gtest/gtest.h>

namespace
{
using namespace netkittest;

// The cell does not record which kind of value it holds. The column, or the update entry that
// carries the cell, names the type and has to match the builder used.
netkit::DatabaseCell Numeric(double v)
{
    netkit::DatabaseCell cell;
    cell.present = true;
    cell.numeric = v;
    return cell;
}

netkit::DatabaseCell Text(std::string v)
{
    netkit::DatabaseCell cell;
    cell.present = true;
    cell.text = std::move(v);
    return cell;
}

// An empty vector still gives a present cell, which is not the same as a default-made cell with no
// value.
netkit::DatabaseCell Binary(std::vector<uint8_t> v)
{
    netkit::DatabaseCell cell;
    cell.present = true;
    cell.binary = std::move(v);
    return cell;
}

netkit::DatabaseTable SampleTable()
{
    netkit::DatabaseTable table;
    table.columns = {{"Players", netkit::CellType::kNumeric},
                     {"Name", netkit::CellType::kString},
                     {"Address", netkit::CellType::kBinary}};
    // Cells stand in column order. Row 9 sets an absent Name beside a present Address of zero
    // length, so a reader that mixes up "absent" and "empty" is caught.
    table.rows = {{7, {Numeric(3.5), Text("game"), Binary({1, 2, 3})}},
                  {9, {Numeric(-1), netkit::DatabaseCell{}, Binary({})}}};
    return table;
}

TEST(DatabaseTable, RoundTripsEveryCellTypeAndAbsentCells)
{
    netkit::BitStream stream;
    netkit::SerializeTable(SampleTable(), stream);
    netkit::BitStream in(stream.GetData(), stream.GetNumberOfBytesUsed());
    netkit::DatabaseTable read;
    ASSERT_TRUE(netkit::DeserializeTable(in, read));
    // The sizes are asserted, not just expected, because the lines below index into these vectors
    // and must not run if an entry is missing.
    ASSERT_EQ(read.columns.size(), 3u);
    EXPECT_EQ(read.columns[1].name, "Name");
    EXPECT_EQ(read.columns[2].type, netkit::CellType::kBinary);
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0].rowId, 7u);
    // Exact comparison is sound here because 3.5 has an exact binary floating-point form.
    EXPECT_EQ(read.rows[0].cells[0].numeric, 3.5);
    EXPECT_EQ(read.rows[0].cells[1].text, "game");
    EXPECT_EQ(read.rows[0].cells[2].binary, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(read.rows[1].cells[1].present);
    EXPECT_TRUE(read.rows[1].cells[2].present);
    EXPECT_TRUE(read.rows[1].cells[2].binary.empty());
}

TEST(DatabaseTable, EveryCutAndEveryInflatedCountIsRefused)
{
    netkit::BitStream stream;
    netkit::SerializeTable(SampleTable(), stream);
    const std::vector<uint8_t> whole(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    // Each pass offers a longer prefix, starting with no bytes at all, and prints the length if a
    // truncated table is accepted.
    for (size_t cut = 0; cut + 1 < whole.size(); ++cut)
    {
        netkit::BitStream in(whole.data(), cut);
        netkit::DatabaseTable read;
        EXPECT_FALSE(netkit::DeserializeTable(in, read)) << cut;
    }
    struct Inflated
    {
        const char* name;
        size_t offset;
        std::vector<uint8_t> bytes;
    };
    // Column count at byte 0; the row count follows the three columns
    // (name count, name, type each); the first binary size sits after row
    // 7's id, presence bits and values.
    const size_t rowCountAt = 2 + (2 + 7 + 1) + (2 + 4 + 1) + (2 + 7 + 1);
    // Each case overwrites bytes in place, so the length stays right and just the patched field is
    // wrong. Here rowCountAt is 2 + 10 + 7 + 10 = 29, and the type byte of "Players" is at 2 + 2 +
    // 7 = 11. The patches claim 65535 columns, 2^31 rows and a column type of 3.
    const Inflated cases[] = {
        {"columns", 0, {0xFF, 0xFF}},
        {"rows", rowCountAt, {0x80, 0x00, 0x00, 0x00}},
        {"unknown type", 2 + 2 + 7, {0x03}},
    };
    for (const Inflated& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one corruption from hiding the effect of the next.
        std::vector<uint8_t> bytes = whole;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + c.offset);
        netkit::BitStream in(bytes.data(), bytes.size());
        netkit::DatabaseTable read;
        EXPECT_FALSE(netkit::DeserializeTable(in, read));
    }
    // A binary cell claiming 2^31 bytes is refused before anything is made.
    netkit::BitStream claim;
    // The stream holds the 32-bit size and no payload, so the claim can be checked against the
    // bytes that are left.
    claim.WriteBits(0x80000000u, 32);
    netkit::BitStream claimIn(claim.GetData(), claim.GetNumberOfBytesUsed());
    netkit::DatabaseCell cell;
    EXPECT_FALSE(netkit::ReadCellValue(cell, netkit::CellType::kBinary, claimIn));
    // A refused read must leave the offset where it began: the four size bytes do not count as
    // consumed.
    EXPECT_EQ(claimIn.GetReadOffset(), 0u);
}

TEST(DatabaseClient, RequestsArriveAsTheServerReadsThem)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.Connect());
    netkit::DatabaseClient client;
    EXPECT_FALSE(client.QueryTable({2, 0, 0}, "type", "", pair.serverAddress, false)); // not attached
    pair.client.AttachPlugin(client);
    // The row id is passed by pointer. Because the pointer is not null, the server should see
    // hasRowId set together with the value 12.
    const uint32_t row = 12;
    ASSERT_TRUE(client.UpdateRow({2, 0, 0}, "type", "pw", 1, &row,
                                 {{"Name", netkit::CellType::kString, Text("host")},
                                  {"Port", netkit::CellType::kNumeric, Numeric(25000)}},
                                 pair.serverAddress, false));
    ASSERT_TRUE(client.QueryTable({2, 0, 0}, "type", "", pair.serverAddress, false));
    ASSERT_TRUE(client.RemoveRow("type", "", row, pair.serverAddress, false));
    // The removal is the last request issued, so the wait ends on it. Packets gathered on the way
    // stay in serverPackets for the loop below.
    ASSERT_TRUE(DrainUntil(pair.server, pair.serverPackets,
                           [&] { return Holds(pair.serverPackets, netkit::kMessageDatabaseRowRemoval); }));

    // Packets are told apart by their first byte, so the checks do not depend on arrival order,
    // and other messages are passed over.
    for (const Received& packet : pair.serverPackets)
    {
        netkit::BitStream in(packet.data.data(), packet.data.size());
        // The first byte is the message id, already used for the choice below. The Read functions
        // expect the stream to stand just after it.
        in.IgnoreBits(8);
        if (packet.data[0] == netkit::kMessageDatabaseRowUpdate)
        {
            netkit::RowUpdateRequest update;
            ASSERT_TRUE(netkit::ReadRowUpdate(in, update));
            EXPECT_EQ(update.requestPrefix, (std::vector<uint8_t>{2, 0, 0}));
            EXPECT_EQ(update.password, "pw");
            EXPECT_EQ(update.updateMode, 1);
            EXPECT_TRUE(update.hasRowId);
            EXPECT_EQ(update.rowId, 12u);
            ASSERT_EQ(update.cells.size(), 2u);
            EXPECT_EQ(update.cells[0].value.text, "host");
            EXPECT_EQ(update.cells[1].value.numeric, 25000);
        }
        else if (packet.data[0] == netkit::kMessageDatabaseTableQuery)
        {
            netkit::TableQueryRequest query;
            ASSERT_TRUE(netkit::ReadTableQuery(in, query));
            EXPECT_EQ(query.table, "type");
        }
        else if (packet.data[0] == netkit::kMessageDatabaseRowRemoval)
        {
            netkit::RowRemovalRequest removal;
            ASSERT_TRUE(netkit::ReadRowRemoval(in, removal));
            EXPECT_EQ(removal.rowId, 12u);
        }
    }
    // Detaching must also clear the plugin's link to its peer, which the next line checks.
    pair.client.DetachPlugin(client);
    EXPECT_EQ(client.GetPeer(), nullptr);
}

TEST(NatPlugins, TypeRequestAndPunchthroughOutcomesReachTheHost)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.Connect());
    netkit::NatTypeProbe detection;
    pair.client.AttachPlugin(detection);
    ASSERT_TRUE(detection.RequestNatType(pair.serverAddress));
    ASSERT_TRUE(DrainUntil(pair.server, pair.serverPackets,
                           [&] { return Holds(pair.serverPackets, netkit::kMessageNatTypeRequest); }));

    // The server plays the facilitator: it tells the client where the target
    // is (here: itself) and that the client asked.
    netkit::NatPunchthroughClient punch;
    pair.client.AttachPlugin(punch);
    // The guid 42 belongs to no peer in this test. It is a marker that can be followed through the
    // answer to the final report.
    ASSERT_TRUE(punch.PunchTo(netkit::PeerGuid{42}, pair.serverAddress));
    ASSERT_TRUE(DrainUntil(pair.server, pair.serverPackets,
                           [&] { return Holds(pair.serverPackets, netkit::kMessageNatOpenRequest); }));
    netkit::BitStream openAt;
    // The layout is id, target guid, IPv4 address, port and a flag byte: 8 + 64 + 32 + 16 + 8 =
    // 128 bits, or 16 bytes. Field order and widths must match what the plugin reads.
    openAt.WriteBits(netkit::kMessageNatOpenAt, 8);
    openAt.WriteBits(42, 64);
    openAt.WriteBits(pair.serverAddress.binaryAddress, 32);
    openAt.WriteBits(pair.serverAddress.port, 16);
    openAt.WriteBits(1, 8);
    ASSERT_TRUE(pair.server.Send(openAt, netkit::Priority::kHigh, netkit::Reliability::kReliableOrdered, 0,
                                 pair.clientAddress, false));
    // Dropping earlier packets means that the checks below see just what follows the facilitator's
    // message.
    pair.clientPackets.clear();
    ASSERT_TRUE(DrainUntil(pair.client, pair.clientPackets,
                           [&]
                           { return Holds(pair.clientPackets, netkit::kMessageNatPunchthroughSucceeded); }));
    EXPECT_FALSE(Holds(pair.clientPackets, netkit::kMessageNatOpenAt)); // the plugin used it up
    for (const Received& packet : pair.clientPackets)
    {
        if (packet.data[0] != netkit::kMessageNatPunchthroughSucceeded)
            continue;
        EXPECT_EQ(packet.from, pair.serverAddress);
        // The report carries the guid from the message, 42, and not the server's own, while its
        // address is that of the target.
        EXPECT_EQ(packet.guid.value, 42u);
        ASSERT_GE(packet.data.size(), 2u);
        // The byte after the id repeats the 1 that was sent as the flag.
        EXPECT_EQ(packet.data[1], 1);
    }
}
TEST(NatPlugins, APluginThatIsGoneIsNoLongerAsked)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.Connect());
    {
        // The plugin is destroyed at the end of this block while still attached, with no
        // DetachPlugin call. Its destruction alone has to take it off the peer's list, or the peer
        // would call into a dead object when the next message comes.
        netkit::NatPunchthroughClient punch;
        pair.client.AttachPlugin(punch);
    }
    // With nobody left to use it up, the message reaches the host.
    netkit::BitStream openAt;
    openAt.WriteBits(netkit::kMessageNatOpenAt, 8);
    openAt.WriteBits(42, 64);
    openAt.WriteBits(pair.serverAddress.binaryAddress, 32);
    openAt.WriteBits(pair.serverAddress.port, 16);
    openAt.WriteBits(1, 8);
    ASSERT_TRUE(pair.server.Send(openAt, netkit::Priority::kHigh, netkit::Reliability::kReliableOrdered, 0,
                                 pair.clientAddress, false));
    ASSERT_TRUE(DrainUntil(pair.client, pair.clientPackets,
                           [&] { return Holds(pair.clientPackets, netkit::kMessageNatOpenAt); }));
    // The same message produced a success report in the test above, so its absence here shows that
    // no plugin handled it.
    EXPECT_FALSE(Holds(pair.clientPackets, netkit::kMessageNatPunchthroughSucceeded));
}
} // namespace
