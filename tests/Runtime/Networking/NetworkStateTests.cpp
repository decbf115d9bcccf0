/*
 * Tests how a view's transform travels as state messages: their size, who gets them and when, and
 * what a receiver accepts. Some tests call WriteStateMessage and ReadStateMessage directly on an
 * unconnected manager and check bits and values. The others join clients to a server and watch
 * both the transforms and the log. A player is first sent the full initial state; later delta
 * updates are measured against the state recorded for it, so the order of sends matters. The
 * fixture's list of seen log lines is never emptied within a test, so the counts are running
 * totals.
 */
#include "NetworkViewFixture.h"

#include "Runtime/Networking/StatePacker.h"

#include <cmath>

namespace
{
using NetworkState = NetworkViewFixture;

// Each side gives its own view this identifier, which is how a message finds its counterpart. The
// value is small enough for the 16-bit form that kHeaderBits counts on.
constexpr NetworkViewID kSharedView = NetworkViewID::Scene(0, 1);
// Timestamp marker, 64-bit time, identifier and a 16-bit view id.
constexpr size_t kHeaderBits = 8 + 64 + 8 + 16;
// Position, rotation and scale of a transform.
constexpr size_t kTransformFloats = 10;

Transform& TransformOf(NetworkView& view)
{
    return view.GetGameObject().GetTransform();
}

// Compares local values, the ones that a state message carries and that the tests set.
bool SamePlace(NetworkView& a, NetworkView& b)
{
    return TransformOf(a).GetLocalPosition() == TransformOf(b).GetLocalPosition() &&
           TransformOf(a).GetLocalRotation() == TransformOf(b).GetLocalRotation() &&
           TransformOf(a).GetLocalScale() == TransformOf(b).GetLocalScale();
}

TEST_F(NetworkState, AMessageCarriesOnlyWhatMovedInDeltaFormAndEverythingOtherwise)
{
    // In delta form each of the ten floats costs one bit, plus 32 if it changed: a move along x
    // gives 10 + 32 = 42 bits, along x and z 10 + 64 = 74. Without a delta all ten are written in
    // full, 320 bits, and the message counts as changed even if nothing moved.
    const struct
    {
        const char* what;
        NetworkView::StateSynchronization synchronization;
        Vector3f move;
        bool changed;
        size_t stateBits;
    } cases[] = {
        {"unmoved, delta", NetworkView::kReliableDeltaCompressed, Vector3f(0, 0, 0), false, kTransformFloats},
        {"drifted below the delta", NetworkView::kReliableDeltaCompressed, Vector3f(0.000004f, 0, 0), false,
         kTransformFloats},
        {"moved along x, delta", NetworkView::kReliableDeltaCompressed, Vector3f(0.5f, 0, 0), true,
         kTransformFloats + 32},
        {"moved along x and z, delta", NetworkView::kReliableDeltaCompressed, Vector3f(0.5f, 0, -2), true,
         kTransformFloats + 64},
        {"unmoved, unreliable", NetworkView::kUnreliable, Vector3f(0, 0, 0), true, kTransformFloats * 32},
        {"moved, unreliable", NetworkView::kUnreliable, Vector3f(1, 2, 3), true, kTransformFloats * 32},
    };
    NetworkManager* manager = MakeManager();
    for (const auto& example : cases)
    {
        NetworkView& view = MakeView(manager, example.what, kSharedView, example.synchronization);
        TransformOf(view).SetLocalPosition(Vector3f(1, 1, 1));
        std::vector<uint8_t> sent;
        netkit::BitStream initial;
        // Records in `sent` the state that the update below is compared with. No earlier state is
        // passed, so this message is complete.
        manager->WriteStateMessage(view, initial, nullptr, &sent, NetworkManager::kInitialStateMessage);

        TransformOf(view).SetLocalPosition(Vector3f(1, 1, 1) + example.move);
        const bool delta = example.synchronization == NetworkView::kReliableDeltaCompressed;
        std::vector<uint8_t> recorded;
        netkit::BitStream update;
        // The delta cases pass the recorded state to compare with and a buffer for the new one;
        // the unreliable cases pass neither. The return value tells whether the message is worth
        // sending.
        const bool changed =
            manager->WriteStateMessage(view, update, delta ? &sent : nullptr, delta ? &recorded : nullptr,
                                       NetworkManager::kStateUpdateMessage);
        EXPECT_EQ(changed, example.changed) << example.what;
        // The bits are written even when the result is false: an unmoved view in delta form still
        // gives 96 + 10 = 106 bits. It is up to the caller not to send them.
        EXPECT_EQ(update.GetNumberOfBitsUsed(), kHeaderBits + example.stateBits) << example.what;
        // Byte 0 is the timestamp marker and bytes 1 to 8 are the time, so the identifier is byte
        // 9.
        EXPECT_EQ(update.GetData()[9], NetworkManager::kStateUpdateMessage) << example.what;
        // The next case uses the same view identifier again, so this view has to go first.
        DestroyObjectWithChecks(&view.GetGameObject(), true);
    }
}

TEST_F(NetworkState, AnUnmovedViewSendsNothingToPlayersWithItsStateYetAJoinerGetsTheInitialState)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    NetworkView& onServer = MakeView(server, "server", kSharedView);
    NetworkView& onA = MakeView(a, "a", kSharedView);
    TransformOf(onServer).SetLocalPosition(Vector3f(3, 4, 5));

