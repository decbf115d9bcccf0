#pragma once

// The eight cells a game server registers with the master server, kept
// between updates so an update is sent only when something changed.

#include "platform/netkit/DatabaseTable.h"

#include <cstdint>
#include <string>
#include <vector>

struct HostRowValues
{
    bool nat = false;
    std::string gameName;
    int32_t connectedPlayers = 0;
    int32_t playerLimit = 0;
    bool passwordProtected = false;
    // The interface addresses as consecutive 16-byte zero-padded texts.
    std::vector<uint8_t> ipAddresses;
    int32_t port = 0;
    std::string comment;
};

class MasterServerHostRow
{
public:
    MasterServerHostRow();

    // Rebuilds every cell from the values unless each equals its stored
    // cell; true when the row changed.
    bool Update(const HostRowValues& values);
    const std::vector<netkit::NamedCell>& GetCells() const { return m_Cells; }

private:
    std::vector<netkit::NamedCell> m_Cells;
};
