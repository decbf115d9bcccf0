/*
 * Exercises the view object and the manager that registers it: scope and initial-state bits per
 * player index, lookup by id, choice and repair of scene ids, the owner address behind an id, and
 * the serialized form. Most tests place views directly on managers made by the fixture; the
 * ownership and player-reuse tests join real clients to a server first, because owners and player
 * indices exist only through a session. Log checks depend on the order of calls: TakeLog gathers
 * what was logged so far into the seen messages, Seen searches them, and clearing them starts a
 * new stretch.
 */
#include "NetworkViewFixture.h"

#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

namespace
{
using NetworkViews = NetworkViewFixture;

TEST_F(NetworkViews, ScopeCountsUnknownPlayersInAndInitialStateBitsGrowOnlyWhenSet)
{
    NetworkView& view = MakeView(MakeManager(), "view", NetworkViewID::Scene(0, 3));
    EXPECT_TRUE(view.IsInScope(3));
    // Index 1 is reported as "Scope index" and index 6 as "New scope index", so the two texts show
    // whether an entry was already there or had to be added. Growing to 6 must fill the gap with
    // in-scope entries, which is why 5 stays visible although nobody set it.
    view.SetScope(1, false);
    view.SetScope(6, false);
    EXPECT_FALSE(view.IsInScope(1));
    EXPECT_TRUE(view.IsInScope(2));
    EXPECT_TRUE(view.IsInScope(5)); // grown by the index beyond
    EXPECT_FALSE(view.IsInScope(6));
    TakeLog();
    EXPECT_TRUE(Seen("Scope index 1 is now out of scope for SceneID: 3 Level Prefix: 0"));
    EXPECT_TRUE(Seen("New scope index 6 is now out of scope for SceneID: 3 Level Prefix: 0"));

    seen.clear();
    // Clearing index 9 adds no entries. Setting 2 then extends the bits to cover 0 to 2 without a
    // log line, so setting 1 afterwards finds an existing entry and does log. If the clear had
    // grown the bits, setting 2 would have been logged too.
    view.SetInitialStateSent(9, false);
    EXPECT_FALSE(view.HasSentInitialState(9));
    view.SetInitialStateSent(2, true);
    EXPECT_TRUE(view.HasSentInitialState(2));
    EXPECT_FALSE(view.HasSentInitialState(1));
    TakeLog();
    EXPECT_FALSE(Seen("Initial state being sent to index")); // grown silently
    view.SetInitialStateSent(1, true);
    TakeLog();
    EXPECT_TRUE(Seen("Initial state being sent to index 1"));
}

TEST_F(NetworkViews, LookupPrefersSynchronisedViewsAndMissesUnregisteredOnes)
{
    NetworkManager* manager = MakeManager();
    const NetworkViewID shared = NetworkViewID::Scene(0, 5);
    // Both views share one id on purpose. A view with synchronization off is still found while it
    // is alone, but loses to one that synchronizes, even though it was registered first.
    NetworkView& quiet = MakeView(manager, "quiet", shared, NetworkView::kSynchronizationOff);
    EXPECT_EQ(manager->FindNetworkView(shared), &quiet);
    NetworkView& loud = MakeView(manager, "loud", shared, NetworkView::kUnreliable);
    EXPECT_EQ(manager->FindNetworkView(shared), &loud);

    // Disabling takes a view out of the lookup without destroying it, so with both disabled the id
    // resolves to null and a warning. Enabling one puts it back.
    loud.SetEnabled(false);
    quiet.SetEnabled(false);
    EXPECT_EQ(manager->FindNetworkView(shared), nullptr);
    TakeLog();
    EXPECT_TRUE(
        Seen("View ID SceneID: 5 Level Prefix: 0 not found during lookup. Strange behaviour may occur"));
    quiet.SetEnabled(true);
    EXPECT_EQ(manager->FindNetworkView(shared), &quiet);
}

TEST_F(NetworkViews, SceneIdsFollowTheLargestAndClashesOrNonSceneIdsAreMended)
{
    NetworkManager* manager = MakeManager();
    EXPECT_EQ(manager->NextSceneViewID(), NetworkViewID::Scene(0, 1));
    // The next id is one above the largest scene id, whatever its prefix: of 4 and 2 the largest
    // is 4, giving 5. The allocated id 90 is a different kind and must not push the result to 91.
    MakeView(manager, "four", NetworkViewID::Scene(0, 4));
    MakeView(manager, "allocated", NetworkViewID::Allocated(90));
    MakeView(manager, "two", NetworkViewID::Scene(3, 2));
    EXPECT_EQ(manager->NextSceneViewID(), NetworkViewID::Scene(0, 5));

    const struct
    {
        NetworkViewID id;
        bool valid;
    } cases[] = {
        {NetworkViewID::Scene(0, 7), true},
        {NetworkViewID::Scene(0, 4), false}, // another view's
        {NetworkViewID::Scene(0, 0), false},
        {NetworkViewID::Allocated(8), false},
    };
    for (const auto& example : cases)
    {
        NetworkView& view = MakeView(manager, "checked", example.id);
        // Read while the checked view exists but before validation may change it, since validation
        // is expected to hand out this same id. For the clash on 4 that is 5; for the valid 7 the
        // view simply keeps its own.
        const NetworkViewID next = manager->NextSceneViewID();
        EXPECT_EQ(manager->ValidateSceneViewID(view), example.valid) << ViewIDToString(example.id);
        EXPECT_EQ(view.GetViewID(), example.valid ? example.id : next) << ViewIDToString(example.id);
        // Removing the view returns the largest scene id to 4, so each case starts from the same
        // state and the three mended views all receive 5.
        DestroyObjectWithChecks(&view.GetGameObject(), true);
    }
    TakeLog();
    EXPECT_TRUE(Seen("Fixing invalid scene view ID AllocatedID: 8"));
}

TEST_F(NetworkViews, AViewIdNamesItsOwnersAddressAndEveryPlayerInScope)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    Join(server, {a}); // B, holding batches 2 and 3
    const netkit::SystemAddress none{0, 0};

