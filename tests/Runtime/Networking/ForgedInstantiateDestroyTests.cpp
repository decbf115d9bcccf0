#include "NetworkViewFixture.h"

namespace
{
// A server with a victim client and a hostile one, all knowing a one-view
// prefab; the hostile client uses the ordinary calls on what is not its own.
class ForgedInstantiateDestroy : public NetworkViewFixture
{
protected:
    void SetUp() override
    {
        NetworkViewFixture::SetUp();
        server = StartServer();
        victim = Join(server);
        hostile = Join(server, {victim});
        GameObject& crate = MakeObject("crate", Listener::kNone);
        NetworkView& view = Produce<NetworkView>();
        crate.AddComponentInternal(&view);
        view.Reset();
        AssetGUID asset;
        asset.data[0] = 7;
        for (NetworkManager* side : {server, victim, hostile})
        {
            side->GetAssetToPrefab()[asset] = PPtr<GameObject>(&crate);
            side->AwakeFromLoad(kDidLoadFromDisk);
        }
        prefab = &crate;
    }

    bool Update(const std::string& logged) { return UpdateUntilLogged({server, victim, hostile}, logged); }

    static size_t Count(NetworkManager* side, const NetworkViewID& viewID)
    {
        size_t count = 0;
        for (NetworkView* view : side->GetViewLists().GetAll())
            count += view->GetViewID() == viewID ? 1 : 0;
        return count;
    }
    static bool Has(NetworkManager* side, const NetworkViewID& viewID) { return Count(side, viewID) != 0; }

    NetworkManager* server = nullptr;
    NetworkManager* victim = nullptr;
    NetworkManager* hostile = nullptr;
    GameObject* prefab = nullptr;
};

TEST_F(ForgedInstantiateDestroy, AClientDestroysOnlyItsOwnViews)
{
    const NetworkViewID scene = NetworkViewID::Scene(0, 1);
    for (NetworkManager* side : {server, victim, hostile})
        MakeView(side, "scene", scene);
    GameObject* made = victim->NetworkInstantiate(*prefab, Vector3f(1, 2, 3), Quaternionf::identity, 0);
    ASSERT_NE(made, nullptr);
    const NetworkViewID victims = made->QueryComponent<NetworkView>()->GetViewID();
    ASSERT_TRUE(UpdateUntil({server, victim, hostile}, [&] { return Has(server, victims) && Has(hostile, victims); }));

    for (const NetworkViewID& viewID : {scene, victims})
    {
        SCOPED_TRACE(ViewIDToString(viewID));
        hostile->NetworkDestroy(viewID);
        ASSERT_TRUE(Update("Network.Destroy of view '" + ViewIDToString(viewID) + "' from 127.0.0.1:"));
        EXPECT_TRUE(Has(server, viewID));
        EXPECT_TRUE(Has(victim, viewID));
    }

    // Its own instance goes everywhere.
    GameObject* own = hostile->NetworkInstantiate(*prefab, Vector3f(0, 0, 0), Quaternionf::identity, 0);
    ASSERT_NE(own, nullptr);
    const NetworkViewID owned = own->QueryComponent<NetworkView>()->GetViewID();
    ASSERT_TRUE(UpdateUntil({server, victim, hostile}, [&] { return Has(server, owned) && Has(victim, owned); }));
    hostile->NetworkDestroy(owned);
    ASSERT_TRUE(UpdateUntil({server, victim, hostile}, [&] { return !Has(server, owned) && !Has(victim, owned); }));
}

TEST_F(ForgedInstantiateDestroy, AClientInstantiatesOnlyWithIdsItWasGiven)
{
    GameObject* made = victim->NetworkInstantiate(*prefab, Vector3f(1, 2, 3), Quaternionf::identity, 0);
    ASSERT_NE(made, nullptr);
    const NetworkViewID victims = made->QueryComponent<NetworkView>()->GetViewID();
    ASSERT_TRUE(UpdateUntil({server, victim, hostile}, [&] { return Has(server, victims); }));

    // The hostile client hands out the victim's next ids as its own.
    const int32_t batchSize = hostile->GetViewIDAllocator().GetBatchSize();
    hostile->GetViewIDAllocator().Reset(batchSize, 1, 0, hostile->GetPlayerID());
    hostile->GetViewIDAllocator().AddReceivedBatch(static_cast<int32_t>(victims.id / batchSize));
    GameObject* shadow = hostile->NetworkInstantiate(*prefab, Vector3f(9, 9, 9), Quaternionf::identity, 0);
    ASSERT_NE(shadow, nullptr);
    const NetworkViewID taken = shadow->QueryComponent<NetworkView>()->GetViewID();
    ASSERT_EQ(taken.id / batchSize, victims.id / batchSize);
    ASSERT_TRUE(Update("Network.Instantiate from 127.0.0.1:"));
    TakeLog();
    EXPECT_TRUE(Seen("Network.Instantiate from 127.0.0.1:" + std::to_string(hostile->GetLocalPort()) +
                     " uses the view ID '" + ViewIDToString(taken) + "', which is not its own; refused"));
    // The victim's own view may carry the same id: it stays the only one.
    EXPECT_EQ(Count(server, taken), taken == victims ? 1u : 0u);
    EXPECT_EQ(Count(victim, taken), taken == victims ? 1u : 0u);
    EXPECT_TRUE(server->GetBufferedRPCs().size() == 1u) << "only the victim's instance is kept";
}

TEST_F(ForgedInstantiateDestroy, ADestroyCutShortBeforeItsViewIDIsDropped)
{
    // A view without an id yet carries the unassigned one.
    NetworkView& unnamed = MakeView(server, "unnamed", NetworkViewID{});
    const int32_t unnamedID = unnamed.GetInstanceID();
    ASSERT_TRUE(hostile->GetPeer().RPC("__RPCNetworkDestroy", nullptr, netkit::Priority::kHigh,
                                       netkit::Reliability::kReliableOrdered, 0, hostile->GetServerAddress(), false,
                                       nullptr));
    ASSERT_TRUE(Update("Network.Destroy from 127.0.0.1:"));
    EXPECT_NE(FindLiveObject(unnamedID), nullptr);
}
} // namespace
