// The state of network views on the wire: the update's send step, the state
// and initial-state messages each view writes for the players it goes to,
// and their reading on arrival.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkObservedState.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/ProxyMessages.h"
#include "Runtime/Networking/StatePacker.h"

#include "platform/foundation/Clock.h"

namespace
{
constexpr netkit::SystemAddress kNoAddress{0, 0};

const char* OnOff(bool broadcast)
{
    return broadcast ? "on" : "off";
}
} // namespace

// Runs one send step when the interval has passed: a client sends the views it owns to the server,
// a server sends synchronised views to the players other than their owner. With m_Sendrate 20 the
// interval is 1.0 / 20 = 0.05 s, and a call that comes sooner after the last step returns at once.
void NetworkManager::SendViewStates()
{
    const double now = foundation::GetClockTime();
    if (m_Players.IsEmpty() || !(m_Sendrate > 0.0f) || !(now > m_LastStateSendTime + 1.0 / m_Sendrate))
        return;
    // A script writing its state may destroy views, so the walk goes over
    // their ids and skips what is gone.
    std::vector<int32_t> viewIDs;
    viewIDs.reserve(m_Views.GetSynchronised().size());
    for (NetworkView* view : m_Views.GetSynchronised())
        viewIDs.push_back(view->GetInstanceID());
    for (int32_t instanceID : viewIDs)
    {
        // An id whose object is gone, or now names something other than a view, is skipped; the
        // type test must come before the cast.
        Object* object = FindLiveObject(instanceID);
        if (object == nullptr || !object->IsDerivedFrom(ClassID::NetworkView))
            continue;
        auto* view = static_cast<NetworkView*>(object);
        if (!IsGroupInMask(m_SendingEnabledGroups, view->GetGroup()))
            continue;
        if (IsClient())
        {
            if (view->GetOwnerAddress() == m_Peer->GetInternalID())
                SendState(*view, m_ServerAddress, false);
        }
        else if (IsServer())
            SendStateToAll(*view);
    }
    // now was read before the walk, so the interval runs from the start of this step and time
    // spent in scripts does not lengthen it.
    m_LastStateSendTime = now;
}

// The owner's address is passed as the one to leave out: in a broadcast SendState picks the
// players whose address differs from it, so the owner does not get its own state back.
void NetworkManager::SendStateToAll(NetworkView& view)
{
    SendState(view, view.GetOwnerAddress(), true);
}

// Splits the receiving players by whether they have had the initial state, then writes at most two
// messages: an update for those who have and an initial state for those who have not. With
// broadcast false, address names the receiver; with true, the one excluded.
void NetworkManager::SendState(NetworkView& view, const netkit::SystemAddress& address, bool broadcast)
{
    const RunningScope running(*this);
    // The lists below point into this local copy, so a change to the manager's own player list
    // while scripts run leaves those pointers valid.
    const std::vector<PlayerRecord> players = m_Players.GetPlayers();
    std::vector<const PlayerRecord*> updates;
    std::vector<const PlayerRecord*> initials;
    for (const PlayerRecord& player : players)
    {
        const bool matches = broadcast ? !(player.address == address) : player.address == address;
        // A client skips the address and group tests, so its records are filtered by scope alone.
        if (!IsClient() && (!matches || !IsSendingEnabled(player.address, view.GetGroup())))
            continue;
        if (!view.IsInScope(player.playerIndex))
            continue;
        if (view.HasSentInitialState(player.playerIndex))
            updates.push_back(&player);
        else
        {
            initials.push_back(&player);
            view.SetInitialStateSent(player.playerIndex, true);
        }
    }
    const bool reliable = view.GetStateSynchronization() == NetworkView::kReliableDeltaCompressed;
    const int32_t instanceID = view.GetInstanceID();
    // Updates go first because both messages share the view's last sent state. If a delta view's
    // initial state were written first, it would replace that baseline, and the update would hold
    // differences from a state the older players have not received.
    if (!updates.empty())
    {
        if (SendStateMessage(view, updates, kStateUpdateMessage,
                             reliable ? netkit::Reliability::kReliableOrdered
                                      : netkit::Reliability::kUnreliableSequenced))
            LogFull(&view, "Sending generic state update, broadcast %s, view ID '%s'\n", OnOff(broadcast),
                    ViewIDToString(view.GetViewID()).c_str());
    }
    // The view's script may have destroyed it while writing the update.
    if (!initials.empty() && FindLiveObject(instanceID) == &view &&
        SendStateMessage(view, initials, kInitialStateMessage, netkit::Reliability::kReliableOrdered))
    {
        LogFull(&view, "Sending generic initial state update, broadcast %s, view ID '%s'\n", OnOff(broadcast),
                ViewIDToString(view.GetViewID()).c_str());
    }
}

