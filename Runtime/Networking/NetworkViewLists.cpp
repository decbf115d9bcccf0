#include "Runtime/Networking/NetworkViewLists.h"

#include "Runtime/Networking/NetworkView.h"

#include <algorithm>

namespace
{
void Remove(std::vector<NetworkView*>& list, NetworkView& view)
{
    list.erase(std::remove(list.begin(), list.end(), &view), list.end());
}

void Append(std::vector<NetworkView*>& list, NetworkView& view)
{
    if (std::find(list.begin(), list.end(), &view) == list.end())
        list.push_back(&view);
}
} // namespace

void NetworkViewLists::LinkIntoAll(NetworkView& view)
{
    Append(m_All, view);
}

void NetworkViewLists::LinkIntoUpdate(NetworkView& view, bool synchronised)
{
    UnlinkFromUpdate(view);
    Append(synchronised ? m_Synchronised : m_Unsynchronised, view);
}

void NetworkViewLists::UnlinkFromUpdate(NetworkView& view)
{
    Remove(m_Synchronised, view);
    Remove(m_Unsynchronised, view);
}

void NetworkViewLists::UnlinkEverywhere(NetworkView& view)
{
    UnlinkFromUpdate(view);
    Remove(m_All, view);
}

void NetworkViewLists::DetachAll()
{
    for (NetworkView* view : m_All)
        view->DetachFromManager();
    for (NetworkView* view : m_Synchronised)
        view->DetachFromManager();
    for (NetworkView* view : m_Unsynchronised)
        view->DetachFromManager();
    m_All.clear();
    m_Synchronised.clear();
    m_Unsynchronised.clear();
}
