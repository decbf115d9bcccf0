/*
 * Checks that the state of rigid bodies, animations and scripts survives one state message, and
 * what is reported when it cannot be sent or taken. Doubles replace the physics and animation
 * modules and keep states in maps keyed by component, so a test fills the sender's entry and
 * compares the receiver's. Sender and receiver are two views of the same manager: the message is
 * written from one and read straight into the other, with no connection between them.
 */
#include "NetworkViewFixture.h"

#include "Runtime/Modules/IAnimationStateNetworkProvider.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Networking/StatePacker.h"
#include "platform/brisol/Ref.h"

#include <map>

namespace
{
// Rigid-body states kept per body.
class PhysicsDouble final : public IPhysics
{
public:
    // States are keyed by component address, so the sender's and the receiver's body have separate
    // entries even though both use this one module.
    void SetRigidbodyState(Component& body, const RigidbodyState& state) override { states[&body] = state; }
    void GetRigidbodyState(Component& body, RigidbodyState& state) override { state = states[&body]; }
    // Only the two state calls above carry data. The overrides from here on answer with zeros,
    // nulls or nothing.
    void GetVelocity(Component&, float velocity[3]) override { velocity[0] = velocity[1] = velocity[2] = 0; }
    void GetGravity(float gravity[3]) override { gravity[0] = gravity[1] = gravity[2] = 0; }
    void SetCapsuleHeight(Component&, float) override {}
    brisol::Ref<brisol::Object> CreateCollision(CollisionRecord&) override;
    int32_t GetColliderMaterial(Component&) override { return 0; }
    int32_t GetMeshColliderMesh(Component&) override { return 0; }
    PhysicsMeshShape* CookMeshShape(Mesh&, MeshShapeKind) override { return nullptr; }
    PhysicsMeshShape* CreateMeshFromCookedData(MeshShapeKind, const uint8_t*, size_t) override
    {
        return nullptr;
    }
    void ReleaseTriangleMeshShape(PhysicsMeshShape*) override {}
    void ReleaseConvexMeshShape(PhysicsMeshShape*) override {}
    void CookToBytes(Mesh&, MeshShapeKind, int32_t, std::vector<uint8_t>&) override {}
    void FreeBuffer(void*) override {}

    std::map<Component*, RigidbodyState> states;
};

// Animation states kept per component.
class AnimationDouble final : public IAnimationStateNetworkProvider
{
public:
    int32_t GetNetworkStateCount(Component& animation) override
    {
        // Looking up an unknown component adds an empty list, so the count is 0. The two calls
        // below index without growing the list, so count must not exceed the number of states a
        // test has put there.
        return static_cast<int32_t>(states[&animation].size());
    }
    void WriteNetworkStates(Component& animation, AnimationStateNetworkRecord* records,
                            int32_t count) override
    {
        for (int32_t i = 0; i < count; ++i)
            records[i] = states[&animation][static_cast<size_t>(i)];
    }
    void ApplyNetworkStates(Component& animation, const AnimationStateNetworkRecord* records,
                            int32_t count) override
    {
        for (int32_t i = 0; i < count; ++i)
            states[&animation][static_cast<size_t>(i)] = records[i];
    }

    std::map<Component*, std::vector<AnimationStateNetworkRecord>> states;
};
} // namespace

brisol::Ref<brisol::Object> PhysicsDouble::CreateCollision(CollisionRecord&)
{
    return {};
}

namespace
{
// The comparison is exact, with no tolerance, so the numbers must travel without being rounded.
bool operator==(const RigidbodyState& a, const RigidbodyState& b)
{
    return std::equal(a.position, a.position + 3, b.position) &&
           std::equal(a.rotation, a.rotation + 4, b.rotation) &&
           std::equal(a.velocity, a.velocity + 3, b.velocity) &&
           std::equal(a.angularVelocity, a.angularVelocity + 3, b.angularVelocity);
}

class NetworkObservedState : public NetworkViewFixture
{
protected:
    void SetUp() override
    {
        NetworkViewFixture::SetUp();
        // The modules are global pointers to members of this fixture, so the manager and its views
        // reach the doubles for as long as the test runs.
        SetIPhysics(&physics);
        SetIAnimationStateNetworkProvider(&animation);
        manager = MakeManager();
    }