    server->SendStateToAll(onServer);
    ASSERT_TRUE(UpdateUntil({server, a}, [&] { return SamePlace(onServer, onA); }));
    TakeLog();
    // The texts for initial states and for updates differ right after "Sending generic ", so the
    // two prefixes never count each other's lines.
    EXPECT_EQ(CountSeen("Sending generic initial state update"), 1u);

    // Unmoved: the update says nothing and is not sent.
    server->SendStateToAll(onServer);
    TakeLog();
    EXPECT_EQ(CountSeen("Sending generic state update"), 0u);

    NetworkManager* b = Join(server, {a});
    NetworkView& onB = MakeView(b, "b", kSharedView);
    // B has no state yet and A has the current one, so this one call leads to an initial state for
    // B and nothing for A. The total rises from 1 to 2 and the count of updates stays 0.
    server->SendStateToAll(onServer);
    ASSERT_TRUE(UpdateUntil({server, a, b}, [&] { return SamePlace(onServer, onB); }));
    TakeLog();
    EXPECT_EQ(CountSeen("Sending generic initial state update"), 2u);
    EXPECT_EQ(CountSeen("Sending generic state update"), 0u);

    // A move reaches both.
    TransformOf(onServer).SetLocalPosition(Vector3f(-1, 0, 2));
    server->SendStateToAll(onServer);
    ASSERT_TRUE(
        UpdateUntil({server, a, b}, [&] { return SamePlace(onServer, onA) && SamePlace(onServer, onB); }));
    TakeLog();
    // One line for two receivers: both already hold the same state, so a single update is logged
    // for them.
    EXPECT_EQ(CountSeen("Sending generic state update"), 1u);
}

TEST_F(NetworkState, APlayerOutOfScopeGetsNothingUntilItIsBackInScope)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    NetworkView& onServer = MakeView(server, "server", kSharedView);
    NetworkView& onA = MakeView(a, "a", kSharedView);
    TransformOf(onServer).SetLocalPosition(Vector3f(7, 0, 0));
    // Scope is kept by the player's index, which is not its player ID: the first client has index
    // 0, as the log line at the end of this test shows.
    const int32_t index = server->GetPlayerAddressList().front().playerIndex;

    onServer.SetScope(index, false);
    // No frame has run since the view was made, so the scope is set before any state could go out.
    server->SendStateToAll(onServer);
    TakeLog();
    EXPECT_EQ(CountSeen("Sending generic"), 0u);
    // The mark must stay unset while the player is out of scope. Were it set, the player would
    // next get a delta against a state it never received.
    EXPECT_FALSE(onServer.HasSentInitialState(index));

    onServer.SetScope(index, true);
    server->SendStateToAll(onServer);
    ASSERT_TRUE(UpdateUntil({server, a}, [&] { return SamePlace(onServer, onA); }));
    TakeLog();
    EXPECT_EQ(CountSeen("Sending generic initial state update"), 1u);
    // Logged by the first SetScope call and collected by the TakeLog after it.
    EXPECT_TRUE(Seen("Scope index 0 is now out of scope for SceneID: 1 Level Prefix: 0"));
}

