// The network manager's view ids: looking views up, giving a view its id,
// scene ids and their repair, and the allocated ids of the batches the
// server hands out.

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkView.h"

#include <algorithm>

namespace
{
const char* const kRequestViewIDBatch = "__RPCRequestViewIDBatch";
const char* const kReceiveViewIDBatch = "__RPCReceiveViewIDBatch";

bool ReadInt32(netkit::BitStream& stream, int32_t& value)
{
    uint64_t bits = 0;
    if (!stream.ReadBits(bits, 32))
        return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(bits));
    return true;
}

NetworkView* FindIn(const std::vector<NetworkView*>& views, const NetworkViewID& viewID)
{
    const auto found = std::find_if(views.begin(), views.end(),
                                    [&](NetworkView* view) { return view->GetViewID() == viewID; });
    return found != views.end() ? *found : nullptr;
}
} // namespace

NetworkView* NetworkManager::LookUpNetworkView(const NetworkViewID& viewID) const
{
    if (NetworkView* view = FindIn(m_Views.GetSynchronised(), viewID))
        return view;
    return FindIn(m_Views.GetUnsynchronised(), viewID);
}

NetworkView* NetworkManager::FindNetworkView(const NetworkViewID& viewID) const
{
    if (NetworkView* view = LookUpNetworkView(viewID))
        return view;
    ReportLogMessage(
        ("View ID " + ViewIDToString(viewID) + " not found during lookup. Strange behaviour may occur")
            .c_str(),
        0, "", 0, kLogModeError);
    return nullptr;
}

void NetworkManager::SetViewID(NetworkView& view, const NetworkViewID& viewID)
{
    LogFull(&view, "Assigning a view ID: old view ID '%s', new view ID '%s'\n",
            ViewIDToString(view.GetViewID()).c_str(), ViewIDToString(viewID).c_str());
    if (m_ViewIDAllocator.IsMine(viewID))
        view.SetOwnerAddress(m_Peer->GetInternalID());
    else if (IsServer())
        view.SetOwnerAddress(GetPlayerAddress(m_ViewIDAllocator.GetOwner(viewID)));
    else
        view.SetOwnerAddress(netkit::SystemAddress{0, 0});
    view.ResizeScope(m_Players.GetIndexCount());
    view.StoreViewID(viewID);
    view.AttachToManager(*this);
}

NetworkViewID NetworkManager::NextSceneViewID() const
{
    uint32_t largest = 0;
    for (const NetworkView* view : m_Views.GetAll())
    {
        if (view->GetViewID().IsScene())
            largest = std::max(largest, view->GetViewID().id);
    }
    return NetworkViewID::Scene(0, largest + 1);
}

bool NetworkManager::ValidateSceneViewID(NetworkView& view)
{
    const NetworkViewID& viewID = view.GetViewID();
    const auto isOther = [&](const NetworkView* other)
    { return other != &view && other->GetViewID() == viewID; };
    const bool clash =
        std::any_of(m_Views.GetSynchronised().begin(), m_Views.GetSynchronised().end(), isOther) ||
        std::any_of(m_Views.GetUnsynchronised().begin(), m_Views.GetUnsynchronised().end(), isOther);
    if (viewID.IsScene() && viewID.id != 0 && !clash)
        return true;
    ReportLogMessage(("Fixing invalid scene view ID " + ViewIDToString(viewID)).c_str(), 0, "", 0,
                     kLogModeLog);
    view.StoreViewID(NextSceneViewID());
    return false;
}

void NetworkManager::CheckSceneViewID(NetworkView& view)
{
    // Scene ids are numbered while a scene is edited; a playing world keeps
    // what its scene was saved with.
    if (IsWorldPlaying())
        return;
    if (view.GetViewID().IsUnassigned())
    {
        if (m_DebugLevel > 0)
            ReportLogMessage("Allocating scene view ID to new object", 0, "", 0, kLogModeLog);
        view.StoreViewID(NextSceneViewID());
        return;
    }
    ValidateSceneViewID(view);
}