    void TearDown() override
    {
        // Cleared while the doubles still exist; left set, the pointers would dangle once the
        // fixture is gone.
        SetIPhysics(nullptr);
        SetIAnimationStateNetworkProvider(nullptr);
        NetworkViewFixture::TearDown();
    }

    // A view observing a new component of type T on its own game object.
    template <class T>
    std::pair<NetworkView*, Component*> Observing(const char* name,
                                                  NetworkView::StateSynchronization synchronization)
    {
        // The counter is raised before use, so the views of a test get scene IDs 1, 2, 3 in the
        // order they are made. A log text expected further down names ID 1 and depends on this.
        NetworkView& view = MakeView(manager, name, NetworkViewID::Scene(0, ++m_NextID), synchronization);
        T& observed = Produce<T>();
        view.GetGameObject().AddComponentInternal(&observed);
        view.SetObserved(&observed);
        return {&view, &observed};
    }

    // The sender's initial state read by the receiver.
    void Exchange(NetworkView& sender, NetworkView& receiver)
    {
        netkit::BitStream message;
        std::vector<uint8_t> state;
        // Only a delta-compressed view is given a state buffer; an unreliable one passes null.
        // Both views of a pair are made with the same mode, so writer and reader agree on the
        // form.
        const bool delta = sender.GetStateSynchronization() == NetworkView::kReliableDeltaCompressed;
        manager->WriteStateMessage(sender, message, nullptr, delta ? &state : nullptr,
                                   NetworkManager::kInitialStateMessage);
        // Reading starts at the state itself, 8 + 64 + 8 + 16 = 96 bits or 12 bytes in. This
        // offset has to change together with what WriteStateMessage puts ahead of the state.
        message.SetReadOffset(8 + 64 + 8 + 16);
        // The empty call info means the reading side hears of an unassigned view ID, which the
        // script test expects.
        manager->ReadStateMessage(receiver, message, NetworkCallInfo{}, NetworkManager::kInitialStateMessage);
    }

