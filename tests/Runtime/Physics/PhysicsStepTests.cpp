/*
 * Runs whole fixed physics steps and checks which trigger and collision messages reach which game
 * object, in what order. The listener components route their handlers through Record, which adds
 * one line of text per message to the shared list behind Heard(). A test builds its boxes, calls
 * FixedUpdatePhysics, then drains the list with TakeHeard and compares it with the expected text.
 * The list and the delivery flag are static and outlive a test, so the fixture resets both in
 * SetUp, where it also installs the 0.02 s clock the steps run on.
 */
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CollisionRecord.h"
#include "Runtime/Physics/PhysicsStep.h"
#include "Runtime/Physics/Rigidbody.h"
#include "tests/Runtime/Physics/PhysicsTestFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// "<message> <receiver> <argument>" per trigger or collision message; for a
// collision the argument is the other party's collider as the side sees it.
std::vector<std::string>& Heard()
{
    // Built on first use and shared by the handlers, which are plain functions with no test object
    // to write to.
    static std::vector<std::string> heard;
    return heard;
}

// Whether every message arrived while immediate destruction was refused.
bool g_AllDeliveredForbidden = true;

void Record(Object* receiver, int messageID, MessageData& data)
{
    // Sticky: one message delivered while immediate destruction is allowed keeps it false until
    // the next SetUp. With no messages it stays true, so it proves something only beside a check
    // of the heard list.
    g_AllDeliveredForbidden = g_AllDeliveredForbidden && IsImmediateDestroyForbidden() != 0;
    const std::string receiverName = static_cast<Component*>(receiver)->GetGameObject().GetName();
    std::string entry = std::string(GetMessageHandler().GetMessageName(messageID)) + " " + receiverName + " ";
    // The type decides how the untyped value is read back. Anything that is not a collision is
    // taken for a Collider pointer, so this handler fits trigger and collision messages only.
    if (data.type == kMessageDataCollision)
    {
        const auto& record = *reinterpret_cast<CollisionRecord*>(data.value);
        // Side 0 means the receiver belongs to collider0, so the other party is collider1. For the
        // pair ground and crate, side 0 gives "OnCollisionEnter ground crate ..." and the other
        // side gives "OnCollisionEnter crate ground ...".
        const Collider* other = record.side == 0 ? record.collider1 : record.collider0;
        entry += other->GetGameObject().GetName();
        entry += " contacts " + std::to_string(record.contacts.size());
    }
    else
    {
        entry += reinterpret_cast<Collider*>(data.value)->GetGameObject().GetName();
    }
    // Entries keep the order of delivery, and several tests compare that order exactly.
    Heard().push_back(entry);
}

// Messages is only the mask the component announces; it does not limit which handlers are
// registered. Two instantiations differ in their class ID and this mask alone, and each needs an
// ID that no other listener here uses (244 to 248 are taken).
template <int32_t ClassID, uint32_t Messages>
class PhysicsListener : public Component
{
    ORVEX_DECLARE_CLASS(PhysicsListener, Component, ClassID, false)
public:
    PhysicsListener(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        // All six handlers are registered whatever the mask says, so a message missing from the
        // list was not delivered, rather than delivered to nobody.
        for (const MessageIdentifier* message : {&kOnTriggerEnter, &kOnTriggerExit, &kOnTriggerStay,
                                                 &kOnCollisionEnter, &kOnCollisionExit, &kOnCollisionStay})
            RegisterMessageHandler(kClassID, *message, &Record, message->parameterType);
    }
    // Listener2 leaves out the 0x200 that StayingListener has, and a pair with only Listener2 on
    // both sides gets no stay messages.
    uint32_t GetSupportedMessages() override { return Messages; }
};
// The trigger's handler of "OnTriggerEnter": records the message, then tries
// to destroy the entering object at once, which delivery must refuse.
void RecordAndDestroyTheOther(Object* receiver, int messageID, MessageData& data)
{
    // Recorded first, while the entering collider and its object are certain to be there to be
    // named.
    Record(receiver, messageID, data);
    DestroyObjectWithChecks(&reinterpret_cast<Collider*>(data.value)->GetGameObject());
}