std::optional<NetworkViewID> NetworkManager::AllocateViewID()
{
    if (IsServer())
    {
        // The server takes batches of its own, so the owner lookup finds it.
        if (m_ServerIDsLeft == 0)
        {
            m_ServerNextID =
                int64_t(m_ViewIDAllocator.AssignBatch(m_LocalPlayerID)) * m_ViewIDAllocator.GetBatchSize();
            m_ServerIDsLeft = m_ViewIDAllocator.GetBatchSize();
            // Never the unassigned id.
            if (m_ServerNextID == 0)
            {
                ++m_ServerNextID;
                --m_ServerIDsLeft;
            }
        }
        if (m_ServerNextID > 536870911)
            return std::nullopt;
        --m_ServerIDsLeft;
        return NetworkViewID::Allocated(static_cast<uint32_t>(m_ServerNextID++));
    }
    const std::optional<NetworkViewID> viewID = m_ViewIDAllocator.AllocateViewID();
    if (IsClient() && m_ViewIDAllocator.ShouldRequestBatch())
    {
        if (m_Peer->RPC(kRequestViewIDBatch, nullptr, netkit::Priority::kHigh,
                        netkit::Reliability::kReliableOrdered, 0, m_ServerAddress, false, nullptr))
            m_ViewIDAllocator.CountRequestedBatch();
        else
            LogError(this, "Failed to request a view id batch from the server");
    }
    if (!viewID)
        LogError(this, "No view id is left to allocate; the server has not sent the next batch yet");
    return viewID;
}

void NetworkManager::ReceiveViewIDBatchRequest(const netkit::RPCParameters& call)
{
    const int32_t playerID = FindPlayerIDByAddress(call.sender);
    if (playerID == -1)
    {
        LogError(this, "Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    if (!m_ViewIDAllocator.CanAssignBatch(playerID))
    {
        LogError(this, "Player %d asked for another view id batch but holds %d; refused", playerID,
                 m_ViewIDAllocator.GetBatchCount(playerID));
        return;
    }
    const int32_t batch = m_ViewIDAllocator.AssignBatch(playerID);
    netkit::BitStream reply;
    reply.WriteBits(static_cast<uint32_t>(batch), 32);
    if (RPCToAddress(call.sender, kReceiveViewIDBatch, &reply, nullptr))
        LogFull(this, "Sent batch %d of size %d to %d\n", batch, m_ViewIDAllocator.GetBatchSize(), playerID);
    else
        LogError(this, "Failed to send RPC batch to client!");
}

void NetworkManager::ReceiveViewIDBatch(const netkit::RPCParameters& call)
{
    netkit::BitStream in(call.input, (call.numberOfBitsOfData + 7) / 8);
    int32_t batch = 0;
    if (call.numberOfBitsOfData < 32 || !ReadInt32(in, batch) || !(call.sender == m_ServerAddress))
    {
        LogError(this, "Failed receiving RPC batch index");
        return;
    }
    m_ViewIDAllocator.AddReceivedBatch(batch);
    m_ViewIDAllocator.CountReceivedRequest();
}

void NetworkManager::RegisterInternalRPCs()
{
    m_Peer->RegisterRPC("__RPCNetworkInstantiate",
                        [this](const netkit::RPCParameters& call) { ReceiveInstantiate(call); });
    m_Peer->RegisterRPC(kReceiveViewIDBatch,
                        [this](const netkit::RPCParameters& call) { ReceiveViewIDBatch(call); });
    m_Peer->RegisterRPC(kRequestViewIDBatch,
                        [this](const netkit::RPCParameters& call) { ReceiveViewIDBatchRequest(call); });
    m_Peer->RegisterRPC("__RPCNetworkDestroy",
                        [this](const netkit::RPCParameters& call) { ReceiveDestroy(call); });
}

int32_t NetworkManager::TakePlayerIndex()
{
    const int32_t index = m_Players.TakePlayerIndex();
    for (NetworkView* view : m_Views.GetAll())
        view->ResetPlayerIndex(index);
    return index;
}
