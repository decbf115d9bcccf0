#pragma once

// The networking values as script code holds them: plain records that cross
// to and from scripts by address, field for field. The script classes keep
// the same layouts (their headers assert the sizes).

#include "Runtime/Networking/NetworkViewID.h"

#include <cstdint>

struct ScriptNetworkPlayer
{
    // -1: no player; -2: the server as a connected client sees it.
    int32_t index = -1;
};

struct ScriptNetworkViewID
{
    int32_t levelPrefix = 0;
    int32_t id = 0;
    // 1: a scene id; any other value an allocated one.
    int32_t type = 0;
};

struct ScriptNetworkMessageInfo
{
    // The sender's clock in seconds.
    double timestamp = 0.0;
    ScriptNetworkPlayer sender;
    ScriptNetworkViewID viewID;
};

static_assert(sizeof(ScriptNetworkPlayer) == 4);
static_assert(sizeof(ScriptNetworkViewID) == 12);
static_assert(sizeof(ScriptNetworkMessageInfo) == 24);

inline NetworkViewID ViewIDFromScript(const ScriptNetworkViewID& value)
{
    return {static_cast<uint32_t>(value.levelPrefix), static_cast<uint32_t>(value.id),
            value.type == 1 ? NetworkViewIDType::kScene : NetworkViewIDType::kAllocated};
}

inline ScriptNetworkViewID ViewIDToScript(const NetworkViewID& value)
{
    return {static_cast<int32_t>(value.levelPrefix), static_cast<int32_t>(value.id),
            static_cast<int32_t>(value.type)};
}
