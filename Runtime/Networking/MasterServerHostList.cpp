/*
 * Turns a master server's table into HostData entries. ReadHostList deserialises the table, has
 * IsUsable vet each row and copies cells from fixed positions, with Holds and Number checking
 * presence and column type so that an absent optional cell leaves a default. A bad row is logged
 * and skipped without losing the others; false is returned only when the table itself cannot be
 * read.
 */
#include "Runtime/Networking/MasterServerHostList.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"
#include "platform/netkit/DatabaseTable.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr size_t kAddressSlotBytes = 16;

// Positions within a row, which have to match the order of the table's columns; cells 0 to 3 are
// not read here. kHostCellCount comes out as 13, the fewest cells a row may have.
enum HostCell : size_t
{
    kNatCell = 4,
    kGameNameCell,
    kConnectedPlayersCell,
    kPlayerLimitCell,
    kPasswordProtectedCell,
    kIPAddressCell,
    kPortCell,
    kCommentCell,
    kGuidCell,
    kHostCellCount,
};

// A numeric cell as a 32-bit integer; values no integer holds become 0 or
// the nearest limit rather than undefined conversions.
int32_t ToInt32(double value)
{
    // Tested first because NaN fails both comparisons below and would reach the cast.
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    // 3e9 becomes 2147483647; values in range lose their fraction, so 2.9 becomes 2.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

bool Holds(const netkit::DatabaseTable& table, const netkit::DatabaseRow& row, size_t cell,
           netkit::CellType type)
{
    // The cell is indexed without a length check, so the row must already be known to be long
    // enough.
    return row.cells[cell].present && table.columns[cell].type == type;
}

int32_t Number(const netkit::DatabaseTable& table, const netkit::DatabaseRow& row, size_t cell)
{
    return Holds(table, row, cell, netkit::CellType::kNumeric) ? ToInt32(row.cells[cell].numeric) : 0;
}

bool IsUsable(const netkit::DatabaseTable& table, const netkit::DatabaseRow& row)
{
    // The length test must stay first, as it guards the indexing in the rest of the chain. Name,
    // addresses, port and guid are required; the NAT flag, player counts, password flag and
    // comment may be missing.
    return row.cells.size() >= kHostCellCount &&
           Holds(table, row, kGameNameCell, netkit::CellType::kString) &&
           Holds(table, row, kIPAddressCell, netkit::CellType::kBinary) &&
           !row.cells[kIPAddressCell].binary.empty() && Number(table, row, kPortCell) != 0 &&
           Holds(table, row, kGuidCell, netkit::CellType::kString);
}
} // namespace

std::vector<std::string> ReadAddressSlots(const std::vector<uint8_t>& cell)
{
    std::vector<std::string> addresses;
    // A 40-byte cell is no multiple of 16 and yields no addresses; ReadHostList still lists that
    // host, with ipAddresses empty.
    if (cell.size() % kAddressSlotBytes != 0)
    {
        ReportLogMessage(
            FormatString("Malformed data inside IP information packet. Size was %zu", cell.size()).c_str(), 0,
            "", 0, kLogModeError);
        return addresses;
    }
    for (size_t at = 0; at < cell.size(); at += kAddressSlotBytes)
    {
        const char* slot = reinterpret_cast<const char*>(cell.data() + at);
        const size_t length = strnlen(slot, kAddressSlotBytes);
        if (length == 0)
            break;
        addresses.emplace_back(slot, length);
    }
    return addresses;
}

bool ReadHostList(netkit::BitStream& stream, const std::string& gameType, std::vector<HostData>& hosts)
{
    // Cleared before parsing, so a failed read leaves an empty list and not the previous hosts.
    hosts.clear();
    netkit::DatabaseTable table;
    if (!netkit::DeserializeTable(stream, table))
        return false;
    for (const netkit::DatabaseRow& row : table.rows)
    {
        if (!IsUsable(table, row))
        {
            ReportLogMessage("Received malformed data in the host list from the master server\n", 0, "", 0,
                             kLogModeError);
            continue;
        }
        HostData host;
        host.useNat = Number(table, row, kNatCell);
        // The type comes from the caller, so each host in the list carries the same one.
        host.gameType = gameType;
        host.gameName = row.cells[kGameNameCell].text;
        host.connectedPlayers = Number(table, row, kConnectedPlayersCell);
        host.playerLimit = Number(table, row, kPlayerLimitCell);
        host.passwordProtected = Number(table, row, kPasswordProtectedCell) != 0;
        host.ipAddresses = ReadAddressSlots(row.cells[kIPAddressCell].binary);
        host.port = Number(table, row, kPortCell);
        if (Holds(table, row, kCommentCell, netkit::CellType::kString))
            host.comment = row.cells[kCommentCell].text;
        host.guid = row.cells[kGuidCell].text;
        hosts.push_back(std::move(host));
    }
    return true;
}
