#pragma once

// The address of a network view: scene ids are numbered per scene and carry
// the level prefix the scene was loaded with; allocated ids come from batches
// the server hands out. The all-zero id means unassigned.

#include "platform/netkit/BitStream.h"

#include <cstdint>
#include <string>

enum class NetworkViewIDType : uint32_t
{
    kAllocated = 0,
    kScene = 1,
};

struct NetworkViewID
{
    uint32_t levelPrefix = 0;
    uint32_t id = 0;
    NetworkViewIDType type = NetworkViewIDType::kAllocated;

    static constexpr NetworkViewID Scene(uint32_t prefix, uint32_t sceneId)
    {
        return {prefix, sceneId, NetworkViewIDType::kScene};
    }
    static constexpr NetworkViewID Allocated(uint32_t allocatedId)
    {
        return {0, allocatedId, NetworkViewIDType::kAllocated};
    }

    bool IsScene() const { return type == NetworkViewIDType::kScene; }
    bool IsUnassigned() const { return *this == NetworkViewID{}; }

    friend constexpr bool operator==(const NetworkViewID&, const NetworkViewID&) = default;
};

// "SceneID: %u Level Prefix: %u" or "AllocatedID: %u".
std::string ViewIDToString(const NetworkViewID& viewID);

// Ids of at most 16383 (scene, with a prefix of at most 32767) or 536870911
// (allocated) fit the compact form.
bool CanEncodeViewID(const NetworkViewID& viewID);
// The compact form: 16 bits for small ids, 32 for the rest. An id too large
// for both forms writes nothing and answers false.
bool EncodeViewID(const NetworkViewID& viewID, netkit::BitStream& stream);
// False, with the unassigned id and nothing consumed, when the stream holds
// too few bits for the form its leading bits announce.
bool DecodeViewID(netkit::BitStream& stream, NetworkViewID& viewID);
