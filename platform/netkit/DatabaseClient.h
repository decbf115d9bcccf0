#pragma once

// The client side of a small remote database of tables: it sends row
// updates, row removals and table queries through the peer it is attached
// to; the server answers a query with a reply packet (a table follows the
// identifier, DatabaseTable.h) or says the table or password was wrong.
//
// Formats after the identifier (strings through the string codec):
//   row update:  request prefix (8-bit count, bytes), table, password, 8-bit
//                update mode, 1 bit has-row-id (then a 32-bit row id), 8-bit
//                cell count, per cell its column name, 8-bit type and value
//   row removal: table, password, 32-bit row id
//   table query: request prefix, table, password, 8-bit column count and
//                names, 8-bit filter count, 32-bit row-id count and ids

#include "platform/netkit/DatabaseTable.h"
#include "platform/netkit/MessageIdentifiers.h"
#include "platform/netkit/PeerPlugin.h"
#include "platform/netkit/SystemAddress.h"

#include <cstdint>
#include <string>
#include <vector>

namespace netkit
{
class DatabaseClient : public PeerPlugin
{
public:
    // Each false when the client is not attached or the peer refused to send.
    bool UpdateRow(const std::vector<uint8_t>& requestPrefix, const std::string& table,
                   const std::string& password, uint8_t updateMode, const uint32_t* rowId,
                   const std::vector<NamedCell>& cells, const SystemAddress& target, bool broadcast);
    bool RemoveRow(const std::string& table, const std::string& password, uint32_t rowId,
                   const SystemAddress& target, bool broadcast);
    // Asks for every column and row of the table.
    bool QueryTable(const std::vector<uint8_t>& requestPrefix, const std::string& table,
                    const std::string& password, const SystemAddress& target, bool broadcast);

private:
    bool SendRequest(const BitStream& request, const SystemAddress& target, bool broadcast);
};

// What a server reads of a request; false on anything malformed.
struct RowUpdateRequest
{
    std::vector<uint8_t> requestPrefix;
    std::string table;
    std::string password;
    uint8_t updateMode = 0;
    bool hasRowId = false;
    uint32_t rowId = 0;
    std::vector<NamedCell> cells;
};
bool ReadRowUpdate(BitStream& stream, RowUpdateRequest& request);

struct TableQueryRequest
{
    std::vector<uint8_t> requestPrefix;
    std::string table;
    std::string password;
};
bool ReadTableQuery(BitStream& stream, TableQueryRequest& request);

struct RowRemovalRequest
{
    std::string table;
    std::string password;
    uint32_t rowId = 0;
};
bool ReadRowRemoval(BitStream& stream, RowRemovalRequest& request);
} // namespace netkit