// Its exit handler only records. It is there so that an exit sent to the trigger after the other
// object is destroyed would show up in the list.
class DestroyingListener : public Component
{
    ORVEX_DECLARE_CLASS(DestroyingListener, Component, 248, false)
public:
    DestroyingListener(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        RegisterMessageHandler(kClassID, kOnTriggerEnter, &RecordAndDestroyTheOther, kOnTriggerEnter.parameterType);
        RegisterMessageHandler(kClassID, kOnTriggerExit, &Record, kOnTriggerExit.parameterType);
    }
    // Announces nothing, yet its enter handler is still expected to run: a trigger's enter does
    // not depend on this mask.
    uint32_t GetSupportedMessages() override { return 0; }
};

// On "OnTriggerEnter" records it, then turns off the entering collider's
// object and tries to destroy that collider at once (refused during delivery).
class HostileListener : public Component
{
    ORVEX_DECLARE_CLASS(HostileListener, Component, 246, false)
public:
    HostileListener(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        RegisterMessageHandler(kClassID, kOnTriggerEnter, &Attack, kOnTriggerEnter.parameterType);
    }
    uint32_t GetSupportedMessages() override { return 0; }

private:
    static void Attack(Object* receiver, int messageID, MessageData& data)
    {
        Record(receiver, messageID, data);
        auto* entering = reinterpret_cast<Collider*>(data.value);
        GameObject& victim = entering->GetGameObject();
        // A collider on the listener's own object is recorded but left alone, so the listener does
        // not turn itself off.
        if (&victim == &static_cast<Component*>(receiver)->GetGameObject())
            return;
        // Takes effect during delivery, so pairs still waiting may now involve an inactive object.
        // The destroy that follows is refused with a logged message, which leaves the collider
        // alive but inactive.
        victim.SetActive(false);
        DestroyObjectWithChecks(entering);
    }
};

// On its first "OnTriggerEnter" or "OnCollisionEnter" records it and
// rebuilds the box of the object set beforehand by turning it off and on again.
class RebuildingListener : public Component
{
    ORVEX_DECLARE_CLASS(RebuildingListener, Component, 247, false)
public:
    RebuildingListener(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        RegisterMessageHandler(kClassID, kOnTriggerEnter, &Rebuild, kOnTriggerEnter.parameterType);
        RegisterMessageHandler(kClassID, kOnCollisionEnter, &Rebuild, kOnCollisionEnter.parameterType);
    }
    // Announces nothing, though its collision handler is used too: in the test with two crates it
    // is their Listener2 that announces the collision.
    uint32_t GetSupportedMessages() override { return 0; }
    // The object whose box is to be rebuilt, or null for none. A test sets it before stepping, and
    // finding it null afterwards shows that the rebuild took place.
    static GameObject*& Rebuilt()
    {
        static GameObject* rebuilt = nullptr;
        return rebuilt;
    }

private:
    static void Rebuild(Object* receiver, int messageID, MessageData& data)
    {
        Record(receiver, messageID, data);
        if (Rebuilt() == nullptr)
            return;
        // The result is dereferenced unchecked, so the object chosen must carry a BoxCollider.
        BoxCollider& box = *Rebuilt()->QueryComponent<BoxCollider>();
        // Cleared before the box is touched, so that later messages are recorded without another
        // rebuild.
        Rebuilt() = nullptr;
        // Off and on again within one handler gives the box a new shape while messages for the old
        // one may still be waiting.
        box.SetEnabled(false);
        box.SetEnabled(true);
    }
};

// Handles every message, "OnTriggerStay" and "OnCollisionEnter" announced.
using StayingListener = PhysicsListener<244, 0x200 | 2>;
using Listener2 = PhysicsListener<245, 2>;

RenderingTime FixedStep()
{
    // A step of 0.02 s and its inverse, 50 steps a second; 60 steps are 1.2 s.
    return RenderingTime{0.0, 0.02f, 50.0f};
}