// Writes one message and sends the same stream to each player in the list. The return value tells
// whether a message was written and offered to the players, not whether each send succeeded: a
// failed one is logged and the loop goes on.
bool NetworkManager::SendStateMessage(NetworkView& view, const std::vector<const PlayerRecord*>& players,
                                      uint8_t identifier, netkit::Reliability reliability)
{
    const bool delta = view.GetStateSynchronization() == NetworkView::kReliableDeltaCompressed;
    const bool initial = identifier == kInitialStateMessage;
    std::vector<uint8_t> recorded;
    netkit::BitStream message;
    // Only a delta update is compared with the last sent state; an initial state gets no previous
    // bytes, since its receiver has none to compare with.
    const std::vector<uint8_t>* previous = delta && !initial ? &view.GetLastSentState() : nullptr;
    const int32_t instanceID = view.GetInstanceID();
    const bool changed = WriteStateMessage(view, message, previous, delta ? &recorded : nullptr, identifier);
    // A script writing its state may destroy the view: nothing is left to send.
    if (FindLiveObject(instanceID) != &view)
        return false;
    // An update with nothing changed is not sent; an initial state always is.
    if (!changed && !initial)
        return false;
    for (const PlayerRecord* player : players)
    {
        if (player->proxied)
            LogFull(&view,
                    initial ? "Sending initial state relay message through proxy, destination is %s"
                            : "Sending state update relay message through proxy, destination is %s",
                    player->address.ToString().c_str());
        if (SendToPlayer(*player, message, reliability))
            continue;
        if (player->proxied)
            LogError(&view, initial ? "Failed to send relayed initial update" : "Failed to send relayed state update");
        else
            LogError(&view, initial ? "Failed to send initial update" : "Failed to send state update");
    }
    // The baseline moves on only after a message was offered to the players. An unchanged update
    // returns earlier and leaves the old one in place.
    if (delta)
        view.GetLastSentState() = std::move(recorded);
    return true;
}

bool NetworkManager::WriteStateMessage(NetworkView& view, netkit::BitStream& stream,
                                       const std::vector<uint8_t>* previous, std::vector<uint8_t>* newState,
                                       uint8_t identifier)
{
    // The stream is emptied first, then the header goes in the order HandleStateMessage reads it:
    // 8 bits of timestamp marker, 64 of milliseconds, 8 of identifier, then the view id. That
    // makes 80 bits before the id, or 88 with the leading marker of a proxied client.
    stream = netkit::BitStream();
    // The proxy passes a client's marked state on to the server.
    if (m_ProxyEnabled && IsClient())
        stream.WriteBits(kProxiedClientMarker, 8);
    stream.WriteBits(netkit::kMessageTimestamp, 8);
    stream.WriteBits(netkit::Peer::GetTimeMs(), 64);
    stream.WriteBits(identifier, 8);
    EncodeViewID(view.GetViewID(), stream);
    StatePacker packer = newState != nullptr
                             ? StatePacker(stream, previous != nullptr ? previous->data() : nullptr,
                                           previous != nullptr ? previous->size() : 0, newState, false)
                             : StatePacker(stream, false);
    // Only the view id is filled in when writing; the timestamp and the sender keep their -1 for
    // none.
    NetworkCallInfo info;
    info.viewID = view.GetViewID();
    const ObservedStateResult result = SerializeObservedState(view.GetObserved(), packer, info);
    if (result != ObservedStateResult::kDone)
        LogError(&view, "The network view '%s' observes no component whose state can be sent",
                 ViewIDToString(view.GetViewID()).c_str());
    return packer.HasChanged();
}

