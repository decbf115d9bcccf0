/*
 * Runs the fixture's scene step by step and checks where bodies end up and which contact, trigger
 * and sleep events are recorded. Most tests place boxes, call Step and compare the events gathered
 * so far, so the counts add up over a test's steps. Two of them reach through KitScene to Bullet's
 * manifolds, to add contact points or to read the combined material values. PileTest builds and
 * releases whole kits itself to compare two runs, and the last tests cover refused step lengths
 * and the lifetime of materials.
 */
#include "tests/platform/physicskit/KitFixture.h"

#include "platform/physicskit/KitWorld.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace physicskit::testing
{
namespace
{
constexpr uint32_t kReportFoundLost = kPairNotifyTouchFound | kPairNotifyTouchLost | kPairNotifyContactPoints;

TEST_F(KitTest, FilterShaderDecidesWhichBoxesLandAndWhichPairsReport)
{
    StaticBox(At(0, -0.5f, 0), Vec3{10, 0.5f, 10}, 7);
    RigidDynamic* lands = DynamicBox(At(-3, 1, 0), Vec3{0.5f, 0.5f, 0.5f}, 0, kReportFoundLost);
    RigidDynamic* passes = DynamicBox(At(3, 1, 0), Vec3{0.5f, 0.5f, 0.5f}, 8, kReportFoundLost);
    RigidDynamic* silent = DynamicBox(At(0, 1, 0), Vec3{0.5f, 0.5f, 0.5f}, 0);
    // 60 steps of 0.02 are 1.2 seconds. Falling the 0.5 to the floor's top takes about a third of
    // a second, so the landed boxes have time to settle, while the one that passes through drops
    // some 7 units.
    Step(60);

    EXPECT_NEAR(lands->GetGlobalPose().p.y, 0.5f, 0.05f);
    EXPECT_NEAR(silent->GetGlobalPose().p.y, 0.5f, 0.05f);
    EXPECT_LT(passes->GetGlobalPose().p.y, -1.0f); // layers 7 and 8 never meet
    // Only the pair that asked for reports has them: one found, no persists.
    ASSERT_EQ(events.contacts.size(), 1u);
    // Persists was not requested, so the many steps of resting add no further records.
    EXPECT_EQ(events.contacts[0].events, uint32_t(kPairNotifyTouchFound));
    EXPECT_EQ(events.headers[0].actors[1], lands); // the body's shape is newer: the higher id
    EXPECT_GT(events.contacts[0].pointCount, 0u);
    EXPECT_LT(events.contacts[0].points[0].normal.y, -0.9f); // from shape 1 (the body) down to shape 0
}

TEST_F(KitTest, KinematicEntersAndLeavesATriggerInTheStepItMoves)
{
    RigidStatic* trigger = StaticBox(At(5, 0, 0), Vec3{1, 1, 1}, 0, 0, true);
    RigidDynamic* mover = DynamicBox(At(0, 0, 0), Vec3{0.5f, 0.5f, 0.5f}, 0, 0, true);
    // A step without a target shows that a kinematic body away from the trigger reports nothing.
    Step();
    EXPECT_TRUE(events.triggers.empty());

    mover->SetKinematicTarget(At(5, 0, 0));
    Step();
    // The comparison is exact on purpose: a kinematic body must arrive at its target, not near it.
    EXPECT_EQ(mover->GetGlobalPose().p.x, 5.0f); // met in one step
    ASSERT_EQ(events.triggers.size(), 1u);
    Shape* triggerShape = nullptr;
    trigger->GetShapes(&triggerShape, 1);
    EXPECT_EQ(events.triggers[0].status, uint32_t(kPairNotifyTouchFound));
    EXPECT_EQ(events.triggers[0].triggerShape, triggerShape);
    EXPECT_EQ(events.triggers[0].otherActor, mover);

    Step(3);
    EXPECT_EQ(events.triggers.size(), 1u); // triggers have no stays

    mover->SetKinematicTarget(At(0, 0, 0));
    Step();
    ASSERT_EQ(events.triggers.size(), 2u);
    EXPECT_EQ(events.triggers[1].status, uint32_t(kPairNotifyTouchLost));
    // No removal flag is set, since both shapes still exist and the pair ended by movement alone.
    EXPECT_EQ(events.triggers[1].flags, 0u);
}

TEST_F(KitTest, RemovedShapeLosesItsTriggerPairByIdWithItsPointerGone)
{
    StaticBox(At(0, 0, 0), Vec3{1, 1, 1}, 0, 0, true);
    RigidDynamic* body = DynamicBox(At(0, 0, 0), Vec3{0.5f, 0.5f, 0.5f}, 0, 0, true);
    Step();
    ASSERT_EQ(events.triggers.size(), 1u);
    // The id is saved while the shape exists, because after its removal nothing else in the event
    // can identify it.
    uint64_t bodyShapeId = events.triggers[0].otherShapeId;

    Shape* shape = nullptr;
    body->GetShapes(&shape, 1);
    // The detaching itself is not checked for an event: the loss is expected with the next step,
    // by which time the pointers to shape and actor must be null rather than stale.
    body->DetachShape(*shape);
    Step();
    ASSERT_EQ(events.triggers.size(), 2u);
    const TriggerPair& lost = events.triggers[1];
    EXPECT_EQ(lost.status, uint32_t(kPairNotifyTouchLost));
    EXPECT_EQ(lost.otherShape, nullptr);
    EXPECT_EQ(lost.otherActor, nullptr);
    EXPECT_EQ(lost.otherShapeId, bodyShapeId);
    EXPECT_EQ(lost.flags, uint32_t(TriggerPair::kRemovedOtherShape));
    EXPECT_NE(lost.triggerShape, nullptr);
}

TEST_F(KitTest, ContactRecordKeepsSixteenOfFortyPoints)
{
    StaticBox(At(0, -0.5f, 0), Vec3{10, 0.5f, 10});
    // The box is sunk 0.01 into the floor, so the first step already yields a contact.
    RigidDynamic* body = DynamicBox(At(0, 0.49f, 0), Vec3{0.5f, 0.5f, 0.5f}, 0, kPairNotifyTouchPersists | kReportFoundLost);
    Step();
    ASSERT_EQ(events.contacts.size(), 1u);

    // Bullet keeps four points per manifold: give the pair ten manifolds of
    // four after the step, as a pair of detailed shapes would have.
    scene->Simulate(0.02f);
    btDiscreteDynamicsWorld& world = static_cast<KitScene*>(scene)->World();
    btDispatcher& dispatcher = *world.getDispatcher();
    const btCollisionObject* bodyObject = &static_cast<KitDynamic*>(body)->Body();
    const btPersistentManifold* original = dispatcher.getManifoldByIndexInternal(0);
    // Bullet may store the two bodies in either order, so the ground is whichever one is not the
    // box.
    const btCollisionObject* ground = original->getBody0() == bodyObject ? original->getBody1() : original->getBody0();
    std::vector<btPersistentManifold*> added;
    int points = 0;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
        points += dispatcher.getManifoldByIndexInternal(m)->getNumContacts();
    // The step's own points count towards the 40. If it left 4, nine manifolds of four are added;
    // the second bound in the inner loop stops at 40 when the remainder is not a multiple of four.
    while (points < 40)
    {
        btPersistentManifold* manifold = dispatcher.getNewManifold(ground, bodyObject);
        for (int i = 0; i < 4 && points < 40; ++i, ++points)
        {
            btManifoldPoint point(btVector3(0, 0, 0), btVector3(0, 0, 0), btVector3(0, 1, 0), -0.001f);
            point.m_index1 = 0;
            manifold->addManifoldPoint(point);
        }
        added.push_back(manifold);
    }
    ASSERT_TRUE(scene->FetchResults(true));
    // Manifolds taken from the dispatcher by hand have to be given back by hand, and only after
    // the fetch has read them.
    for (btPersistentManifold* manifold : added)
        dispatcher.releaseManifold(manifold);

    ASSERT_EQ(events.contacts.size(), 2u);
    EXPECT_EQ(events.contacts[1].events, uint32_t(kPairNotifyTouchPersists));
    EXPECT_EQ(events.contacts[1].pointCount, ContactPair::kMaxPoints);
}

TEST_F(KitTest, RestingBoxFallsAsleepAndItsPairGoesQuiet)
{
    StaticBox(At(0, -0.5f, 0), Vec3{10, 0.5f, 10});
    RigidDynamic* body = DynamicBox(At(0, 0.6f, 0), Vec3{0.5f, 0.5f, 0.5f}, 0,
                                    kPairNotifyTouchPersists | kReportFoundLost);
    int steps = 0;
    // The cap of 500 steps, 10 seconds, turns a body that never sleeps into a failed check instead
    // of an endless loop.
    while (!body->IsSleeping() && steps < 500)
    {
        Step();
        ++steps;
    }
    ASSERT_TRUE(body->IsSleeping());
    EXPECT_EQ(events.slept, 1u);
    size_t reported = events.contacts.size();
    EXPECT_GT(reported, 2u); // found, then persists while it settled
    Step(10);
    // Ten steps asleep must add no persists, although the boxes still touch.
    EXPECT_EQ(events.contacts.size(), reported);
    body->WakeUp();
    Step();
    EXPECT_EQ(events.contacts.size(), reported + 1);
    // The touch never ended during the sleep, so waking resumes with persists and not with another
    // found.
    EXPECT_EQ(events.contacts.back().events, uint32_t(kPairNotifyTouchPersists));
}

// Each value is used for both friction and restitution of its material, which is why one expected
// result covers the two.
struct CombineCase
{
    CombineMode modeA, modeB;
    float valueA, valueB, expected;
};

class CombineModeTest : public KitTest, public ::testing::WithParamInterface<CombineCase>
{
};

TEST_P(CombineModeTest, NewContactPointTakesTheStrongerMode)
{
    const CombineCase& c = GetParam();
    Material* ground = physics->CreateMaterial(c.valueA, c.valueA, c.valueA);
    Material* box = physics->CreateMaterial(c.valueB, c.valueB, c.valueB);
    ground->SetFrictionCombineMode(c.modeA);
    ground->SetRestitutionCombineMode(c.modeA);
    box->SetFrictionCombineMode(c.modeB);
    box->SetRestitutionCombineMode(c.modeB);
    RigidStatic* floor = StaticBox(At(0, -0.5f, 0), Vec3{10, 0.5f, 10});
    // Sunk 0.05 into the floor, so that a single step creates the contact point to be read.
    RigidDynamic* body = DynamicBox(At(0, 0.45f, 0), Vec3{0.5f, 0.5f, 0.5f});
    Shape* shape = nullptr;
    floor->GetShapes(&shape, 1);
    // Replaces the material that AddShape gave the shape, before the first contact is made.
    shape->SetMaterial(*ground);
    body->GetShapes(&shape, 1);
    shape->SetMaterial(*box);
    Step();

    btDispatcher& dispatcher = *static_cast<KitScene*>(scene)->World().getDispatcher();
    ASSERT_GT(dispatcher.getNumManifolds(), 0);
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(0);
    ASSERT_GT(manifold->getNumContacts(), 0);
    EXPECT_FLOAT_EQ(manifold->getContactPoint(0).m_combinedFriction, c.expected);
    EXPECT_FLOAT_EQ(manifold->getContactPoint(0).m_combinedRestitution, c.expected);
}

// In order: the average of 0.2 and 0.8 is 0.5; min beats average and gives 0.2; multiply beats min
// and gives 0.5 * 0.8 = 0.4, where min would give 0.5; max beats average and gives 0.8. Mixed
// modes show which one wins.
INSTANTIATE_TEST_SUITE_P(Modes, CombineModeTest,
                         ::testing::Values(CombineCase{kCombineAverage, kCombineAverage, 0.2f, 0.8f, 0.5f},
                                           CombineCase{kCombineMin, kCombineAverage, 0.2f, 0.8f, 0.2f},
                                           CombineCase{kCombineMultiply, kCombineMin, 0.5f, 0.8f, 0.4f},
                                           CombineCase{kCombineAverage, kCombineMax, 0.2f, 0.8f, 0.8f}));

TEST_F(KitTest, KinematicTargetPushesWhatIsInItsWay)
{
    RigidDynamic* pusher = DynamicBox(At(0, 0, 0), Vec3{0.5f, 0.5f, 0.5f}, 0, 0, true);
    RigidDynamic* pushed = DynamicBox(At(1.2f, 0, 0), Vec3{0.5f, 0.5f, 0.5f});
    // There is no floor here, so without this the box would fall out of the pusher's way.
    pushed->SetActorFlag(kActorDisableGravity, true);
    Step();
    // The gap between the boxes is 0.2. Moving by 0.5 brings the pusher's face to 1.0, which is
    // 0.3 into the other box.
    pusher->SetKinematicTarget(At(0.5f, 0, 0));
    Step();
    EXPECT_EQ(pusher->GetGlobalPose().p.x, 0.5f);
    Pose target;
    EXPECT_FALSE(pusher->GetKinematicTarget(target)); // used up by the step
    // The overlap arises at the end of the previous step; another one lets the solver act on it
    // before the velocity is checked.
    Step();
    EXPECT_GT(pushed->GetLinearVelocity().x, 0.0f);
}

class PileTest : public KitTest
{
protected:
    // Left empty because RunPile makes a kit for each run. TearDown is still inherited and
    // releases a kit, so a test must leave one alive at its end.
    void SetUp() override {}
    std::vector<uint32_t> RunPile(CpuDispatcher* dispatcher)
    {
        MakeKit(dispatcher);
        StaticBox(At(0, -0.5f, 0), Vec3{10, 0.5f, 10});
        std::vector<RigidDynamic*> boxes;
        // Box i starts 1.05 above the one before, leaving a gap of 0.05, and is shifted sideways
        // so that the pile topples and makes many contacts.
        for (int i = 0; i < 12; ++i)
            boxes.push_back(DynamicBox(At(0.3f * float(i % 3), 0.6f + 1.05f * float(i), 0.2f * float(i % 2)),
                                       Vec3{0.5f, 0.5f, 0.5f}, 0, kReportFoundLost));
        Step(100);
        std::vector<uint32_t> bits;
        for (RigidDynamic* box : boxes)
        {
            Pose pose = box->GetGlobalPose();
            float values[7] = {pose.p.x, pose.p.y, pose.p.z, pose.q.x, pose.q.y, pose.q.z, pose.q.w};
            for (float value : values)
            {
                uint32_t word;
                // The bits are compared rather than the floats: 0 and -0 would count as equal
                // floats, and even a tiny drift shows up. A run yields 12 * 7 + 1 = 85 words.
                std::memcpy(&word, &value, sizeof(word));
                bits.push_back(word);
            }
        }
        bits.push_back(static_cast<uint32_t>(events.contacts.size()));
        ReleaseKit();
        // The recorder outlives the kit, so without this the second run's contact count would
        // include the first's.
        events = RecordingEvents{};
        return bits;
    }
};

TEST_F(PileTest, HundredStepsAreBitIdenticalInlineAndOnAWorker)
{
    std::vector<uint32_t> inlineBits = RunPile(nullptr);
    // The dispatcher is declared ahead of the run that uses it, and RunPile releases its kit
    // before returning, so no scene is left pointing at it.
    ThreadDispatcher worker;
    std::vector<uint32_t> workerBits = RunPile(&worker);
    EXPECT_EQ(inlineBits, workerBits);
    MakeKit(nullptr); // for TearDown
}
TEST_F(KitTest, StepOfNoPositiveFiniteLengthIsRefusedAndMovesNothing)
{
    RigidDynamic* box = DynamicBox(At(0, 1, 0), Vec3{0.5f, 0.5f, 0.5f});
    for (float dt : {std::nanf(""), -0.02f, 0.0f, std::numeric_limits<float>::infinity()})
    {
        // Cleared in each round so that the count of 1 below speaks for this step length alone.
        errors.messages.clear();
        scene->Simulate(dt);
        // The fetch must succeed even after a refused step, so a host that always pairs the two
        // calls does not get stuck.
        EXPECT_TRUE(scene->FetchResults(true));
        EXPECT_EQ(box->GetGlobalPose().p.y, 1.0f) << dt;
        ASSERT_EQ(errors.messages.size(), 1u) << dt;
        EXPECT_NE(errors.messages[0].find("Scene::Simulate: the step must last a positive, finite time"),
                  std::string::npos);
    }
    // An ordinary step afterwards shows that the refusals left the scene able to run.
    Step();
    EXPECT_LT(box->GetGlobalPose().p.y, 1.0f);
}

// A host may release a material while shapes still name it: they keep it
// until they let go of it.
TEST_F(KitTest, ReleasedMaterialLastsWhileShapesUseIt)
{
    Material* ice = physics->CreateMaterial(0.0f, 0.0f, 0.0f);
    Material* rubber = physics->CreateMaterial(1.0f, 1.0f, 0.5f);
    // Built by hand because AddShape would give the shape the fixture's material.
    RigidStatic* ground = physics->CreateRigidStatic(At(0, -0.5f, 0));
    Shape* floor = ground->CreateShape(BoxGeometry{Vec3{10, 0.5f, 10}}, *ice, kShapeSimulation | kShapeSceneQuery);
    scene->AddActor(*ground);
    actors.push_back(ground);
    ice->Release();
    // The released material leaves the count at once, although the floor's shape still holds it.
    EXPECT_EQ(physics->GetMaterialCount(), 2u); // the fixture's and the rubber
    DynamicBox(At(0, 0.5f, 0), Vec3{0.5f, 0.5f, 0.5f}); // its contacts combine the floor's material
    Step(10);
    EXPECT_EQ(floor->GetMaterial()->GetDynamicFriction(), 0.0f);

    floor->SetMaterial(*rubber);
    // The shape now holds rubber, so the release takes away only the host's share. The value read
    // after ten more steps must still be rubber's 0.5.
    rubber->Release();
    Step(10);
    EXPECT_EQ(floor->GetMaterial()->GetRestitution(), 0.5f);
}

} // namespace
} // namespace physicskit::testing