    const std::optional<NetworkViewID> ofServer = server->AllocateViewID();
    ASSERT_TRUE(ofServer.has_value());
    // The answer depends on which side is asked. The server can turn an id into the address of the
    // player holding its batch and counts scene views as its own, while a client recognises only
    // its own ids and gives the zero address for the rest. An id in a batch nobody holds gives the
    // kit's unassigned address on the server.
    const struct
    {
        const char* what;
        NetworkManager* side;
        NetworkViewID id;
        netkit::SystemAddress owner;
    } cases[] = {
        {"the server's own", server, *ofServer, server->GetPeer().GetInternalID()},
        {"A's on the server", server, NetworkViewID::Allocated(60),
         server->GetPlayerAddress(a->GetPlayerID())},
        {"a scene view on the server", server, NetworkViewID::Scene(0, 1), server->GetPeer().GetInternalID()},
        {"a batch nobody has", server, NetworkViewID::Allocated(40000), netkit::kUnassignedSystemAddress},
        {"A's own", a, NetworkViewID::Allocated(60), a->GetPeer().GetInternalID()},
        {"B's on A", a, NetworkViewID::Allocated(120), none},
        {"a scene view on A", a, NetworkViewID::Scene(0, 1), none},
    };
    for (const auto& example : cases)
    {
        NetworkView& view = MakeView(example.side, example.what, example.id);
        EXPECT_TRUE(view.GetOwnerAddress() == example.owner)
            << example.what << ": " << view.GetOwnerAddress().ToString();
    }

    // Both players' indices are in scope from the start.
    NetworkView& view = MakeView(server, "scoped", NetworkViewID::Scene(0, 2));
    seen.clear();
    // The expected text is the one for an existing entry, not "New scope index", so a view made
    // after the joins already has entries for the players at indices 0 and 1.
    view.SetScope(1, false);
    TakeLog();
    EXPECT_TRUE(Seen("Scope index 1 is now out of scope"));
}