void NetworkManager::ReadStateMessage(NetworkView& view, netkit::BitStream& stream,
                                      const NetworkCallInfo& info, uint8_t identifier)
{
    const bool delta = view.GetStateSynchronization() == NetworkView::kReliableDeltaCompressed;
    if (identifier == kInitialStateMessage)
    {
        // An initial state starts the delta chain again: with the last received state cleared, the
        // packer gets a previous size of 0, matching a sender that wrote without previous bytes.
        // Later delta updates are accepted because the flag is now set.
        view.SetReceivedInitialState(true);
        view.GetLastReceivedState().clear();
    }
    else if (delta && !view.HasReceivedInitialState())
    {
        LogError(&view,
                 "Received state update for view ID %s but no initial state has ever been sent. Ignoring "
                 "message.\n",
                 ViewIDToString(view.GetViewID()).c_str());
        return;
    }
    // The new state is collected apart from the old one, because the packer is given the old bytes
    // to read while it records the new.
    std::vector<uint8_t> recorded;
    const std::vector<uint8_t>& previous = view.GetLastReceivedState();
    StatePacker packer = delta ? StatePacker(stream, previous.data(), previous.size(), &recorded, true)
                               : StatePacker(stream, true);
    const int32_t instanceID = view.GetInstanceID();
    const ObservedStateResult result = SerializeObservedState(view.GetObserved(), packer, info);
    // A script reading its state may destroy the view.
    if (FindLiveObject(instanceID) != &view)
        return;
    switch (result)
    {
    case ObservedStateResult::kUnsupported:
        ReportLogMessage("Network View synchronization error. Received packet but the observed class is not "
                         "supported as a synchronization type",
                         0, "", 0, kLogModeError, view.GetInstanceID());
        break;
    case ObservedStateResult::kMissing:
        ReportLogMessage("Receiving state for an object whose network view exists but the observed object no "
                         "longer exists",
                         0, "", 0, kLogModeError, view.GetInstanceID());
        break;
    case ObservedStateResult::kDone:
        break;
    }
    LogFull(&view, "Received state update for view ID %s\n", ViewIDToString(view.GetViewID()).c_str());
    if (delta)
        view.GetLastReceivedState() = std::move(recorded);
}

// Parses the header, then checks in turn that the view exists, that its group is open for this
// sender and that the sender may set its state, before the rest of the message reaches the
// observed component. A rejected message is logged and dropped, and the view keeps its state.
void NetworkManager::HandleStateMessage(netkit::BitStream& in, const netkit::SystemAddress& sender)
{
    uint64_t identifier = 0;
    double timestamp = -1.0;
    bool complete = in.ReadBits(identifier, 8);
    if (complete && identifier == netkit::kMessageTimestamp)
    {
        uint64_t milliseconds = 0;
        complete = in.ReadBits(milliseconds, 64) && in.ReadBits(identifier, 8);
        // Milliseconds become seconds, so 12500 is passed on as 12.5. A message without the marker
        // keeps the timestamp -1.
        timestamp = static_cast<double>(milliseconds) / 1000.0;
    }
    NetworkViewID viewID;
    // Cut short, the id would be the unassigned one, which views without
    // an id yet still carry.
    if (!complete || !DecodeViewID(in, viewID))
    {
        LogError(this, "State update from %s is cut short; dropped", sender.ToString().c_str());
        return;
    }
    const int32_t senderID = FindPlayerIDByAddress(sender);
    NetworkView* view = FindNetworkView(viewID);
    if (view == nullptr)
    {
        LogError(this, "Received state update for view id' %s' but the NetworkView doesn't exist",
                 ViewIDToString(viewID).c_str());
        return;
    }
    if (!IsReceivingEnabled(sender, view->GetGroup()))
    {
        LogInformational(
            view, "Received state update for view '%s' and ignored it because the channel %d is disabled.\n",
            ViewIDToString(viewID).c_str(), view->GetGroup());
        return;
    }
    // A client's state is its own views'; anyone else's word for a view
    // would move what the server or another player owns.
    if (IsServer() && !(view->GetOwnerAddress() == sender))
    {
        LogError(view, "State update for view '%s' from %s, which does not own it. Packet was ignored.",
                 ViewIDToString(viewID).c_str(), sender.ToString().c_str());
        return;
    }
    if (IsClient())
    {
        // On a client, a recorded owner is taken to be this client itself, which is the source of
        // that state, so an update for such a view is refused.
        if (!(view->GetOwnerAddress() == kNoAddress))
        {
            LogError(view,
                     "State update for an object this players owns has been received. Packet was ignored.");
            return;
        }
        if (!(sender == m_ServerAddress))
        {
            LogError(
                view,
                "State update was received from someone else than the server. Packet was ignored. Sender "
                "was %s",
                sender.ToString().c_str());
            return;
        }
    }
    NetworkCallInfo info;
    info.timestamp = timestamp;
    info.senderPlayerID = senderID;
    info.viewID = viewID;
    ReadStateMessage(*view, in, info, static_cast<uint8_t>(identifier));
}