TEST_F(NetworkState, AClientsOwnViewTravelsToTheServerAndOnToTheOthersButNeverBack)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    NetworkManager* b = Join(server, {a});
    // The identifier comes from the client and is then given to the views of all three sides.
    const std::optional<NetworkViewID> owned = a->AllocateViewID();
    ASSERT_TRUE(owned.has_value());
    EXPECT_FALSE(owned->IsUnassigned());
    NetworkView& onA = MakeView(a, "a", *owned);
    NetworkView& onServer = MakeView(server, "server", *owned);
    NetworkView& onB = MakeView(b, "b", *owned);
    // The server's view was only given the identifier, and that alone makes A its owner.
    EXPECT_TRUE(onServer.GetOwnerAddress() == server->GetPlayerAddress(a->GetPlayerID()));

    // Sent by the update at the send rate, A to the server, the server to
    // all but A.
    TransformOf(onA).SetLocalPosition(Vector3f(0, 9, 0));
    ASSERT_TRUE(UpdateUntil({server, a, b}, [&] { return SamePlace(onA, onServer) && SamePlace(onA, onB); }));

    // The server's copy sent back to its owner is refused there.
    TransformOf(onServer).SetLocalPosition(Vector3f(5, 5, 5));
    // Addressed to the owner directly, since the regular updates leave it out.
    server->SendState(onServer, server->GetPlayerAddress(a->GetPlayerID()), false);
    ASSERT_TRUE(UpdateUntilLogged(
        {server, a}, "State update for an object this players owns has been received. Packet was ignored."));
    EXPECT_EQ(TransformOf(onA).GetLocalPosition(), Vector3f(0, 9, 0));
}

TEST_F(NetworkState, ViewsGoOutAtMostOncePerSendIntervalAndOnlyInGroupsOfTheMask)
{
    // With a stopped clock, the time between frames is exactly what the test advances.
    foundation::SetClockVirtual(true);
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    // Unreliable views send their full state at every send step, moved or not. The count of
    // messages thus equals steps times views allowed to send.
    NetworkView& inGroup = MakeView(server, "server", NetworkViewID::Scene(0, 1), NetworkView::kUnreliable);
    NetworkView& noGroup =
        MakeView(server, "server-40", NetworkViewID::Scene(0, 2), NetworkView::kUnreliable);
    noGroup.SetGroup(40);
    // Only the low byte names the group: 256 is group 0.
    NetworkView& wrapped =
        MakeView(server, "server-256", NetworkViewID::Scene(0, 3), NetworkView::kUnreliable);
    wrapped.SetGroup(256);
    MakeView(a, "a", NetworkViewID::Scene(0, 1), NetworkView::kUnreliable);
    NetworkView& noGroupOnA = MakeView(a, "a-40", NetworkViewID::Scene(0, 2), NetworkView::kUnreliable);
    noGroupOnA.SetGroup(40);
    MakeView(a, "a-256", NetworkViewID::Scene(0, 3), NetworkView::kUnreliable);
    server->SetSendRate(15);

    // The handshake's frames made a send step already; once the interval
    // has passed the next frame sends, then none within 1/15 s however many
    // frames run.
    foundation::AdvanceVirtualClock(0.1);
    for (int frame = 0; frame < 20; ++frame)
    {
        // A new position in each frame shows that it is the interval, not a lack of change, that
        // holds the sends back.
        TransformOf(inGroup).SetLocalPosition(Vector3f(static_cast<float>(frame), 0, 0));
        server->NetworkUpdate();
    }
    TakeLog();
    // One send step with two views: group 0 and the wrapped 256. The view in group 40 is left out.
    EXPECT_EQ(CountSeen("Sending generic"), 2u);
    foundation::AdvanceVirtualClock(0.05);
    server->NetworkUpdate();
    TakeLog();
    // 0.05 s have passed since the last send, less than 1/15 s, about 0.067.
    EXPECT_EQ(CountSeen("Sending generic"), 2u);
    foundation::AdvanceVirtualClock(0.02);
    server->NetworkUpdate();
    TakeLog();
    // Now 0.05 + 0.02 = 0.07 s have passed, so a second step adds two more messages.
    EXPECT_EQ(CountSeen("Sending generic"), 4u);
    // Of a view's two messages the first was its initial state, so just one is an ordinary update.
    EXPECT_EQ(CountSeen("Sending generic state update, broadcast on, view ID 'SceneID: 1 Level Prefix: 0'"),
              1u);
    EXPECT_EQ(CountSeen("Sending generic state update, broadcast on, view ID 'SceneID: 3 Level Prefix: 0'"),
              1u);
    EXPECT_EQ(CountSeen("Sending generic initial state update, broadcast on, view ID 'SceneID: 2"), 0u);

    // Sent for group 0, the state of what is a group-40 view there is
    // ignored.
    noGroup.SetGroup(0);
    server->SendStateToAll(noGroup);
    ASSERT_TRUE(UpdateUntilLogged({server, a},
                                  "Received state update for view 'SceneID: 2 Level Prefix: 0' and "
                                  "ignored it because the channel 40 is disabled.\n"));
}

