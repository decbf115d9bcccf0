#include "Runtime/Networking/NetworkPlayerList.h"

#include <algorithm>

PlayerRecord* NetworkPlayerList::FindByAddress(const netkit::SystemAddress& address)
{
    const auto found = std::find_if(m_Players.begin(), m_Players.end(),
                                    [&](const PlayerRecord& p) { return p.address == address; });
    return found != m_Players.end() ? &*found : nullptr;
}

const PlayerRecord* NetworkPlayerList::FindByAddress(const netkit::SystemAddress& address) const
{
    return const_cast<NetworkPlayerList*>(this)->FindByAddress(address);
}

const PlayerRecord* NetworkPlayerList::FindByID(int32_t playerID) const
{
    const auto found = std::find_if(m_Players.begin(), m_Players.end(),
                                    [&](const PlayerRecord& p) { return p.playerID == playerID; });
    return found != m_Players.end() ? &*found : nullptr;
}

void NetworkPlayerList::Erase(const netkit::SystemAddress& address)
{
    const auto found = std::find_if(m_Players.begin(), m_Players.end(),
                                    [&](const PlayerRecord& p) { return p.address == address; });
    if (found != m_Players.end())
        m_Players.erase(found);
}

int32_t NetworkPlayerList::TakePlayerIndex()
{
    const auto free = std::find(m_UsedIndices.begin(), m_UsedIndices.end(), false);
    if (free != m_UsedIndices.end())
    {
        *free = true;
        return static_cast<int32_t>(free - m_UsedIndices.begin());
    }
    m_UsedIndices.push_back(true);
    return static_cast<int32_t>(m_UsedIndices.size() - 1);
}

void NetworkPlayerList::ReleasePlayerIndex(int32_t index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_UsedIndices.size())
        m_UsedIndices[static_cast<size_t>(index)] = false;
}
