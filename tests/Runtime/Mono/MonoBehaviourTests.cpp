/*
 * Drives script behaviours through creation, ticking, disabling and destruction, and compares the
 * logged messages with the order expected. The scripts record into a shared call log, and a static
 * hook on the recorder lets a test act from inside a message, for instance by raising or by
 * destroying the script being called. RunFrame delivers a pending Start and then FixedUpdate,
 * Update and LateUpdate, so several tests run one frame and drop its calls to get Start out of the
 * way. The stress test at the end counts updates in a static instead of using the log.
 */
#include "ScriptBehaviourTest.h"

#include "Runtime/BaseClasses/DestroyObject.h"

#include <gmock/gmock.h>

namespace
{
using ScriptTest::Recorder;
using ScriptTest::RecorderA;
using ScriptTest::RecorderB;
using ScriptTest::TakeCalls;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using MonoBehaviourTest = ScriptBehaviourTest;

// Runs `action` the first time a script of the class receives the message.
void OnMessage(ScriptingClassPtr klass, const std::string& message, std::function<void(Recorder&)> action)
{
    // The hook copies its captures and cannot change them, so the flag lives on the heap: copies
    // of the hook share it, and it outlasts this function.
    auto done = std::make_shared<bool>(false);
    Recorder::s_Hook = [=](Recorder& script, const std::string& received)
    {
        // The class is compared for identity, so a script of a derived class does not set the
        // action off.
        if (script.GetClass() == klass && received == message && !*done)
        {
            *done = true;
            // The flag is already set here. An action that brings about the same message again,
            // such as destroying the script from its OnDestroy, therefore does not run a second
            // time.
            action(script);
        }
    };
}

TEST_F(MonoBehaviourTest, AnAddedScriptAwakesAtOnceAndStartsBeforeItsFirstUpdate)
{
    GameObject& gameObject = MakeGameObject("Player");
    MonoBehaviour& behaviour = *AddScript<RecorderA>(gameObject);
    EXPECT_THAT(TakeCalls(), ElementsAre("RecorderA.Awake", "RecorderA.OnEnable"));
    EXPECT_TRUE(behaviour.DidAwake());
    EXPECT_FALSE(behaviour.DidStart());

    RunFrame();
    // The owed Start comes before FixedUpdate, not merely before Update, and the next frame no
    // longer has it.
    EXPECT_THAT(TakeCalls(), ElementsAre("RecorderA.Start", "RecorderA.FixedUpdate", "RecorderA.Update",
                                         "RecorderA.LateUpdate"));
    RunFrame();
    EXPECT_THAT(TakeCalls(),
                ElementsAre("RecorderA.FixedUpdate", "RecorderA.Update", "RecorderA.LateUpdate"));
}

TEST_F(MonoBehaviourTest, UpdatesFollowTheScriptsExecutionOrder)
{
    // A is added first and would run first on equal orders. -100 sorts before 50, so B leads in
    // each of the three phases.
    ScriptFor(RecorderA::StaticClass()).SetExecutionOrder(50);
    ScriptFor(RecorderB::StaticClass()).SetExecutionOrder(-100);
    GameObject& gameObject = MakeGameObject("Player");
    AddScript<RecorderA>(gameObject);
    AddScript<RecorderB>(gameObject);
    // The first frame also carries both Starts; its calls are dropped so that the next list holds
    // the updates alone.
    RunFrame();
    TakeCalls();
    RunFrame();
    EXPECT_THAT(TakeCalls(), ElementsAre("RecorderB.FixedUpdate", "RecorderA.FixedUpdate", "RecorderB.Update",
                                         "RecorderA.Update", "RecorderB.LateUpdate", "RecorderA.LateUpdate"));
}

TEST_F(MonoBehaviourTest, AnAwakeThatRaisesDisablesItsBehaviourWithoutOnEnable)
{
    BridgeLogCapture log;
    OnMessage(RecorderA::StaticClass(), "Awake",
              [](Recorder&) { brisol::Raise<brisol::InvalidOperationException>("no"); });
    GameObject& gameObject = MakeGameObject("Player");
    MonoBehaviour& behaviour = *AddScript<RecorderA>(gameObject);
    EXPECT_FALSE(behaviour.GetEnabled());
    // The raise disables the behaviour, which sends OnDisable although OnEnable was not sent: a
    // script cannot count on the two being paired.
    EXPECT_THAT(TakeCalls(), ElementsAre("RecorderA.Awake", "RecorderA.OnDisable"));
    RunFrame();
    // Being disabled, it gets neither its owed Start nor an update.
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_FALSE(log.entries().empty());
}

TEST_F(MonoBehaviourTest, AnUpdateThatRaisesIsLoggedWithItsScriptStackAndTheTickGoesOn)
{
    BridgeLogCapture log;
    GameObject& gameObject = MakeGameObject("Player");
    MonoBehaviour& raising = *AddScript<RecorderA>(gameObject);
    AddScript<RecorderB>(gameObject);
    RunFrame();
    TakeCalls();
    // The hook is set directly rather than through OnMessage, which would act only once: the raise
    // has to happen in both frames.
    Recorder::s_Hook = [](Recorder& script, const std::string& message)
    {
        if (script.GetClass() == RecorderA::StaticClass() && message == "Update")
            brisol::Raise<brisol::InvalidOperationException>("update failed");
    };
    RunFrame();
    RunFrame();
    Recorder::s_Hook = nullptr;
    const std::vector<std::string> calls = TakeCalls();
    // Two calls each for two frames: A is called again after raising, and B, which comes after A,
    // is still reached in the same walk.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "RecorderA.Update"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "RecorderB.Update"), 2);
    // A raising Update does not disable its behaviour; each raise is logged
    // with the method on its script stack.
    EXPECT_TRUE(raising.GetEnabled());
    ASSERT_EQ(log.entries().size(), 2u);
    for (const BridgeLogCapture::Entry& entry : log.entries())
    {
        EXPECT_EQ(entry.message, "update failed");
        // The trace names Recorder, the class that declares Update, not RecorderA, the class of
        // the instance.
        EXPECT_EQ(entry.strippedTrace, "Game.Recorder:Update()\n");
        EXPECT_EQ(entry.type, kLogTypeException);
    }
}

TEST_F(MonoBehaviourTest, AScriptComponentFromAFileTicksLikeAnyOther)
{
    // Only a state-machine template among the behaviours from files gets no
    // calls; the test for it is not the usual call's.
    GameObject& gameObject = MakeGameObject("Player");
    MonoBehaviour& behaviour = *AddScript<RecorderA>(gameObject);
    RunFrame();
    TakeCalls();
    ::Object::SetIsPersistent(&behaviour, true);
    // Start went out in the frame before, so this frame, ticked while the behaviour is marked
    // persistent, has to give exactly the three update messages.
    RunFrame();
    ::Object::SetIsPersistent(&behaviour, false);
    EXPECT_THAT(TakeCalls(),
                ElementsAre("RecorderA.FixedUpdate", "RecorderA.Update", "RecorderA.LateUpdate"));
}

TEST_F(MonoBehaviourTest, EveryScriptComponentLiesOnItsOwnCacheLineBoundary)
{
    // The engine makes behaviours through its allocators, not operator new:
    // each must still honour the class's alignment, among other allocations
    // of every size.
    for (int index = 0; index < 64; ++index)
    {
        // The name grows from 0 to 63 characters to vary the sizes allocated between the
        // behaviours, so that a boundary hit by luck would not repeat 64 times.
        const std::string name(static_cast<size_t>(index), 'x');
        GameObject& gameObject = MakeGameObject(name.c_str());
        const MonoBehaviour* behaviour = AddScript<RecorderA>(gameObject);
        ASSERT_NE(behaviour, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(behaviour) % alignof(MonoBehaviour), 0u) << index;
    }
}

TEST_F(MonoBehaviourTest, DisablingBeforeTheDelayedStartPutsStartOffUntilTheNextEnable)
{
    GameObject& gameObject = MakeGameObject("Player");
    MonoBehaviour& behaviour = *AddScript<RecorderA>(gameObject);
    // Start is still owed at this point. Disabling withdraws it, and the frame that follows adds
    // nothing to the log.
    behaviour.SetEnabled(false);
    RunFrame();
    EXPECT_THAT(TakeCalls(), ElementsAre("RecorderA.Awake", "RecorderA.OnEnable", "RecorderA.OnDisable"));
    // Enabling owes Start again without repeating Awake; the next frame sends it ahead of the
    // updates.
    behaviour.SetEnabled(true);
    RunFrame();
    EXPECT_THAT(TakeCalls(), ElementsAre("RecorderA.OnEnable", "RecorderA.Start", "RecorderA.FixedUpdate",
                                         "RecorderA.Update", "RecorderA.LateUpdate"));
}

TEST_F(MonoBehaviourTest, AnInactiveGameObjectsScriptIsNotAwakenedUntilActivated)
{
    GameObject& gameObject = MakeGameObject("Player", false);
    MonoBehaviour& behaviour = *AddScript<RecorderA>(gameObject);
    // A whole frame passes to show that ticking does not awaken the script either.
    RunFrame();
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_FALSE(behaviour.DidAwake());
    gameObject.Activate();
    RunFrame();
    EXPECT_THAT(TakeCalls(),
                ElementsAre("RecorderA.Awake", "RecorderA.OnEnable", "RecorderA.Start",
                            "RecorderA.FixedUpdate", "RecorderA.Update", "RecorderA.LateUpdate"));
}

TEST_F(MonoBehaviourTest, ScriptsThatDestroyWhatIsBeingWalkedLeaveTheRestRunning)
{
    // A script that destroys itself in each of these messages: the calls
    // made for it stop, the neighbours go on.
    for (const char* message : {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable"})
    {
        SCOPED_TRACE(message);
        GameObject& gameObject = MakeGameObject("Player");
        AddScript<RecorderB>(gameObject);
        // Zero means that the hook has not run. The check for a nonzero id further down keeps a
        // pass from succeeding when its message never came.
        int32_t doomedID = 0;
        OnMessage(RecorderA::StaticClass(), message,
                  [&doomedID](Recorder& script)
                  {
                      // The id is noted before the destruction, because the lookup after the
                      // frames can no longer ask the behaviour for it.
                      doomedID = script.Native()->GetInstanceID();
                      DestroyObjectWithChecks(script.Native(), false);
                  });
        // In the "Awake" and "OnEnable" passes the script dies while AddScript is still running,
        // so this pointer may be used only in the "OnDisable" pass, where the script lives until
        // SetEnabled is called.
        MonoBehaviour* doomed = AddScript<RecorderA>(gameObject);
        if (std::string(message) == "OnDisable")
            doomed->SetEnabled(false);
        // The first frame reaches the "Start", "Update" and "LateUpdate" cases; the second shows
        // that the walk still works after the removal.
        RunFrame();
        RunFrame();
        EXPECT_NE(doomedID, 0);
        EXPECT_EQ(FindLiveObject(doomedID), nullptr);
        const std::vector<std::string> calls = TakeCalls();
        // The neighbour is updated once in each frame, whichever message took the other script
        // away, and that script gets its OnDestroy exactly once, even when it died in Awake.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "RecorderB.Update"), 2);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "RecorderA.OnDestroy"), 1);
        // The hook refers to doomedID, a local of this pass, so it is cleared before the pass
        // ends.
        Recorder::s_Hook = nullptr;
        DestroyObjectWithChecks(&gameObject, false);
        TakeCalls();
    }
}

TEST_F(MonoBehaviourTest, AScriptThatDestroysItsBehaviourStaysUsableUntilItsCallReturns)
{
    GameObject& gameObject = MakeGameObject("Player");
    MonoBehaviour& behaviour = *AddScript<RecorderA>(gameObject);
    RunFrame();
    // -1 cannot pass the check below, so an Update that was not called is noticed.
    int32_t referencesLeft = -1;
    ScriptingObjectRef heldByTest;
    OnMessage(RecorderA::StaticClass(), "Update",
              [&referencesLeft, &heldByTest](Recorder& script)
              {
                  DestroyObjectWithChecks(script.Native(), false);
                  // The count is read before the test takes its own reference, so it covers only
                  // what others hold during the call.
                  referencesLeft = script.GetRefCount();
                  heldByTest = ScriptingObjectRef(&script);
              });
    // Taken before the frame, since the behaviour may not be touched after it.
    const int32_t instanceID = behaviour.GetInstanceID();
    TakeCalls();
    RunFrame();
    // Only the engine's hold keeps it while the call runs; it goes after.
    EXPECT_GE(referencesLeft, 1);
    ASSERT_FALSE(heldByTest.IsNull());
    // One reference is left, the test's own: whatever held the instance during the call has let
    // go, and the test can still read it.
    EXPECT_EQ(heldByTest->GetRefCount(), 1);
    EXPECT_EQ(FindLiveObject(instanceID), nullptr);
    // LateUpdate is missing: the destruction inside Update also ends the later phases of the same
    // frame.
    EXPECT_THAT(TakeCalls(), ElementsAre("RecorderA.FixedUpdate", "RecorderA.Update", "RecorderA.OnDisable",
                                         "RecorderA.OnDestroy"));
}

TEST_F(MonoBehaviourTest, DestroyingAGameObjectFromAnUpdateStopsItsOtherScripts)
{
    GameObject& gameObject = MakeGameObject("Player");
    AddScript<RecorderA>(gameObject);
    AddScript<RecorderB>(gameObject);
    RunFrame();
    TakeCalls();
    OnMessage(RecorderA::StaticClass(), "Update",
              [](Recorder& script) { DestroyObjectWithChecks(script.Native()->GetGameObjectPtr(), false); });
    RunFrame();
    // B had its FixedUpdate but gets no Update, because the destruction happens in A's. Both
    // scripts are disabled before either gets OnDestroy.
    EXPECT_THAT(TakeCalls(), ElementsAre("RecorderA.FixedUpdate", "RecorderB.FixedUpdate", "RecorderA.Update",
                                         "RecorderA.OnDisable", "RecorderB.OnDisable", "RecorderA.OnDestroy",
                                         "RecorderB.OnDestroy"));
}

TEST_F(MonoBehaviourTest, DestroyingABehaviourFromItsOwnOnDestroyIsReportedOnce)
{
    BridgeLogCapture log;
    GameObject& gameObject = MakeGameObject("Player");
    MonoBehaviour& behaviour = *AddScript<RecorderA>(gameObject);
    const int32_t instanceID = behaviour.GetInstanceID();
    // This destruction runs nested inside the one started below, for the same behaviour.
    OnMessage(RecorderA::StaticClass(), "OnDestroy",
              [](Recorder& script) { DestroyObjectWithChecks(script.Native(), false); });
    DestroyObjectWithChecks(&behaviour, false);
    // The outer destruction still finishes, and the nested one leaves a single message in the log.
    EXPECT_EQ(FindLiveObject(instanceID), nullptr);
    EXPECT_EQ(log.Count("DestroyImmediate should not be called on the same game object when destroying a "
                        "MonoBehaviour"),
              1u);
}

TEST_F(MonoBehaviourTest, AScriptInstanceOutlivesItsBehaviourAndReadsAsDestroyed)
{
    GameObject& gameObject = MakeGameObject("Player");
    MonoBehaviour& behaviour = *AddScript<RecorderA>(gameObject);
    // This reference keeps the script instance alive after its native behaviour has been deleted.
    brisol::Ref<RecorderA> instance(InstanceOf<RecorderA>(behaviour));
    ASSERT_FALSE(instance.IsNull());
    EXPECT_EQ(instance->m_InstanceID, behaviour.GetInstanceID());
    DestroyObjectWithChecks(&behaviour, false);
    // Destruction cuts the link from the script's side: the pointer is nulled and the id is set to
    // 0, so the instance holds no stale address.
    EXPECT_EQ(instance->m_NativeObjectPtr, nullptr);
    EXPECT_EQ(instance->m_InstanceID, 0);
    // The two tests ask different things. IsNull is false because the reference still holds an
    // instance, while the conversion to bool is false because the native object behind it is gone.
    EXPECT_TRUE(instance.IsNull() == false && !instance);
}

} // namespace

namespace StressScripts
{
// Counts its updates; one of them may take every game object down.
class Counter : public ScriptTest::MonoBehaviour
{
    BRISOL_CLASS(Counter, ScriptTest::MonoBehaviour)

public:
    void Update()
    {
        // Counted before the destruction below, so the destroying script is part of the total.
        ++s_Updates;
        if (s_DestroyAllAt != nullptr && Native() == s_DestroyAllAt)
        {
            // The script's own game object is in this list. After the loop only statics are
            // touched, not members of the script.
            for (GameObject* gameObject : s_All)
                DestroyObjectWithChecks(gameObject, false);
            s_All.clear();
        }
    }
    static inline int64_t s_Updates = 0;
    static inline ::MonoBehaviour* s_DestroyAllAt = nullptr;
    // Filled by the test and emptied by the destroyer, since the pointers are stale after its
    // loop.
    static inline std::vector<GameObject*> s_All;
};
BRISOL_REGISTER(Counter, "Bilm", "Game")
void Counter::Bind(brisol::ClassBuilder<Counter>&) {}
} // namespace StressScripts

namespace
{
TEST_F(MonoBehaviourTest, AHundredThousandScriptsTickAndOneOfThemDestroysThemAllMidWalk)
{
    using StressScripts::Counter;
    constexpr int kCount = 100000;
    // The counter is static and keeps its value between runs, so it starts from zero here.
    Counter::s_Updates = 0;
    std::vector<MonoBehaviour*> behaviours;
    for (int index = 0; index < kCount; ++index)
    {
        GameObject& gameObject = MakeGameObject("Counted");
        behaviours.push_back(AddScript<Counter>(gameObject));
        Counter::s_All.push_back(&gameObject);
    }
    RunFrame();
    EXPECT_EQ(Counter::s_Updates, kCount);
    // The destroyer has index 50000. The first frame counts 100000 updates; the second adds
    // indices 0 to 49999 and the destroyer itself, 50001, for a total of 150001.
    Counter::s_DestroyAllAt = behaviours[kCount / 2];
    RunFrame();
    // The walk stops calling the destroyed ones: those before the destroyer and itself ran.
    EXPECT_EQ(Counter::s_Updates, kCount + kCount / 2 + 1);
    // The static still holds the address of a deleted behaviour. It is cleared so that a later
    // behaviour placed at that address cannot match it.
    Counter::s_DestroyAllAt = nullptr;
    RunFrame();
    // The total stays at 150001, so a further frame reaches none of the destroyed scripts.
    EXPECT_EQ(Counter::s_Updates, kCount + kCount / 2 + 1);
}
} // namespace
