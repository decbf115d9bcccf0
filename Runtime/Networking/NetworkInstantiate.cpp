// Objects made and destroyed over the network: a prefab of the manager's
// table cloned with view ids of its instantiator's batches on every system,
// and a view's game object destroyed everywhere.

#include "Runtime/BaseClasses/CloneObject.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Networking/BitStreamCopy.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/StatePacker.h"
#include "Runtime/Transform/Transform.h"

#include <functional>

namespace
{
const char* const kInstantiateRPC = "__RPCNetworkInstantiate";
const char* const kDestroyRPC = "__RPCNetworkDestroy";
// The component index naming the prefab's game object itself.
constexpr uint8_t kWholePrefab = 255;
// Relayed as a call for all, buffered for later players.
constexpr int32_t kAllBufferedMode = 6;
// The shortest view id on the wire.
constexpr size_t kShortestViewIDBits = 16;

// A game object's components in order, then its children's, depth first;
// false once a visit asked to stop, which ends the whole walk.
bool ForEachComponent(GameObject& gameObject, const std::function<bool(Component&)>& visit)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (!visit(gameObject.GetComponentAtIndex(i)))
            return false;
    }
    // Children are reached through the transform, so an object without one ends its branch here,
    // and the walk goes on with the next sibling.
    Transform* transform = gameObject.QueryComponent<Transform>();
    if (transform == nullptr)
        return true;
    for (size_t i = 0; i < transform->GetChildrenCount(); ++i)
    {
        if (!ForEachComponent(transform->GetChild(i).GetGameObject(), visit))
            return false;
    }
    return true;
}

// Counts with the same walk that CloneWithViewIDs uses to hand out ids, so on the same hierarchy
// the two agree about how many are needed.
int32_t CountViews(GameObject& gameObject)
{
    int32_t count = 0;
    ForEachComponent(gameObject,
                     [&](Component& component)
                     {
                         count += component.IsDerivedFrom(ClassID::NetworkView) ? 1 : 0;
                         return true;
                     });
    return count;
}

// The object must be a game object or a component: whatever is not the first is cast to the second
// without a check.
GameObject& GameObjectOf(Object& object)
{
    return object.IsDerivedFrom(ClassID::GameObject) ? static_cast<GameObject&>(object)
                                                     : static_cast<Component&>(object).GetGameObject();
}

// Serves both directions: a writing packer reads value, a reading one replaces it. The casts keep
// all 32 bits, so 0xFFFFFFFF travels as -1 and comes back as 0xFFFFFFFF.
void SerializeGUID(StatePacker& packer, AssetGUID& asset)
{
    for (uint32_t& word : asset.data)
    {
        int32_t value = static_cast<int32_t>(word);
        packer.SerializeInt(value);
        word = static_cast<uint32_t>(value);
    }
}
} // namespace

// Shared by the system that instantiates and those that receive the call. Ids go to the clone's
// views in walk order, so the same prefab gets the same id on the same view everywhere; changing
// the order of ForEachComponent on one system would mix them up. Null only when cloning itself
// fails.
GameObject* NetworkManager::CloneWithViewIDs(Object& source, const Vector3f& position,
                                             const Quaternionf& rotation,
                                             const std::vector<NetworkViewID>& viewIDs,
                                             const NetworkCallInfo& info)
{
    TempRemapTable table;
    Object* clone = CloneObjectAndPlace(source, position, rotation, table);
    if (clone == nullptr)
        return nullptr;
    GameObject& root = GameObjectOf(*clone);
    size_t next = 0;
    ForEachComponent(root,
                     [&](Component& component)
                     {
                         if (!component.IsDerivedFrom(ClassID::NetworkView))
                             return true;
                         // With 3 views and 2 ids the walk stops at the third view, which gets
                         // none of the ids. The count below then reports the mismatch, as it does
                         // for surplus ids, but the clone is still activated and returned.
                         if (next == viewIDs.size())
                             return false;
                         SetViewID(static_cast<NetworkView&>(component), viewIDs[next++]);
                         return true;
                     });
    if (static_cast<size_t>(CountViews(root)) != viewIDs.size())
        LogError(this,
                 "Network.Instantiate received non-matching number of view id's as contained in prefab");
    // Comes after the ids are set, so code that runs as the objects awake already finds the views
    // with their ids.
    AwakeAndActivateClonedObjects(table);

    const NetworkScriptHooks& hooks = GetNetworkScriptHooks();
    if (hooks.networkInstantiated != nullptr)
    {
        // The scripts are told last, once the clone is awake, with the sender and time of the
        // call. This walk always returns true, so it reaches each script in the hierarchy.
        ForEachComponent(root,
                         [&](Component& component)
                         {
                             if (component.IsDerivedFrom(ClassID::MonoBehaviour))
                                 hooks.networkInstantiated(component, info);
                             return true;
                         });
    }
    return &root;
}

