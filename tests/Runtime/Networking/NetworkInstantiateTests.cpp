/*
 * Drives network instantiation and destruction between a server and its clients in one process and
 * checks what each side ends up with. A crate prefab with two views is entered in the managers'
 * asset tables, and frames are run until a view with the awaited ID turns up in, or vanishes from,
 * another manager's lists. One test goes around the sending code and hands the server messages
 * built here, so their field order has to match what the server reads. The last test follows the
 * batches of view IDs that a client allocates from.
 */
#include "NetworkViewFixture.h"

#include "Runtime/Networking/StatePacker.h"

namespace
{
class NetworkInstantiate : public NetworkViewFixture
{
protected:
    // A crate with a view and a lid below it with another, outside every
    // manager; every side knows it under the same asset.
    GameObject& MakePrefab(std::initializer_list<NetworkManager*> sides)
    {
        GameObject& crate = MakeObject("crate", Listener::kNone);
        AddView(crate);
        // The script sits on the root only, so each clone of the crate records its own
        // OnNetworkInstantiate under the name "crate(Clone)" and the lid adds no entry.
        crate.AddComponentInternal(&Produce<ScriptStandIn>());
        GameObject& lid = MakeObject("lid", Listener::kNone);
        AddView(lid);
        // Parenting makes the lid part of what gets cloned, so one instantiation needs two view
        // IDs. The tests with too few or too many IDs rely on that number.
        lid.GetTransform().SetParent(&crate.GetTransform(), 0);
        for (NetworkManager* side : sides)
        {
            // The table entry is written before AwakeFromLoad runs, so whatever the manager sets
            // up on load already sees the crate under this asset.
            side->GetAssetToPrefab()[kCrateAsset] = PPtr<GameObject>(&crate);
            side->AwakeFromLoad(kDidLoadFromDisk);
        }
        return crate;
    }

    void AddView(GameObject& gameObject)
    {
        NetworkView& view = Produce<NetworkView>();
        gameObject.AddComponentInternal(&view);
        view.Reset();
    }

    // Scans the view lists directly and returns null for an unknown ID without logging, so it can
    // be polled every frame while a view has not arrived yet.
    static NetworkView* FindQuietly(NetworkManager* side, const NetworkViewID& viewID)
    {
        for (NetworkView* view : side->GetViewLists().GetAll())
        {
            if (view->GetViewID() == viewID)
                return view;
        }
        return nullptr;
    }

    // Only the first word varies: Asset(1) is {1, 2, 3, 4}, and Asset(9) is {9, 2, 3, 4}, which no
    // table here holds.
    static AssetGUID Asset(uint32_t first)
    {
        AssetGUID asset;
        asset.data[0] = first;
        asset.data[1] = 2;
        asset.data[2] = 3;
        asset.data[3] = 4;
        return asset;
    }

    const AssetGUID kCrateAsset = Asset(1);
};

TEST_F(NetworkInstantiate, AClientsInstanceAppearsEverywhereWithItsIdsAndGoesAwayEverywhere)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    NetworkManager* b = Join(server, {a});
    GameObject& prefab = MakePrefab({server, a, b});

    // The maker's copy exists as soon as the call returns, so its IDs can be read before any frame
    // is run. The other sides need the frames below.
    GameObject* made = a->NetworkInstantiate(prefab, Vector3f(1, 2, 3), Quaternionf::identity, 0);
    ASSERT_NE(made, nullptr);
    const NetworkViewID crateID = made->QueryComponent<NetworkView>()->GetViewID();
    const NetworkViewID lidID =
        made->GetTransform().GetChild(0).GetGameObject().QueryComponent<NetworkView>()->GetViewID();
    EXPECT_FALSE(crateID.IsUnassigned());
    EXPECT_NE(crateID, lidID);
    // Both IDs belong to A's own batches, so A can name its views without asking the server first.
    EXPECT_TRUE(a->GetViewIDAllocator().IsMine(crateID));
    EXPECT_TRUE(a->GetViewIDAllocator().IsMine(lidID));

    // The wait is on the lid's ID alone. One message carries both IDs, so the crate's view is
    // expected to be there by then too.
    ASSERT_TRUE(
        UpdateUntil({server, a, b}, [&]
                    { return FindQuietly(server, lidID) != nullptr && FindQuietly(b, lidID) != nullptr; }));
    NetworkView* onServer = FindQuietly(server, crateID);
    ASSERT_NE(onServer, nullptr);
    EXPECT_EQ(onServer->GetGameObject().GetTransform().GetLocalPosition(), Vector3f(1, 2, 3));
    EXPECT_TRUE(onServer->GetOwnerAddress() == server->GetPlayerAddress(a->GetPlayerID()));
    // B is connected to the server and not to A, so its copy carries the zero address as owner
    // where the server's copy has A's.
    EXPECT_TRUE(FindQuietly(b, crateID)->GetOwnerAddress() == (netkit::SystemAddress{0, 0}));
    // Each copy's script heard whom it came from: the maker's own at once,
    // the server's from A, B's from the server that passed it on.
    std::vector<int32_t> senders;
    for (const RecordedNetworkCall& call : CallsOn("crate(Clone)"))
    {
        EXPECT_EQ(call.name, "OnNetworkInstantiate");
        EXPECT_TRUE(call.info.viewID.IsUnassigned());
        senders.push_back(call.info.senderPlayerID);
    }
    // The order follows the route: A records during its own call, the server on receipt, and B
    // only once the server has passed the message on.
    EXPECT_EQ(senders, (std::vector<int32_t>{a->GetPlayerID(), a->GetPlayerID(), 0}));
    // One buffered call covers the whole crate, not one per view. It belongs to no view, so it is
    // kept under an unassigned view ID with A as the player.
    ASSERT_EQ(server->GetBufferedRPCs().size(), 1u);
    EXPECT_EQ(server->GetBufferedRPCs().front().name, "__RPCNetworkInstantiate");
    EXPECT_TRUE(server->GetBufferedRPCs().front().viewID.IsUnassigned());
    EXPECT_EQ(server->GetBufferedRPCs().front().playerID, a->GetPlayerID());

