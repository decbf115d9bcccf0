#pragma once

// A remote call the server keeps for players who join later, with the
// whole payload as it arrived (view id, mode and parameters).

#include "Runtime/Networking/NetworkViewID.h"
#include "platform/netkit/BitStream.h"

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