class PhysicsStepTest : public PhysicsTest
{
protected:
    void RegisterExtraClasses() override
    {
        // The base registers the physics classes, which the listeners are used alongside.
        // Registration has to come before a test produces a listener.
        PhysicsTest::RegisterExtraClasses();
        RegisterEngineClassOf<StayingListener>();
        RegisterEngineClassOf<Listener2>();
        RegisterEngineClassOf<DestroyingListener>();
        RegisterEngineClassOf<HostileListener>();
        RegisterEngineClassOf<RebuildingListener>();
    }
    void SetUp() override
    {
        PhysicsTest::SetUp();
        SetRenderingTimeSource(&FixedStep);
        Heard().clear();
        g_AllDeliveredForbidden = true;
    }
    void TearDown() override
    {
        // The time source is global, so it is taken back before another fixture runs.
        SetRenderingTimeSource(nullptr);
        PhysicsTest::TearDown();
    }

    // Makes a box of default size, one unit a side, with a listener. Without a Rigidbody it is
    // static; tests add one to make it move. The listener goes on before the box, so it is already
    // there when the box awakes and its shape asks for the messages the object handles.
    GameObject& MakeBox(const char* name, const Vector3f& position, bool trigger, bool listenToStay = false)
    {
        GameObject& object = MakeObject(name, ::Listener::kNone);
        object.GetTransform().SetPosition(position);
        if (listenToStay)
            object.AddComponentInternal(&Produce<StayingListener>());
        else
            object.AddComponentInternal(&Produce<Listener2>());
        BoxCollider& box = AddComponent<BoxCollider>(object);
        box.SetIsTrigger(trigger);
        return object;
    }

    static std::vector<std::string> TakeHeard()
    {
        // Swapping with an empty list returns the messages and clears the shared list in one go,
        // so each call yields only what arrived since the last.
        std::vector<std::string> heard;
        heard.swap(Heard());
        return heard;
    }
};

TEST_F(PhysicsStepTest, AKinematicBodyMovedIntoATriggerEntersAndLeavesIt)
{
    GameObject& trigger = MakeBox("trigger", Vector3f(0.0f, 0.0f, 0.0f), true);
    // Unit boxes five apart do not touch, so the first step must stay silent.
    GameObject& mover = MakeBox("mover", Vector3f(5.0f, 0.0f, 0.0f), false);
    Rigidbody& body = AddComponent<Rigidbody>(mover);
    body.SetIsKinematic(true);
    FixedUpdatePhysics();
    EXPECT_TRUE(TakeHeard().empty());

    // Sets a target that the next step carries the body to; the overlap, and so the enter, comes
    // from that step.
    body.MovePosition(Vector3f(0.0f, 0.0f, 0.0f));
    FixedUpdatePhysics();
    EXPECT_EQ(TakeHeard(), (std::vector<std::string>{"OnTriggerEnter trigger mover", "OnTriggerEnter mover trigger"}));
    EXPECT_EQ(mover.GetTransform().GetPosition(), Vector3f(0.0f, 0.0f, 0.0f));

    // Nobody handles the stay: the pair is kept out of the stay walk.
    FixedUpdatePhysics();
    EXPECT_TRUE(TakeHeard().empty());
    // The pair is still tracked although it sends nothing; without it the exit below could not be
    // reported.
    EXPECT_EQ(m_Manager->GetEvents().GetOtherPairCount(), 1u);

    body.MovePosition(Vector3f(5.0f, 0.0f, 0.0f));
    FixedUpdatePhysics();
    EXPECT_EQ(TakeHeard(), (std::vector<std::string>{"OnTriggerExit trigger mover", "OnTriggerExit mover trigger"}));
    EXPECT_TRUE(g_AllDeliveredForbidden);
    // The refusal is lifted again once the step is over.
    EXPECT_EQ(IsImmediateDestroyForbidden(), 0);
    (void)trigger;
}

