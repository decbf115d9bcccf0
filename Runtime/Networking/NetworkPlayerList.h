#pragma once

// The systems a network manager talks to: on a server every connected
// client, on a client its server alone. Each player holds an index into a
// set of used indices, which views use to keep per-player bits.

#include "platform/netkit/SystemAddress.h"

#include <cstdint>
#include <string>
#include <vector>

struct PlayerRecord
{
    int32_t playerID = -1;
    int32_t playerIndex = 0;
    netkit::SystemAddress address;
    uint32_t receiveEnabledGroups = ~0u;
    uint32_t sendEnabledGroups = ~0u;
    bool disconnected = false;
    bool proxied = false;
    std::string guid;
};

// A group's bit in a 32-bit mask; groups whose low byte is 32 or more are in
// no mask.
inline bool IsGroupInMask(uint32_t mask, int32_t group)
{
    const uint32_t index = static_cast<uint32_t>(group) & 0xFF;
    return index < 32 && (mask & (1u << index)) != 0;
}

class NetworkPlayerList
{
public:
    const std::vector<PlayerRecord>& GetPlayers() const { return m_Players; }
    std::vector<PlayerRecord>& GetPlayers() { return m_Players; }
    bool IsEmpty() const { return m_Players.empty(); }

    PlayerRecord* FindByAddress(const netkit::SystemAddress& address);
    const PlayerRecord* FindByAddress(const netkit::SystemAddress& address) const;
    const PlayerRecord* FindByID(int32_t playerID) const;
    void Append(PlayerRecord record) { m_Players.push_back(std::move(record)); }
    // Erases the record, keeping the others in order.
    void Erase(const netkit::SystemAddress& address);
    void Clear() { m_Players.clear(); }

    // The first free index, now in use; the set grows by one when full.
    int32_t TakePlayerIndex();
    void ReleasePlayerIndex(int32_t index);
    void ReleaseAllIndices() { m_UsedIndices.clear(); }
    size_t GetIndexCount() const { return m_UsedIndices.size(); }

private:
    std::vector<PlayerRecord> m_Players;
    std::vector<bool> m_UsedIndices;
};