// Takes the ids, sends the call and then clones locally, without waiting for an answer from the
// server. Returns null, with nothing sent or cloned, when not connected, when the prefab is not in
// the table or when ids run out.
GameObject* NetworkManager::NetworkInstantiate(GameObject& prefab, const Vector3f& position,
                                               const Quaternionf& rotation, int32_t group)
{
    const RunningScope running(*this);
    if (m_PeerType == kDisconnected)
    {
        LogError(&prefab, "Failed Network.Instantiate because we are not connected.");
        return nullptr;
    }
    // Systems share no object pointers, so the prefab is named on the wire by its asset GUID, and
    // each receiver looks that up in its own table.
    const AssetGUID* asset = FindAssetOfPrefab(PPtr<GameObject>(&prefab));
    if (asset == nullptr)
    {
        LogError(&prefab,
                 "Network.Instantiate failed because the prefab '%s' is not in the network prefab table",
                 prefab.GetName());
        return nullptr;
    }
    std::vector<NetworkViewID> viewIDs;
    // All ids are taken before the payload is written, so running out halfway leaves no partial
    // message behind.
    for (int32_t count = CountViews(prefab); count > 0; --count)
    {
        const std::optional<NetworkViewID> viewID = AllocateViewID();
        if (!viewID)
            return nullptr;
        viewIDs.push_back(*viewID);
    }

    netkit::BitStream payload;
    StatePacker packer(payload, false);
    // The packer takes its values by reference for reading and writing alike, so the const
    // arguments are copied first.
    AssetGUID guid = *asset;
    Vector3f place = position;
    Quaternionf turn = rotation;
    int32_t groupValue = group;
    // Where char is signed, 255 is stored as -1; the receiver casts it back to uint8_t and gets
    // 255 again.
    char component = static_cast<char>(kWholePrefab);
    int32_t count = static_cast<int32_t>(viewIDs.size());
    // The order is the wire format and must match ReceiveInstantiate field by field. The group
    // comes first because the receiver reads it alone before the rest.
    packer.SerializeInt(groupValue);
    SerializeGUID(packer, guid);
    packer.SerializeChar(component);
    packer.SerializeVector3(place);
    packer.SerializeQuaternion(turn);
    packer.SerializeInt(count);
    for (NetworkViewID& viewID : viewIDs)
        packer.SerializeViewID(viewID);

    const uint64_t now = netkit::Peer::GetTimeMs();
    // A client knows only the server and leaves the relaying to it. The server sends to the others
    // itself and buffers the call, so that players who join later get the object too.
    if (IsClient())
    {
        if (!m_Peer->RPC(kInstantiateRPC, &payload, netkit::Priority::kHigh,
                         netkit::Reliability::kReliableOrdered, 0, m_ServerAddress, false, &now))
            LogError(&prefab, "Couldn't send RPC function '%s'\n", kInstantiateRPC);
    }
    else
    {
        SendRPCToOthers(kInstantiateRPC, payload, netkit::Priority::kHigh, m_Peer->GetInternalID(), now,
                        group);
        BufferRPC(kInstantiateRPC, m_LocalPlayerID, NetworkViewID{}, group, payload);
    }
    NetworkCallInfo info;
    // The call carries milliseconds while scripts get seconds: 12500 becomes 12.5.
    info.timestamp = static_cast<double>(now) / 1000.0;
    info.senderPlayerID = m_LocalPlayerID;
    return CloneWithViewIDs(prefab, position, rotation, viewIDs, info);
}