TEST_F(PhysicsStepTest, StaysFollowWhileAnObjectHandlesThemAndADisabledTriggerLeavesSilently)
{
    GameObject& trigger = MakeBox("trigger", Vector3f(0.0f, 0.0f, 0.0f), true, true);
    // Overlaps the trigger from the start, so the very first step reports the enter.
    GameObject& mover = MakeBox("mover", Vector3f(0.0f, 0.2f, 0.0f), false);
    Rigidbody& body = AddComponent<Rigidbody>(mover);
    body.SetIsKinematic(true);
    // The stay walk of the entering step already holds the new pair.
    FixedUpdatePhysics();
    EXPECT_EQ(TakeHeard(), (std::vector<std::string>{"OnTriggerEnter trigger mover", "OnTriggerEnter mover trigger",
                                                     "OnTriggerStay trigger mover", "OnTriggerStay mover trigger"}));
    FixedUpdatePhysics();
    EXPECT_EQ(TakeHeard(), (std::vector<std::string>{"OnTriggerStay trigger mover", "OnTriggerStay mover trigger"}));

    // Turning the trigger off drops the pair. Two steps follow, so that neither a late exit nor a
    // leftover stay goes unnoticed.
    trigger.QueryComponent<BoxCollider>()->SetEnabled(false);
    FixedUpdatePhysics();
    FixedUpdatePhysics();
    EXPECT_TRUE(TakeHeard().empty());
}

TEST_F(PhysicsStepTest, ABoxDroppedOnAStaticBoxCollidesWithBothThenRestsAndSleeps)
{
    MakeBox("ground", Vector3f(0.0f, 0.0f, 0.0f), false);
    // The crate's underside is at 1.0 and the ground's top at 0.5, so it falls half a unit before
    // landing.
    GameObject& crate = MakeBox("crate", Vector3f(0.0f, 1.5f, 0.0f), false);
    Rigidbody& body = AddComponent<Rigidbody>(crate);

    std::vector<std::string> heard;
    // Stops at the first step that delivers anything, so the list holds the messages of the
    // landing step alone.
    for (int step = 0; step < 60 && heard.empty(); ++step)
    {
        FixedUpdatePhysics();
        heard = TakeHeard();
    }
    // The ground's shape is older, so it is the pair's first party.
    EXPECT_EQ(heard, (std::vector<std::string>{"OnCollisionEnter ground crate contacts 4",
                                               "OnCollisionEnter crate ground contacts 4"}));

    // Up to 400 steps, or 8 s, to settle; the loop ends early once the body sleeps.
    for (int step = 0; step < 400 && !body.IsSleeping(); ++step)
        FixedUpdatePhysics();
    EXPECT_TRUE(body.IsSleeping());
    // Half the ground plus half the crate: 0.5 + 0.5 = 1.0.
    EXPECT_NEAR(crate.GetTransform().GetPosition().y, 1.0f, 0.05f);
}
TEST_F(PhysicsStepTest, AnEnterHandlerThatTurnsOffTheEnteringObjectsStopsTheirLaterMessages)
{
    GameObject& trigger = MakeObject("trigger", ::Listener::kNone);
    trigger.AddComponentInternal(&Produce<HostileListener>());
    AddComponent<BoxCollider>(trigger).SetIsTrigger(true);
    // Both movers overlap the trigger at once, so two enters are due in the same step and the
    // handler of one runs while the other is still waiting. They overlap each other too, but both
    // are kinematic and no message between them is expected.
    GameObject& first = MakeBox("first", Vector3f(0.0f, 0.2f, 0.0f), false);
    GameObject& second = MakeBox("second", Vector3f(0.0f, -0.2f, 0.0f), false);
    for (GameObject* mover : {&first, &second})
        AddComponent<Rigidbody>(*mover).SetIsKinematic(true);

    LogCapture log;
    FixedUpdatePhysics();
    // Each enter already under way still reaches both parties.
    EXPECT_EQ(TakeHeard(), (std::vector<std::string>{"OnTriggerEnter trigger first", "OnTriggerEnter first trigger",
                                                     "OnTriggerEnter trigger second",
                                                     "OnTriggerEnter second trigger"}));
    // One refusal for each of the two enters.
    const std::vector<std::string> refused(
        2, "Destroying components immediately is not permitted during physics trigger/contact, animation event "
           "callbacks or OnValidate. You must use Destroy instead.");
    EXPECT_EQ(log.TakeMessages(), refused);
    // Turning the objects off removed both pairs, even though it happened in the middle of
    // delivery.
    EXPECT_EQ(m_Manager->GetEvents().GetOtherPairCount(), 0u);

    // Further steps would bring out a late exit or stay for the dropped pairs.
    for (int step = 0; step < 3; ++step)
        FixedUpdatePhysics();
    EXPECT_TRUE(TakeHeard().empty());
    EXPECT_EQ(IsImmediateDestroyForbidden(), 0);
}

