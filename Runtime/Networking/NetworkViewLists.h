#pragma once

// The network manager's views: every awake view, and of the registered ones
// those whose state travels and those whose state does not. Each keeps the
// order views joined in, which is the order they are looked up and sent.

#include <vector>

class NetworkView;

class NetworkViewLists
{
public:
    void LinkIntoAll(NetworkView& view);
    void LinkIntoUpdate(NetworkView& view, bool synchronised);
    void UnlinkFromUpdate(NetworkView& view);
    void UnlinkEverywhere(NetworkView& view);
    // The manager going away: no view keeps a link to it.
    void DetachAll();

    const std::vector<NetworkView*>& GetAll() const { return m_All; }
    const std::vector<NetworkView*>& GetSynchronised() const { return m_Synchronised; }
    const std::vector<NetworkView*>& GetUnsynchronised() const { return m_Unsynchronised; }

private:
    std::vector<NetworkView*> m_All;
    std::vector<NetworkView*> m_Synchronised;
    std::vector<NetworkView*> m_Unsynchronised;
};