// Reads the message in two passes, checks it, clones the prefab and relays the call as its last
// step. Each refusal returns before that, so a dropped call is neither cloned here nor passed on.
void NetworkManager::ReceiveInstantiate(const netkit::RPCParameters& call)
{
    netkit::BitStream stream = StreamOfBits(call.input, call.numberOfBitsOfData);
    StatePacker groupReader(stream, true);
    int32_t group = 0;
    groupReader.SerializeInt(group);
    if (!groupReader.IsOk())
    {
        LogError(this, "Network.Instantiate from %s is cut short; dropped", call.sender.ToString().c_str());
        return;
    }
    // Only the group has been read so far, so a call for a disabled group is dropped before the
    // other fields are decoded.
    if (!IsReceivingEnabled(call.sender, group))
    {
        LogInformational(this,
                         "Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    // Back to the start, because the second packer reads the whole message, group included.
    stream.ResetReadPointer();
    StatePacker packer(stream, true);
    AssetGUID guid;
    char component = 0;
    Vector3f position;
    Quaternionf rotation;
    int32_t count = 0;
    packer.SerializeInt(group);
    SerializeGUID(packer, guid);
    packer.SerializeChar(component);
    packer.SerializeVector3(position);
    packer.SerializeQuaternion(rotation);
    packer.SerializeInt(count);
    // The count comes from the packet: it must fit the bits that follow
    // before anything is made for it.
    if (!packer.IsOk() || count < 0 ||
        static_cast<size_t>(count) > stream.GetNumberOfUnreadBits() / kShortestViewIDBits)
    {
        LogError(this, "Network.Instantiate announces %d view ids but the message holds fewer; dropped",
                 count);
        return;
    }
    std::vector<NetworkViewID> viewIDs(static_cast<size_t>(count));
    for (NetworkViewID& viewID : viewIDs)
        packer.SerializeViewID(viewID);
    // The check above used the shortest id, and longer ones take more bits. A count can pass there
    // and the data still run out here.
    if (!packer.IsOk())
    {
        LogError(this, "Network.Instantiate announces %d view ids but the message holds fewer; dropped",
                 count);
        return;
    }

    if (IsServer())
    {
        // A client's instances take ids of its own batches: others' would
        // shadow views already there.
        const int32_t sender = FindPlayerIDByAddress(call.sender);
        for (const NetworkViewID& viewID : viewIDs)
        {
            if (m_ViewIDAllocator.GetOwner(viewID) != sender)
            {
                LogError(this, "Network.Instantiate from %s uses the view ID '%s', which is not its own; refused",
                         call.sender.ToString().c_str(), ViewIDToString(viewID).c_str());
                return;
            }
        }
        // The server keeps every instantiation for later joiners.
        if (!AdmitBufferedRPC(kInstantiateRPC, call.sender, stream.GetNumberOfBytesUsed()))
            return;
    }
    const auto prefabEntry = m_AssetToPrefab.find(guid);
    if (prefabEntry == m_AssetToPrefab.end())
    {
        LogError(this,
                 "Network.Instantiate on the receiving client failed because the asset couldn't be found in "
                 "the project");
        return;
    }
    Object* prefabObject = PPtrDereference(prefabEntry->second.GetInstanceID());
    // The table entry may lead to nothing or to an object of another class; the cast below is
    // valid only after this check.
    if (prefabObject == nullptr || !prefabObject->IsDerivedFrom(ClassID::GameObject))
    {
        LogError(this, "Network.Instantiate sent component but found asset is not a prefab.");
        return;
    }
    GameObject& prefab = static_cast<GameObject&>(*prefabObject);
    Object* source = &prefab;
    const uint8_t componentIndex = static_cast<uint8_t>(component);
    // NetworkInstantiate sends kWholePrefab, but the format also lets a message name one component
    // by index. The clone then starts from that component, which is why CloneWithViewIDs takes an
    // Object and finds the game object itself.
    if (componentIndex != kWholePrefab)
    {
        if (componentIndex >= prefab.GetComponentCount())
        {
            LogError(this, "Network.Instantiate component index is out of bounds.");
            return;
        }
        source = &prefab.GetComponentAtIndex(componentIndex);
    }
    NetworkCallInfo info;
    // A remote timestamp of 0 means none came with the call, and scripts see -1.0 instead of a
    // time.
    info.timestamp = call.remoteTimestamp != 0 ? static_cast<double>(call.remoteTimestamp) / 1000.0 : -1.0;
    info.senderPlayerID = FindPlayerIDByAddress(call.sender);
    CloneWithViewIDs(*source, position, rotation, viewIDs, info);

    // The reads above moved the pointer, so it is put back for the relay to start from the group.
    stream.ResetReadPointer();
    RelayRPC(kInstantiateRPC, kAllBufferedMode, NetworkViewID{}, group, call.remoteTimestamp, call.sender,
             stream);
}

// Tells the other systems and destroys the local object at once. An id without a view here ends
// the call quietly, with nothing sent.
void NetworkManager::NetworkDestroy(const NetworkViewID& viewID)
{
    const RunningScope running(*this);
    NetworkView* view = FindNetworkView(viewID);
    if (view == nullptr)
        return;
    // The group is read now because the view goes away with its game object at the end, as does
    // the pointer used for logging.
    const int32_t group = view->GetGroup();
    netkit::BitStream payload;
    EncodeViewID(viewID, payload);
    if (IsClient())
    {
        if (!m_Peer->RPC(kDestroyRPC, &payload, netkit::Priority::kHigh,
                         netkit::Reliability::kReliableOrdered, 0, m_ServerAddress, false, nullptr))
            LogError(view, "Couldn't send RPC function '%s'\n", kDestroyRPC);
    }
    else if (IsServer())
        SendRPCToOthers(kDestroyRPC, payload, netkit::Priority::kHigh, m_Peer->GetInternalID(), 0, group);
    DestroyObjectWithChecks(view->GetGameObjectPtr());
}

// Destroys the view's object on a receiver; on the server it first compares the view's owner with
// the sender, then passes the call on. Clients skip the ownership check and act on what reaches
// them.
void NetworkManager::ReceiveDestroy(const netkit::RPCParameters& call)
{
    netkit::BitStream stream = StreamOfBits(call.input, call.numberOfBitsOfData);
    NetworkViewID viewID;
    // Cut short, the id would be the unassigned one that views without an
    // id yet carry.
    if (!DecodeViewID(stream, viewID))
    {
        LogError(this, "Network.Destroy from %s is cut short; dropped", call.sender.ToString().c_str());
        return;
    }
    LogFull(this, "Network destroying view ID '%s'", ViewIDToString(viewID).c_str());
    int32_t group = 0;
    if (NetworkView* view = FindNetworkView(viewID))
    {
        // A client destroys only its own views, here and on everyone else.
        if (IsServer() && !(view->GetOwnerAddress() == call.sender))
        {
            LogError(view, "Network.Destroy of view '%s' from %s, which does not own it; refused",
                     ViewIDToString(viewID).c_str(), call.sender.ToString().c_str());
            return;
        }
        // Taken before the destroy, since the view is gone afterwards and the relay below still
        // needs its group.
        group = view->GetGroup();
        DestroyObjectWithChecks(view->GetGameObjectPtr());
    }
    else
        LogError(
            this,
            "Couldn't perform remote Network.Destroy because the network view '%s' could not be located.",
            ViewIDToString(viewID).c_str());
    // Decoding used up the id, so the pointer goes back for the relay. The sender is named in the
    // call so that it is left out, having destroyed its own copy already.
    stream.ResetReadPointer();
    if (IsServer())
        SendRPCToOthers(kDestroyRPC, stream, netkit::Priority::kHigh, call.sender, 0, group);
}