TEST_F(PhysicsStepTest, AColliderRebuiltDuringDeliveryEntersOnceWithItsNewShape)
{
    GameObject& trigger = MakeObject("trigger", ::Listener::kNone);
    trigger.AddComponentInternal(&Produce<RebuildingListener>());
    AddComponent<BoxCollider>(trigger).SetIsTrigger(true);
    GameObject& first = MakeBox("first", Vector3f(0.0f, 0.2f, 0.0f), false);
    GameObject& second = MakeBox("second", Vector3f(0.0f, -0.2f, 0.0f), false);
    for (GameObject* mover : {&first, &second})
        AddComponent<Rigidbody>(*mover).SetIsKinematic(true);
    // The enter of "first" triggers the rebuild while the enter of "second", found with its old
    // shape, is still waiting.
    RebuildingListener::Rebuilt() = &second;

    std::vector<std::string> heard;
    // The new shape may enter in a later step than the old one did, so the messages of three steps
    // are gathered before counting.
    for (int step = 0; step < 3; ++step)
    {
        FixedUpdatePhysics();
        for (std::string& entry : TakeHeard())
            heard.push_back(std::move(entry));
    }
    // A count of 2 would mean the old shape's enter was delivered as well, and 0 that the new
    // shape's enter was lost.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "OnTriggerEnter trigger second"), 1) << heard.size();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "OnTriggerEnter second trigger"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "OnTriggerEnter trigger first"), 1);
    EXPECT_EQ(m_Manager->GetEvents().GetOtherPairCount(), 2u);
}
} // namespace

// A loaded body wakes before its collider: the shape it gains afterwards
// still asks for the contacts its game object handles, with no handler on
// the ground.
TEST_F(PhysicsStepTest, ACollidersShapeOnAnAwakeBodyReportsTheBodysCollisions)
{
    GameObject& ground = MakeObject("ground", ::Listener::kNone);
    AddComponent<BoxCollider>(ground);
    GameObject& crate = MakeObject("crate", ::Listener::kNone);
    crate.GetTransform().SetPosition(Vector3f(0.0f, 1.5f, 0.0f));
    crate.AddComponentInternal(&Produce<Listener2>());
    // The body awakes first and the box after it, the reverse of the usual order in these tests,
    // so the shape joins a body that is already awake.
    AddComponent<Rigidbody>(crate);
    AddComponent<BoxCollider>(crate);

    std::vector<std::string> heard;
    for (int step = 0; step < 60 && heard.empty(); ++step)
    {
        FixedUpdatePhysics();
        heard = TakeHeard();
    }
    // Only the crate's side is heard, as the ground has no listener. One party that handles the
    // collision is enough for the pair to be reported.
    EXPECT_EQ(heard, (std::vector<std::string>{"OnCollisionEnter crate ground contacts 4"}));
}

