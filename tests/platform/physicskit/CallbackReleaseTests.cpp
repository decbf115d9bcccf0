/*
 * Destroys an actor from inside a simulation callback and checks what the same Step and the
 * following ones still report about it. ReleasingEvents records the events and performs the
 * release, and the fixture connects it to the scene and to the list of actors it must keep up to
 * date. A test builds its boxes, picks a victim and the callback that releases it, then steps the
 * scene and reads the records. After the release, reports may identify the actor's shape by id but
 * must not hand out pointers to it.
 */
#include "tests/platform/physicskit/KitFixture.h"

#include <algorithm>

namespace physicskit::testing
{
namespace
{
// Leaves out the persisting event, so a resting pair reports once when touch begins and once when
// it ends.
constexpr uint32_t kReportFoundLost = kPairNotifyTouchFound | kPairNotifyTouchLost;

// Records what it is handed and releases one actor the first time a
// callback of the chosen kind runs, as a host that destroys objects in
// their event handlers does.
class ReleasingEvents final : public SimulationEventCallback
{
public:
    void OnTrigger(const TriggerPair* pairs, uint32_t count) override
    {
        // The pairs are copied before the release, so the record shows what the callback was
        // handed, not what became of it.
        triggers.insert(triggers.end(), pairs, pairs + count);
        if (releaseInTrigger)
            ReleaseVictim();
    }
    void OnContact(const ContactPairHeader&, const ContactPair* pairs, uint32_t count) override
    {
        contacts.insert(contacts.end(), pairs, pairs + count);
        // Contacts are the choice when both flags are false. Setting releaseOnWake does not switch
        // off releaseInTrigger, which is true by default.
        if (!releaseInTrigger && !releaseOnWake)
            ReleaseVictim();
    }
    void OnWake(RigidActor** woken, uint32_t count) override
    {
        this->woken.insert(this->woken.end(), woken, woken + count);
        if (releaseOnWake)
            ReleaseVictim();
    }
    void OnSleep(RigidActor** asleep, uint32_t count) override
    {
        this->asleep.insert(this->asleep.end(), asleep, asleep + count);
    }

    // Does nothing without a victim, so a test can run ordinary steps first and set one later. The
    // pointer is cleared last because the erase still needs its value, and clearing it keeps a
    // second callback from releasing the actor again.
    void ReleaseVictim()
    {
        if (victim == nullptr)
            return;
        victim->Release();
        // The fixture's list must drop the actor too, or it would keep a pointer to a released
        // object.
        std::erase(*owned, victim);
        victim = nullptr;
    }

    RigidActor* victim = nullptr;
    std::vector<RigidActor*>* owned = nullptr;
    bool releaseInTrigger = true;
    bool releaseOnWake = false;
    std::vector<TriggerPair> triggers;
    std::vector<RigidActor*> woken, asleep;
    std::vector<ContactPair> contacts;
};

class CallbackReleaseTest : public KitTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the scene is used below.
        KitTest::SetUp();
        releasing.owned = &actors;
        scene->SetSimulationEventCallback(&releasing);
    }

    ReleasingEvents releasing;
};

TEST_F(CallbackReleaseTest, ActorReleasedOnEnteringLosesItsPairAsRemovedAtTheNextFetch)
{
    StaticBox(At(0, 0, 0), Vec3{1, 1, 1}, 0, 0, true);
    releasing.victim = DynamicBox(At(0, 0, 0), Vec3{0.5f, 0.5f, 0.5f}, 0, 0, true);
    Step();
    ASSERT_EQ(releasing.triggers.size(), 1u);
    // A null victim proves that the release took place inside the callback.
    ASSERT_EQ(releasing.victim, nullptr);
    // The recorded pointers now refer to a released shape, so the id is what the test carries
    // forward.
    uint64_t goneId = releasing.triggers[0].otherShapeId;

    Step();
    ASSERT_EQ(releasing.triggers.size(), 2u);
    // This refers into the vector, which the next Step may grow and move, so it is not read after
    // that.
    const TriggerPair& lost = releasing.triggers[1];
    EXPECT_EQ(lost.status, uint32_t(kPairNotifyTouchLost));
    EXPECT_EQ(lost.otherShapeId, goneId);
    EXPECT_EQ(lost.otherShape, nullptr);
    EXPECT_EQ(lost.otherActor, nullptr);
    EXPECT_EQ(lost.flags, uint32_t(TriggerPair::kRemovedOtherShape));
    // The lost event must come once; a further step adds nothing.
    Step();
    EXPECT_EQ(releasing.triggers.size(), 2u);
}