TEST_F(NetworkViews, AReusedPlayerIndexStartsWithoutTheInitialStateAndInScope)
{
    // The clock held, the update's own send step never runs within the
    // test, so only the test's sends touch the bits.
    foundation::SetClockVirtual(true);
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    NetworkView& onServer = MakeView(server, "server", NetworkViewID::Scene(0, 1));
    // Sending marks index 0 as having the initial state, and the next step takes it out of scope.
    // Both bits now differ from what a new player should find, so a leftover of either would show.
    server->SendStateToAll(onServer);
    ASSERT_TRUE(onServer.HasSentInitialState(0));
    onServer.SetScope(0, false);

    a->Disconnect(200, true);
    // The server must have dropped the first player before the next one joins, or index 0 would
    // still be taken and the newcomer would get another.
    ASSERT_TRUE(UpdateUntil({server}, [&] { return server->GetPlayerCount() == 0; }));
    NetworkManager* c = Join(server);
    // Precondition for the checks below: with any index but 0 they would look at bits the first
    // player never touched.
    ASSERT_EQ(server->GetPlayerAddressList().front().playerIndex, 0);
    EXPECT_FALSE(onServer.HasSentInitialState(0));
    EXPECT_TRUE(onServer.IsInScope(0));
    EXPECT_TRUE(c->IsClient());

    server->SendStateToAll(onServer);
    EXPECT_TRUE(onServer.HasSentInitialState(0));
    server->Disconnect(0, true);
    EXPECT_FALSE(onServer.HasSentInitialState(0));
    EXPECT_TRUE(onServer.GetOwnerAddress() == (netkit::SystemAddress{0, 0}));
}

TEST_F(NetworkViews, TheStoredFormKeepsTheIdWithoutItsPrefixWhichTheLoadGives)
{
    NetworkManager* manager = MakeManager();
    NetworkView& view = MakeView(manager, "stored", NetworkViewID::Scene(9, 77), NetworkView::kUnreliable);

    TypeTree tree;
    GenerateTypeTree(view, tree, kNoTransferInstructionFlags);
    std::vector<std::string> fields;
    for (TypeTreeIterator field = tree.Root().FirstChild(); !field.IsNull(); field = field.Next())
        fields.push_back(std::string(field.GetName()) + ":" + field.GetType());
    EXPECT_EQ(fields, (std::vector<std::string>{"m_GameObject:PPtr<GameObject>", "m_Enabled:UInt8",
                                                "m_StateSynchronization:int", "m_Observed:PPtr<Component>",
                                                "m_ViewID:NetworkViewID"}));
    // The id is the last field, and its children begin with the number and the kind. The level
    // prefix is not part of the stored form, so 77 under prefix 9 reads back as 77 under prefix 0.
    TypeTreeIterator stored = tree.Root().FirstChild().Last();
    EXPECT_EQ(stored.GetNode().m_MetaFlag & 0x10u, 0x10u);
    EXPECT_STREQ(stored.FirstChild().GetName(), "m_ID");
    EXPECT_STREQ(stored.FirstChild().Next().GetName(), "m_Type");

    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToVector(view, bytes);
    NetworkView& copy = Produce<NetworkView>();
    ReadObjectFromVector(copy, bytes);
    EXPECT_EQ(copy.GetViewID(), NetworkViewID::Scene(0, 77));
    EXPECT_EQ(copy.GetStateSynchronization(), NetworkView::kUnreliable);
    EXPECT_EQ(copy.GetObserved(), view.GetObserved());

    // A scene loaded under a level prefix gives it to its scene ids.
    manager->SetLevelPrefix(4);
    // The loaded view takes its prefix from the manager found in the table, so the manager is
    // entered just for this call and removed again before the test ends. Scene id 77 goes from
    // prefix 0 to prefix 4.
    SetManagerInTable(kNetworkManager, manager);
    copy.AwakeFromLoad(kDidLoadFromDisk);
    SetManagerInTable(kNetworkManager, nullptr);
    EXPECT_EQ(copy.GetViewID(), NetworkViewID::Scene(4, 77));
}
} // namespace
