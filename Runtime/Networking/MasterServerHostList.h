#pragma once

// The host list a master server answers a query with: a database table whose
// rows start with four cells of the database's own, then the eight cells a
// host registered (NAT, game name, connected players, player limit, password
// protected, IP address, port, comment) and the GUID text the master server
// adds.

#include "Runtime/Networking/HostData.h"
#include "platform/netkit/BitStream.h"

#include <string>
#include <vector>

// Reads the table that follows the reply's identifier into hosts (emptied
// first); rows that lack a name, an address, a port or a GUID are logged and
// skipped. False when no table could be read.
bool ReadHostList(netkit::BitStream& stream, const std::string& gameType, std::vector<HostData>& hosts);

// The addresses of an IP cell: 16-byte zero-padded texts, up to the first
// empty one. A size that is not a multiple of 16 is logged and gives none.
std::vector<std::string> ReadAddressSlots(const std::vector<uint8_t>& cell);