// A destroy asked for in "OnTriggerEnter" waits until delivery ends: the
// entering object still gets its own message, and once it is gone (as a
// script's Destroy does after the step) its pair leaves without a message to
// either side.
TEST_F(PhysicsStepTest, ADestroyAskedForInTriggerEnterWaitsUntilDeliveryEnds)
{
    GameObject& trigger = MakeObject("trigger", ::Listener::kNone);
    trigger.AddComponentInternal(&Produce<DestroyingListener>());
    AddComponent<BoxCollider>(trigger).SetIsTrigger(true);
    GameObject& mover = MakeBox("mover", Vector3f(5.0f, 0.0f, 0.0f), false);
    Rigidbody& body = AddComponent<Rigidbody>(mover);
    body.SetIsKinematic(true);
    FixedUpdatePhysics();

    LogCapture log;
    body.MovePosition(Vector3f(0.0f, 0.0f, 0.0f));
    FixedUpdatePhysics();
    // The second entry shows that the mover outlived the destroy tried while the first was being
    // delivered.
    EXPECT_EQ(TakeHeard(), (std::vector<std::string>{"OnTriggerEnter trigger mover", "OnTriggerEnter mover trigger"}));
    const std::vector<std::string> refused = log.TakeMessages();
    // Asserted, because the next check reads the first element.
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("not permitted during physics trigger/contact"), std::string::npos);
    EXPECT_TRUE(g_AllDeliveredForbidden);

    // Read beforehand, as the reference to the mover is dead after the destroy.
    const int32_t moverID = mover.GetInstanceID();
    // The same call that was refused inside the handler succeeds here, outside delivery.
    DestroyObjectWithChecks(&mover);
    EXPECT_EQ(FindLiveObject(moverID), nullptr);
    FixedUpdatePhysics();
    FixedUpdatePhysics();
    EXPECT_TRUE(TakeHeard().empty());
    EXPECT_EQ(m_Manager->GetEvents().GetOtherPairCount(), 0u);
}

// Two crates land on the ground in one step; the ground's handler of the
// first landing rebuilds the second crate's box before its landing is
// delivered. That landing belonged to the old shape: the new shape's own
// follows, and the crate lands once.
TEST_F(PhysicsStepTest, AColliderRebuiltDuringDeliveryCollidesOnceWithItsNewShape)
{
    GameObject& ground = MakeObject("ground", ::Listener::kNone);
    ground.AddComponentInternal(&Produce<RebuildingListener>());
    // Wide enough for both crates, which stand at x = -2 and x = 2 and so do not touch each other.
    // Equal heights make them land in the same step.
    AddComponent<BoxCollider>(ground).SetSize(Vector3f(10.0f, 1.0f, 10.0f));
    GameObject& first = MakeBox("first", Vector3f(-2.0f, 1.5f, 0.0f), false);
    GameObject& second = MakeBox("second", Vector3f(2.0f, 1.5f, 0.0f), false);
    for (GameObject* crate : {&first, &second})
        AddComponent<Rigidbody>(*crate);
    RebuildingListener::Rebuilt() = &second;

    std::vector<std::string> heard;
    // Runs all 60 steps rather than stopping at the first message, so that a second landing of the
    // rebuilt crate would be counted.
    for (int step = 0; step < 60; ++step)
    {
        FixedUpdatePhysics();
        for (std::string& entry : TakeHeard())
            heard.push_back(std::move(entry));
    }
    ASSERT_EQ(RebuildingListener::Rebuilt(), nullptr) << "the first landing was heard";
    const auto count = [&heard](const char* prefix)
    {
        // rfind with position 0 matches only at the start of the entry. This leaves the number of
        // contacts out of the comparison and lets "OnCollisionExit" match whoever receives it.
        return std::count_if(heard.begin(), heard.end(),
                             [prefix](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("OnCollisionEnter ground first"), 1);
    EXPECT_EQ(count("OnCollisionEnter first ground"), 1);
    EXPECT_EQ(count("OnCollisionEnter ground second"), 1);
    EXPECT_EQ(count("OnCollisionEnter second ground"), 1);
    // The old shape's disappearance must not be reported as an exit either.
    EXPECT_EQ(count("OnCollisionExit"), 0);
}