TEST_F(CallbackReleaseTest, ActorReleasedInAContactReportIsGoneFromTheTriggerPairsOfThatFetch)
{
    // Ids: the trigger lowest, then the ground, then the body, so the body's
    // trigger pair is met before its contact pair.
    StaticBox(At(0, 0, 0), Vec3{2, 2, 2}, 0, 0, true);
    // The ground's top is at -0.5 + 0.5 = 0 and the body's underside at 0.5 - 0.5 = 0, so they
    // touch in the first step, well inside the trigger's reach of 2.
    StaticBox(At(0, -0.5f, 0), Vec3{10, 0.5f, 10}, 0, kReportFoundLost);
    releasing.releaseInTrigger = false;
    releasing.victim = DynamicBox(At(0, 0.5f, 0), Vec3{0.5f, 0.5f, 0.5f}, 0, kReportFoundLost);
    Step();
    ASSERT_EQ(releasing.contacts.size(), 1u);
    ASSERT_EQ(releasing.victim, nullptr);
    ASSERT_EQ(releasing.triggers.size(), 1u);
    EXPECT_EQ(releasing.triggers[0].status, uint32_t(kPairNotifyTouchFound));
    // The record was copied on entry to OnTrigger, so a null here means that the contact callback
    // had already released the body and the pair was updated before it was handed out.
    EXPECT_EQ(releasing.triggers[0].otherShape, nullptr);
    EXPECT_EQ(releasing.triggers[0].otherActor, nullptr);
    EXPECT_EQ(releasing.triggers[0].flags, uint32_t(TriggerPair::kRemovedOtherShape));

    Step();
    ASSERT_EQ(releasing.triggers.size(), 2u);
    EXPECT_EQ(releasing.triggers[1].status, uint32_t(kPairNotifyTouchLost));
    EXPECT_EQ(releasing.triggers[1].otherShape, nullptr);
    ASSERT_EQ(releasing.contacts.size(), 2u);
    EXPECT_EQ(releasing.contacts[1].events, uint32_t(kPairNotifyTouchLost));
    // The flag is masked out so that other flags on the pair do not matter. Index 1 is the body,
    // whose id is higher than the ground's.
    EXPECT_EQ(releasing.contacts[1].flags & ContactPair::kRemovedShape1,
              uint32_t(ContactPair::kRemovedShape1));
    EXPECT_EQ(releasing.contacts[1].shapes[1], nullptr);
}
TEST_F(CallbackReleaseTest, ActorReleasedInAContactReportHasNoPersistingPairInThatFetch)
{
    constexpr uint32_t kAllTouches = kReportFoundLost | kPairNotifyTouchPersists;
    StaticBox(At(0, -0.5f, 0), Vec3{10, 0.5f, 10}, 0, kAllTouches);
    DynamicBox(At(-2, 0.5f, 0), Vec3{0.5f, 0.5f, 0.5f}, 0, kAllTouches);
    RigidDynamic* doomed = DynamicBox(At(2, 0.5f, 0), Vec3{0.5f, 0.5f, 0.5f}, 0, kAllTouches);
    releasing.releaseInTrigger = false;
    // With no victim set yet, nothing is released. Two bodies each report found and then
    // persisting, which makes four records.
    Step(2);
    ASSERT_EQ(releasing.contacts.size(), 4u);
    // The doomed body was made last and its pair is reported last. Its report must come after the
    // other body's, since that one triggers the release.
    uint64_t doomedId = releasing.contacts.back().shapeIds[1];

    releasing.victim = doomed;
    Step();
    ASSERT_EQ(releasing.contacts.size(), 5u); // the other body's pair alone
    EXPECT_EQ(releasing.contacts[4].events, uint32_t(kPairNotifyTouchPersists));
    EXPECT_NE(releasing.contacts[4].shapeIds[1], doomedId);

    Step();
    // The search starts at record 5 because the doomed shape's id also appears in the records of
    // the first two steps.
    auto lost = std::find_if(releasing.contacts.begin() + 5, releasing.contacts.end(),
                             [&](const ContactPair& pair) { return pair.shapeIds[1] == doomedId; });
    ASSERT_NE(lost, releasing.contacts.end());
    EXPECT_EQ(lost->events, uint32_t(kPairNotifyTouchLost));
    EXPECT_EQ(lost->shapes[1], nullptr);
    EXPECT_EQ(lost->flags & ContactPair::kRemovedShape1, uint32_t(ContactPair::kRemovedShape1));
}
TEST_F(CallbackReleaseTest, BodyReleasedOnAWakeIsNotReportedFallingAsleep)
{
    RigidDynamic* waking = DynamicBox(At(-3, 5, 0), Vec3{0.5f, 0.5f, 0.5f});
    RigidDynamic* doomed = DynamicBox(At(3, 5, 0), Vec3{0.5f, 0.5f, 0.5f});
    waking->PutToSleep();
    Step();
    ASSERT_EQ(releasing.asleep, std::vector<RigidActor*>{waking});

    // Both changes are made before one Step, so a wake and a sleep are due together. OnWake has to
    // run first for the release to come before the sleep report.
    waking->WakeUp();
    doomed->PutToSleep();
    // The trigger flag keeps its default, which has no effect here as the scene holds no trigger.
    releasing.releaseOnWake = true;
    releasing.victim = doomed;
    Step();
    EXPECT_EQ(releasing.woken, std::vector<RigidActor*>{waking});
    ASSERT_EQ(releasing.victim, nullptr);
    EXPECT_EQ(releasing.asleep, std::vector<RigidActor*>{waking}); // nothing new
}

} // namespace
} // namespace physicskit::testing