    // A later player makes it from the buffer.
    NetworkManager* c = MakeManager();
    // C is made after MakePrefab has run, so its table is filled by hand. That has to happen
    // before Connect, since the buffered call can arrive as soon as C has joined.
    c->GetAssetToPrefab()[kCrateAsset] = PPtr<GameObject>(&prefab);
    c->AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_EQ(c->Connect("127.0.0.1", server->GetLocalPort(), ""), 0);
    ASSERT_TRUE(UpdateUntil({server, a, b, c}, [&] { return FindQuietly(c, crateID) != nullptr; }));

    // Destroying by the crate's ID takes the lid along. A loses it within the call, while the
    // others lose it when the message reaches them; the checks mix crate and lid IDs to cover both
    // views.
    a->NetworkDestroy(crateID);
    EXPECT_EQ(FindQuietly(a, lidID), nullptr);
    ASSERT_TRUE(UpdateUntil({server, a, b, c},
                            [&]
                            {
                                return FindQuietly(server, crateID) == nullptr &&
                                       FindQuietly(b, crateID) == nullptr && FindQuietly(c, lidID) == nullptr;
                            }));
}

// The instantiation message as a sender writes it.
netkit::BitStream InstantiateMessage(int32_t group, const AssetGUID& asset, uint8_t component, int32_t count,
                                     std::vector<NetworkViewID> viewIDs)
{
    // False makes the packer write. The fields go out as group, four asset words, component index,
    // position, rotation, count and then the IDs, and a receiver has to read them in the same
    // order.
    netkit::BitStream stream;
    StatePacker packer(stream, false);
    packer.SerializeInt(group);
    for (uint32_t word : asset.data)
    {
        // The packer takes its values by reference because the same calls also read. Each value
        // therefore needs a variable of its own, and the IDs are a modifiable copy.
        int32_t value = static_cast<int32_t>(word);
        packer.SerializeInt(value);
    }
    char index = static_cast<char>(component);
    Vector3f position(0, 1, 0);
    Quaternionf rotation = Quaternionf::identity;
    packer.SerializeChar(index);
    packer.SerializeVector3(position);
    packer.SerializeQuaternion(rotation);
    // The count is written separately from the IDs, so a message can announce more than it holds,
    // such as 2147483647 with two IDs following.
    packer.SerializeInt(count);
    for (NetworkViewID& viewID : viewIDs)
        packer.SerializeViewID(viewID);
    return stream;
}

// Script methods may carry any name: one named like the manager's own calls
// must not take over their handlers.
TEST_F(NetworkInstantiate, AScriptCallNamedLikeTheManagersOwnLeavesThemAlone)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    GameObject& prefab = MakePrefab({server, a});
    for (const char* name : {"__RPCNetworkInstantiate", "__RPCNetworkDestroy", "__RPCRequestViewIDBatch",
                             "__RPCReceiveViewIDBatch"})
    {
        // Registering comes before any instantiation, so a replaced handler would make the waits
        // below run out.
        server->RegisterRPCName(name);
        a->RegisterRPCName(name);
    }
    TakeLog();
    // Four names on two managers give eight of these lines.
    EXPECT_EQ(CountSeen("The script remote call '__RPC"), 8u);

    GameObject* made = a->NetworkInstantiate(prefab, Vector3f(1, 2, 3), Quaternionf::identity, 0);
    ASSERT_NE(made, nullptr);
    const NetworkViewID crateID = made->QueryComponent<NetworkView>()->GetViewID();
    ASSERT_TRUE(UpdateUntil({server, a}, [&] { return FindQuietly(server, crateID) != nullptr; }));
    a->NetworkDestroy(crateID);
    ASSERT_TRUE(UpdateUntil({server, a}, [&] { return FindQuietly(server, crateID) == nullptr; }));
}

