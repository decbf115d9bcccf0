#pragma once

// A remote call the server keeps for players who join later, with the
// whole payload as it arrived (view id, mode and parameters).

#include "Runtime/Networking/NetworkViewID.h"
#include "platform/netkit/BitStream.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct BufferedRPC
{
    std::string name;
    NetworkViewID viewID;
    int32_t playerID = -1;
    int32_t group = 0;
    netkit::BitStream payload;
};

// What clients' calls may take of a server's buffer: per player, and for all
// clients together, since a player who leaves keeps his share and may come
// back as another. The server's own calls are not counted.
struct BufferedRPCLimits
{
    size_t callsPerPlayer = 1024;
    size_t bytesPerPlayer = size_t(1) << 20;
    size_t bytesOfClients = size_t(16) << 20;
};