// A message as the server would send it, read from just past its header.
netkit::BitStream PlainTransformState(const Vector3f& position, const Quaternionf& rotation)
{
    netkit::BitStream stream;
    StatePacker packer(stream, false);
    Vector3f p = position;
    Quaternionf r = rotation;
    Vector3f s(1, 1, 1);
    // Position, rotation, scale is the order in which ReadStateMessage takes them, so these calls
    // must keep it.
    packer.SerializeVector3(p);
    packer.SerializeQuaternion(r);
    packer.SerializeVector3(s);
    return stream;
}

TEST_F(NetworkState, AnArrivedRotationIsNormalisedOrTakenAsNoneWhenTooShort)
{
    // (0, 3, 0, 4) has length 5 and becomes (0, 0.6, 0, 0.8). The third case has a length of about
    // 0.0000014, too short to give a direction, and becomes the identity like the zero rotation.
    const struct
    {
        Quaternionf sent;
        Quaternionf applied;
    } cases[] = {
        {Quaternionf(0, 3, 0, 4), Quaternionf(0, 0.6f, 0, 0.8f)},
        {Quaternionf(0, 0, 0, 2), Quaternionf(0, 0, 0, 1)},
        {Quaternionf(0, 0, 0.000001f, 0.000001f), Quaternionf::identity},
        {Quaternionf(0, 0, 0, 0), Quaternionf::identity},
    };
    NetworkManager* manager = MakeManager();
    NetworkView& view = MakeView(manager, "view", kSharedView, NetworkView::kUnreliable);
    // A half turn about y, which no case expects, so the first result can't be the rotation the
    // view began with.
    TransformOf(view).SetLocalRotation(Quaternionf(0, 1, 0, 0));
    for (const auto& example : cases)
    {
        netkit::BitStream stream = PlainTransformState(Vector3f(1, 2, 3), example.sent);
        // The stream has no header, so reading starts at bit 0. An unreliable view takes an update
        // without an initial state before it, because each message is complete.
        manager->ReadStateMessage(view, stream, NetworkCallInfo{}, NetworkManager::kStateUpdateMessage);
        const Quaternionf got = TransformOf(view).GetLocalRotation();
        EXPECT_NEAR(got.x, example.applied.x, 1e-6f);
        EXPECT_NEAR(got.y, example.applied.y, 1e-6f);
        EXPECT_NEAR(got.z, example.applied.z, 1e-6f);
        EXPECT_NEAR(got.w, example.applied.w, 1e-6f);
        EXPECT_EQ(TransformOf(view).GetLocalPosition(), Vector3f(1, 2, 3));
    }
}

TEST_F(NetworkState, ADeltaUpdateBeforeTheInitialStateIsIgnored)
{
    NetworkManager* manager = MakeManager();
    NetworkView& sender = MakeView(manager, "sender", kSharedView);
    NetworkView& receiver = MakeView(manager, "receiver", NetworkViewID::Scene(0, 2));
    TransformOf(sender).SetLocalPosition(Vector3f(4, 0, 0));
    std::vector<uint8_t> state;
    netkit::BitStream message;
    manager->WriteStateMessage(sender, message, nullptr, &state, NetworkManager::kInitialStateMessage);

    // Skips the header, which ReadStateMessage expects to have been read already. The kind of
    // message is given by the last argument, so the same bits can be offered first as an update
    // and then as an initial state.
    message.SetReadOffset(kHeaderBits);
    manager->ReadStateMessage(receiver, message, NetworkCallInfo{}, NetworkManager::kStateUpdateMessage);
    TakeLog();
    EXPECT_TRUE(
        Seen("Received state update for view ID SceneID: 2 Level Prefix: 0 but no initial state has ever "
             "been sent. Ignoring message.\n"));
    EXPECT_EQ(TransformOf(receiver).GetLocalPosition(), Vector3f(0, 0, 0));

    // Back to the start of the state, so that the second reading doesn't depend on how far the
    // first one got.
    message.SetReadOffset(kHeaderBits);
    manager->ReadStateMessage(receiver, message, NetworkCallInfo{}, NetworkManager::kInitialStateMessage);
    EXPECT_EQ(TransformOf(receiver).GetLocalPosition(), Vector3f(4, 0, 0));
    EXPECT_TRUE(receiver.HasReceivedInitialState());
}
} // namespace