TEST_F(NetworkInstantiate, ARemoteInstantiationIsCheckedBeforeAnythingIsMade)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    // Only the server needs the prefab: A sends finished messages and makes nothing itself.
    MakePrefab({server});
    // The server stops receiving group 3 from A. Only the disabled-group case uses that group; the
    // others send group 0 and get past this check.
    server->SetReceivingEnabled(a->GetPlayerID(), 3, false);
    const NetworkViewID one = NetworkViewID::Allocated(1), two = NetworkViewID::Allocated(2),
                        three = NetworkViewID::Allocated(3);
    const struct
    {
        const char* what;
        netkit::BitStream message;
        // Growth of the server's view lists. Three IDs still give the crate's two views, one ID
        // gives one listed view, and 0 means the message was refused before anything was made.
        size_t viewsMade;
        const char* logged;
    } cases[] = {
        {"three ids for two views", InstantiateMessage(0, kCrateAsset, 255, 3, {one, two, three}), 2,
         "Network.Instantiate received non-matching number of view id's as contained in prefab"},
        {"one id for two views", InstantiateMessage(0, kCrateAsset, 255, 1, {one}), 1,
         "Network.Instantiate received non-matching number of view id's as contained in prefab"},
        {"a count of 2^31 - 1", InstantiateMessage(0, kCrateAsset, 255, 0x7FFFFFFF, {one, two}), 0,
         "Network.Instantiate announces 2147483647 view ids but the message holds fewer; dropped"},
        {"a negative count", InstantiateMessage(0, kCrateAsset, 255, -1, {}), 0,
         "Network.Instantiate announces -1 view ids"},
        {"an unknown asset", InstantiateMessage(0, Asset(9), 255, 2, {one, two}), 0,
         "Network.Instantiate on the receiving client failed because the asset couldn't be found in the "
         "project"},
        {"a component past the prefab's", InstantiateMessage(0, kCrateAsset, 7, 2, {one, two}), 0,
         "Network.Instantiate component index is out of bounds."},
        {"a disabled group", InstantiateMessage(3, kCrateAsset, 255, 2, {one, two}), 0,
         "Network.Instantiate was ignored since the group of the network view is disabled."},
    };
    for (const auto& example : cases)
    {
        const size_t before = server->GetViewLists().GetAll().size();
        // The message goes straight to the peer, because NetworkInstantiate would write a count
        // and IDs that match the prefab.
        ASSERT_TRUE(a->GetPeer().RPC("__RPCNetworkInstantiate", &example.message, netkit::Priority::kHigh,
                                     netkit::Reliability::kReliableOrdered, 0, a->GetServerAddress(), false,
                                     nullptr));
        // The log line is the sign that the message was handled. Where no view is to be made, the
        // lists alone could not tell a refusal from a message still on its way.
        ASSERT_TRUE(UpdateUntilLogged({server, a}, example.logged)) << example.what;
        EXPECT_EQ(server->GetViewLists().GetAll().size() - before, example.viewsMade) << example.what;
        // Only the case with a surplus ID makes two views, and its third ID must not have been
        // given to anything.
        if (example.viewsMade == 2)
        {
            EXPECT_EQ(FindQuietly(server, three), nullptr) << example.what;
        }
        // Each case is judged by its own lines.
        seen.clear();
        for (NetworkView* view : std::vector<NetworkView*>(server->GetViewLists().GetAll()))
        {
            GameObject& root = view->GetGameObject();
            if (std::string(root.GetName()).find("(Clone)") != std::string::npos &&
                root.GetTransform().GetParent() == nullptr)
                DestroyObjectWithChecks(&root, true);
        }
    }
}

TEST_F(NetworkInstantiate, AClientRunningLowOnIdsAsksForAnotherBatch)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    ASSERT_EQ(a->GetViewIDAllocator().GetReceivedBatches(), (std::vector<int32_t>{0, 1}));
    // Two batches of 50 hold 100 IDs. Taking one leaves 99, and that is already enough for the
    // client to request the next batch.
    ASSERT_TRUE(a->AllocateViewID().has_value());
    EXPECT_EQ(a->GetViewIDAllocator().GetOutstandingRequests(), 1);
    ASSERT_TRUE(
        UpdateUntil({server, a}, [&] { return a->GetViewIDAllocator().GetOutstandingRequests() == 0; }));
    EXPECT_EQ(a->GetViewIDAllocator().GetReceivedBatches(), (std::vector<int32_t>{0, 1, 2}));
    // With 50 IDs in a batch, 120 / 50 = 2, so ID 120 lies in batch 2, which covers 100 to 149.
    // Server and client must agree on who owns it.
    EXPECT_EQ(server->GetViewIDAllocator().GetOwner(NetworkViewID::Allocated(120)), a->GetPlayerID());
    EXPECT_TRUE(a->GetViewIDAllocator().IsMine(NetworkViewID::Allocated(120)));
    TakeLog();
    EXPECT_TRUE(Seen("Sent batch 2 of size 50 to 1\n"));

    // The server's own ids come from batches it takes for itself.
    const std::optional<NetworkViewID> own = server->AllocateViewID();
    ASSERT_TRUE(own.has_value());
    EXPECT_TRUE(server->GetViewIDAllocator().IsMine(*own));
    EXPECT_FALSE(a->GetViewIDAllocator().IsMine(*own));
}
} // namespace