    PhysicsDouble physics;
    AnimationDouble animation;
    NetworkManager* manager = nullptr;

private:
    uint32_t m_NextID = 0;
};

TEST_F(NetworkObservedState, ARigidBodyTravelsThroughThePhysicsModuleInBothForms)
{
    for (const auto synchronization : {NetworkView::kReliableDeltaCompressed, NetworkView::kUnreliable})
    {
        auto [sender, body] = Observing<BodyStandIn>("sender", synchronization);
        auto [receiver, copy] = Observing<BodyStandIn>("receiver", synchronization);
        // The four fields all differ, so two swapped ones would show. The rotation has unit
        // length: 0.6 and 0.8 squared give 0.36 + 0.64 = 1.
        physics.states[body] = RigidbodyState{{1, 2, 3}, {0, 0.6f, 0, 0.8f}, {-4, 5, 0.25f}, {0, 0, 9}};
        Exchange(*sender, *receiver);
        EXPECT_TRUE(physics.states[copy] == physics.states[body]) << synchronization;
    }
}

TEST_F(NetworkObservedState, AnimationStatesTravelThroughTheAnimationModuleInTheirOrder)
{
    auto [sender, clips] = Observing<AnimationStandIn>("sender", NetworkView::kReliableDeltaCompressed);
    auto [receiver, copy] = Observing<AnimationStandIn>("receiver", NetworkView::kReliableDeltaCompressed);
    animation.states[clips] = {{true, 0.75f, 1.5f}, {false, 0.0f, 0.0f}, {true, 0.25f, 12.0f}};
    // The receiver needs three entries of its own for the double to write into. Each differs from
    // the sender's in every field, so a record that was skipped would be noticed.
    animation.states[copy] = {{false, 0, 0}, {true, 1, 1}, {false, 0, 0}};
    Exchange(*sender, *receiver);
    ASSERT_EQ(animation.states[copy].size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(animation.states[copy][i].enabled, animation.states[clips][i].enabled) << i;
        EXPECT_EQ(animation.states[copy][i].weight, animation.states[clips][i].weight) << i;
        EXPECT_EQ(animation.states[copy][i].time, animation.states[clips][i].time) << i;
    }
}

// A script's own state: one score, written or read through the packer,
// with the view each call was for.
std::map<Component*, int32_t>& Scores()
{
    // The script hook is a plain function, so its data is static and outlives a test. The test
    // clears it before use.
    static std::map<Component*, int32_t> scores;
    return scores;
}

std::vector<NetworkViewID>& SerializedFor()
{
    static std::vector<NetworkViewID> views;
    return views;
}

void SerializeScore(Component& script, StatePacker& packer, const NetworkCallInfo& info)
{
    // One call serves both directions because the packer takes a reference: writing sends the 42,
    // reading overwrites the receiver's entry with it.
    packer.SerializeInt(Scores()[&script]);
    SerializedFor().push_back(info.viewID);
}

TEST_F(NetworkObservedState, AScriptWritesAndReadsItsOwnStateForItsView)
{
    NetworkScriptHooks hooks = GetNetworkScriptHooks();
    // The current hooks are copied and one is replaced, so the others stay as they were.
    hooks.serializeState = &SerializeScore;
    SetNetworkScriptHooks(hooks);
    Scores().clear();
    SerializedFor().clear();
    auto [sender, script] = Observing<ScriptStandIn>("sender", NetworkView::kReliableDeltaCompressed);
    auto [receiver, copy] = Observing<ScriptStandIn>("receiver", NetworkView::kReliableDeltaCompressed);
    Scores()[script] = 42;
    Exchange(*sender, *receiver);
    EXPECT_EQ(Scores()[copy], 42);
    // Written with the sender's view, read with what the message said.
    EXPECT_EQ(SerializedFor(), (std::vector<NetworkViewID>{sender->GetViewID(), NetworkViewID{}}));
}

TEST_F(NetworkObservedState, StateForWhatCannotTakeItIsReportedAndLeavesTheViewAlone)
{
    auto [sender, body] = Observing<BodyStandIn>("sender", NetworkView::kUnreliable);
    physics.states[body] = RigidbodyState{{1, 2, 3}, {0, 0, 0, 1}, {0, 0, 0}, {0, 0, 0}};

    NetworkView* unsupported = Observing<Unobservable>("unsupported", NetworkView::kUnreliable).first;
    Exchange(*sender, *unsupported);
    TakeLog();
    EXPECT_TRUE(
        Seen("Network View synchronization error. Received packet but the observed class is not supported "
             "as a synchronization type"));

    auto [orphan, gone] = Observing<BodyStandIn>("orphan", NetworkView::kUnreliable);
    // The component still exists on the game object; only the view's link to it is cut, so the
    // view is found but has nothing to apply the state to.
    orphan->SetObserved(nullptr);
    Exchange(*sender, *orphan);
    TakeLog();
    EXPECT_TRUE(
        Seen("Receiving state for an object whose network view exists but the observed object no longer "
             "exists"));
    // Any access through the double would have added an entry for this body, so its absence shows
    // that the module was never asked about it.
    EXPECT_EQ(physics.states.count(gone), 0u);

    // Without the physics module a body's state cannot be read.
    SetIPhysics(nullptr);
    NetworkView* bodiless = Observing<BodyStandIn>("bodiless", NetworkView::kUnreliable).first;
    // The first part already logged a line beginning with the same synchronization error, so the
    // old lines must go before the last check.
    seen.clear();
    Exchange(*sender, *bodiless);
    TakeLog();
    // Reported by the writing side: scene ID 1 is the sender, the first view made in this test.
    // The line after it comes from the reading side.
    EXPECT_TRUE(
        Seen("The network view 'SceneID: 1 Level Prefix: 0' observes no component whose state can be sent"));
    EXPECT_TRUE(Seen("Network View synchronization error."));
}
} // namespace
