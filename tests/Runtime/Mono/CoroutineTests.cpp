/*
 * Tests how script coroutines start, wait, resume, stop and end, as seen by a script that logs its
 * own steps. The Runner routines return enumerators; the engine advances them, looks at the object
 * each step yields and picks the pass in which the next step runs. A test starts a routine through
 * Start or by name, drives the frames by hand and compares the shared log, which TakeLog empties
 * so that a check covers just the steps since the last one. The FixedUpdate and Update entries
 * mark where in the frame a step ran.
 */
#include "ScriptBehaviourTest.h"

#include "platform/brisol/ClassLibrary.h"

#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/New.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stand-ins for the engine assembly's yield instructions and coroutine handle,
// in the game's image: the engine finds them there after the engine image,
// and the core class tests, which do not list it, never see them.
namespace CoroutineTest
{
using brisol::IEnumerator;
using brisol::Ref;

class WaitForSeconds : public brisol::Object
{
    BRISOL_CLASS(WaitForSeconds, brisol::Object)

public:
    void ctor(float wait) { seconds = wait; }
    float seconds = 0.0f;
};
class WaitForFixedUpdate : public brisol::Object
{
    BRISOL_CLASS(WaitForFixedUpdate, brisol::Object)
};
class WaitForEndOfFrame : public brisol::Object
{
    BRISOL_CLASS(WaitForEndOfFrame, brisol::Object)
};
class Coroutine : public ScriptingHandleObject
{
    BRISOL_CLASS(Coroutine, brisol::Object)
};

// One log shared by every Runner in the program, which is why SetUp clears it before each test.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string> TakeLog()
{
    std::vector<std::string> taken;
    // Swapping with an empty vector hands the entries over and leaves the shared log empty in one
    // step.
    taken.swap(Log());
    return taken;
}

// Coroutines of every shape the tests need; each logs what it does.
class Runner : public ScriptTest::MonoBehaviour
{
    BRISOL_CLASS(Runner, ScriptTest::MonoBehaviour)

public:
    void FixedUpdate() { Log().push_back("FixedUpdate"); }
    void Update() { Log().push_back("Update"); }

    // Takes count + 1 steps: Frames(2) logs "frame 0", then "frame 1", then "frames done" in a
    // third step. Frames(0) ends in its first step without yielding.
    Ref<IEnumerator> Frames(int32_t count)
    {
        for (int32_t frame = 0; frame < count; ++frame)
        {
            Log().push_back("frame " + std::to_string(frame));
            co_yield nullptr;
        }
        Log().push_back("frames done");
    }
    Ref<IEnumerator> Seconds(float wait)
    {
        Log().push_back("before wait");
        co_yield brisol::New<WaitForSeconds>(wait);
        Log().push_back("after wait");
    }
    Ref<IEnumerator> Fixed()
    {
        co_yield brisol::New<WaitForFixedUpdate>();
        Log().push_back("after fixed");
    }
    Ref<IEnumerator> EndOfFrame()
    {
        co_yield brisol::New<WaitForEndOfFrame>();
        Log().push_back("after end of frame");
    }
    Ref<IEnumerator> Outer(int32_t innerFrames)
    {
        Log().push_back("outer first");
        // Yields the bare enumerator, not the handle of a started coroutine, so it is up to the
        // engine to start the inner routine.
        co_yield Frames(innerFrames);
        Log().push_back("outer after inner");
    }
    // The handle belongs to a coroutine that is already started, so a test can give the same one
    // to two waiters; the name tells them apart in the log.
    Ref<IEnumerator> Await(Ref<brisol::Object> handle, Ref<brisol::String> name)
    {
        co_yield handle;
        Log().push_back(brisol::StringToUTF8(name.Get()) + " resumed");
    }
    // Yields a finished coroutine's handle that many times in one step.
    Ref<IEnumerator> AwaitFinished(Ref<brisol::Object> handle, int32_t times)
    {
        for (int32_t index = 0; index < times; ++index)
            co_yield handle;
        Log().push_back("awaited finished " + std::to_string(times));
    }
    Ref<IEnumerator> Throws()
    {
        // Yielding first moves the exception out of the start call and into a pass that other
        // coroutines share.
        co_yield nullptr;
        brisol::Raise<brisol::InvalidOperationException>("step failed");
    }
    Ref<IEnumerator> DestroysItsGameObject()
    {
        co_yield nullptr;
        Log().push_back("destroying");
        // The step goes on after its own game object is gone, so the running enumerator must stay
        // alive until the step returns. What follows the next yield must not run.
        DestroyObjectImmediate(Native()->GetGameObjectPtr(), false);
        Log().push_back("destroyed");
        co_yield nullptr;
        Log().push_back("never");
    }
    Ref<IEnumerator> DestroysItsBehaviour()
    {
        co_yield nullptr;
        DestroyObjectImmediate(Native(), false);
        Log().push_back("behaviour destroyed");
        co_yield nullptr;
        Log().push_back("never");
    }
    // Waits for the coroutine whose handle the test stores (itself).
    Ref<IEnumerator> AwaitsItself()
    {
        co_yield nullptr;
        // Read in the second step, because the handle does not exist until the start call has
        // returned and the test has stored it.
        co_yield s_Handle;
        Log().push_back("never");
    }
    // Keeps a script object referenced for as long as it is set, so the test that fills it also
    // sets it back to null.
    static inline Ref<brisol::Object> s_Handle;
    Ref<IEnumerator> StopsAll()
    {
        co_yield nullptr;
        // This stops the calling coroutine too: the current step still runs on to its next yield,
        // but nothing resumes it after that.
        StopAllCoroutines(*Native());
        Log().push_back("stopped all");
        co_yield nullptr;
        Log().push_back("never");
    }
};

BRISOL_REGISTER(WaitForSeconds, "Bilm", "OrvexEngine")
void WaitForSeconds::Bind(brisol::ClassBuilder<WaitForSeconds>& c)
{
    // Makes the wait time readable by field name for code that does not know this C++ type.
    c.Field("seconds", &WaitForSeconds::seconds);
}
BRISOL_REGISTER(WaitForFixedUpdate, "Bilm", "OrvexEngine")
void WaitForFixedUpdate::Bind(brisol::ClassBuilder<WaitForFixedUpdate>&) {}
BRISOL_REGISTER(WaitForEndOfFrame, "Bilm", "OrvexEngine")
void WaitForEndOfFrame::Bind(brisol::ClassBuilder<WaitForEndOfFrame>&) {}
BRISOL_REGISTER(Coroutine, "Bilm", "OrvexEngine")
void Coroutine::Bind(brisol::ClassBuilder<Coroutine>& c)
{
    // The inherited field ties the script object to the engine's native ::Coroutine record, which
    // the tests fetch with ScriptingObjectGetNativeHandle.
    c.Field("m_NativeHandle", &Coroutine::m_NativeHandle);
}

// The script-side name is CoroutineRunner, not the C++ name, so a lookup by name has to use that.
BRISOL_REGISTER_NAMED(Runner, "Bilm", "Game", "CoroutineRunner")
void Runner::Bind(brisol::ClassBuilder<Runner>& c)
{
    // Starting by name needs this exact string; a routine started from its enumerator does not go
    // through the name.
    c.Method<&Runner::Frames>("Frames");
    c.Method<&Runner::Seconds>("Seconds");
    c.Method<&Runner::Fixed>("Fixed");
    c.Method<&Runner::EndOfFrame>("EndOfFrame");
    c.Method<&Runner::Outer>("Outer");
    c.Method<&Runner::Await>("Await");
    c.Method<&Runner::AwaitFinished>("AwaitFinished");
    c.Method<&Runner::Throws>("Throws");
    c.Method<&Runner::DestroysItsGameObject>("DestroysItsGameObject");
    c.Method<&Runner::StopsAll>("StopsAll");
    c.Method<&Runner::DestroysItsBehaviour>("DestroysItsBehaviour");
    c.Method<&Runner::AwaitsItself>("AwaitsItself");
}

} // namespace CoroutineTest

namespace
{
using CoroutineTest::Log;
using CoroutineTest::Runner;
using CoroutineTest::TakeLog;

class Coroutines : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        // Registered before the base fixture sets up, so the classes are known when it prepares
        // the scripts and AddScript below can find Runner.
        brisol::RegisterClasses<CoroutineTest::WaitForSeconds, CoroutineTest::WaitForFixedUpdate,
                                CoroutineTest::WaitForEndOfFrame, CoroutineTest::Coroutine, Runner>();
        ScriptBehaviourTest::SetUp();
        Log().clear();
        gameObject = &MakeGameObject("Runner");
        behaviour = AddScript<Runner>(*gameObject);
        ASSERT_NE(behaviour, nullptr);
        runner = InstanceOf<Runner>(*behaviour);
        // Runs one frame up front and then clears what it logged, so each test begins between two
        // frames with an empty log and a script past its first frame.
        RunFrame();
        Log().clear();
    }

    // The script's coroutine started from its enumerator, as scripts do.
    ScriptingObjectRef Start(brisol::Ref<brisol::IEnumerator> enumerator)
    {
        return StartCoroutineFromEnumerator(*behaviour, enumerator.Get());
    }

    void RunFrameWithEndOfFrame()
    {
        RunFrame();
        GetDelayedCallManager()->Update(kEndOfFrame);
    }

    GameObject* gameObject = nullptr;
    MonoBehaviour* behaviour = nullptr;
    Runner* runner = nullptr;
};

TEST_F(Coroutines, NullResumesNextFrameAndTheFirstStepRunsInsideTheStart)
{
    ScriptingObjectRef handle = Start(runner->Frames(2));
    EXPECT_THAT(TakeLog(), ElementsAre("frame 0"));
    EXPECT_NE(handle.Get(), nullptr);
    // Started between frames, it waits for the next one's pass after Update.
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate", "Update", "frame 1"));
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate", "Update", "frames done"));
    EXPECT_TRUE(behaviour->GetActiveCoroutines().IsEmpty());
    // One that ends in its first step gives no handle.
    EXPECT_EQ(Start(runner->Frames(0)).Get(), nullptr);
}

TEST_F(Coroutines, SecondsResumeInTheFirstPassAfterUpdateAtOrAfterTheDueTimeAndNeverInTheStartFrame)
{
    const double start = Now();
    Start(runner->Seconds(0.05f));
    TakeLog();
    // -1 means not resumed yet. The loop stops after ten frames, so a wait that does not end fails
    // the check below instead of hanging.
    double resumedAt = -1.0;
    double passBefore = -1.0;
    for (int frame = 0; frame < 10 && resumedAt < 0.0; ++frame)
    {
        const double before = Now();
        RunFrame();
        const std::vector<std::string> log = TakeLog();
        if (!log.empty() && log.back() == "after wait")
        {
            resumedAt = Now();
            passBefore = before;
            EXPECT_THAT(log, ElementsAre("FixedUpdate", "Update", "after wait"));
        }
    }
    // Together the two checks pin down the first pass that is due. With frames of 0.02 s from a
    // start at 0, the passes come at 0.02, 0.04 and 0.06: the wait of 0.05 ends in the third, with
    // resumedAt 0.06 and passBefore 0.04.
    EXPECT_GE(resumedAt, start + 0.05f);
    EXPECT_LT(passBefore, start + 0.05f);

    // A wait of 0 is a next-frame wait, even when started inside a frame's pass.
    Start(runner->Seconds(0.0f));
    // Runs a delayed-call pass without a new frame. The due time of a zero wait has already come,
    // so a test of time alone would resume the routine here; the start frame has to be ruled out
    // as well.
    GetDelayedCallManager()->Update(kRunDynamicFrameRate);
    EXPECT_THAT(TakeLog(), ElementsAre("before wait"));
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate", "Update", "after wait"));
}

TEST_F(Coroutines, FixedUpdateAndEndOfFrameWaitForTheirOwnPasses)
{
    Start(runner->Fixed());
    Start(runner->EndOfFrame());
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate", "after fixed", "Update"));
    // RunFrame does not reach the end-of-frame pass, so the test runs it by hand. Until then this
    // routine stays waiting, while the fixed one has already resumed between FixedUpdate and
    // Update.
    GetDelayedCallManager()->Update(kEndOfFrame);
    EXPECT_THAT(TakeLog(), ElementsAre("after end of frame"));
}

TEST_F(Coroutines, ANestedEnumeratorRunsAtOnceAndTheOuterResumesWhenItEnds)
{
    // The inner Frames(1) logs "frame 0" inside the start call. In the next frame it ends, and its
    // end resumes the outer routine in the same pass rather than a frame later.
    Start(runner->Outer(1));
    EXPECT_THAT(TakeLog(), ElementsAre("outer first", "frame 0"));
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate", "Update", "frames done", "outer after inner"));

    // An inner routine that ends in its first step: the outer one goes on next frame.
    Start(runner->Outer(0));
    EXPECT_THAT(TakeLog(), ElementsAre("outer first", "frames done"));
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate", "Update", "outer after inner"));
}

TEST_F(Coroutines, StoppingByNameSparesOneStartedFromAnEnumerator)
{
    // Both routines run the same method with the same count, so only the way they were started
    // tells them apart. After the stop one "frame 1" is left instead of two.
    ScriptingObjectRef byName = StartCoroutineByName(*behaviour, "Frames", brisol::Box(int32_t{3}).Get());
    ASSERT_NE(byName.Get(), nullptr);
    Start(runner->Frames(3));
    EXPECT_THAT(TakeLog(), ElementsAre("frame 0", "frame 0"));
    StopCoroutineByName(*behaviour, "Frames");
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate", "Update", "frame 1"));
}

TEST_F(Coroutines, DeactivatingTheGameObjectStopsThemAndDisablingDoesNot)
{
    Start(runner->Frames(5));
    behaviour->SetEnabled(false);
    RunFrame();
    // "frame 1" without an Update entry: the disabled script gets no messages, but its coroutine
    // goes on.
    EXPECT_THAT(TakeLog(), ElementsAre("frame 0", "frame 1"));
    // Enabled again first, so that only the deactivation can be what stops the coroutine and
    // silences the script.
    behaviour->SetEnabled(true);
    gameObject->Deactivate(kNormalDeactivate);
    EXPECT_TRUE(behaviour->GetActiveCoroutines().IsEmpty());
    RunFrame();
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(Coroutines, ASecondWaiterOnOneCoroutineIsReportedAndNeverResumes)
{
    BridgeLogCapture log;
    ScriptingObjectRef awaited = Start(runner->Frames(1));
    Start(runner->Await(brisol::Ref<brisol::Object>(awaited.Get()), brisol::NewStringFromUTF8("first")));
    Start(runner->Await(brisol::Ref<brisol::Object>(awaited.Get()), brisol::NewStringFromUTF8("second")));
    EXPECT_EQ(
        log.Count("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine "
                  "can wait for another coroutine!"),
        1u);
    TakeLog();
    // The first frame ends the awaited routine and resumes the first waiter. The second frame
    // gives the other waiter one more chance, and it must stay silent.
    RunFrame();
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate", "Update", "frames done", "first resumed", "FixedUpdate",
                                       "Update"));
}

TEST_F(Coroutines, YieldingAFinishedCoroutineGoesOnInTheSameStepAnyNumberOfTimes)
{
    ScriptingObjectRef finished = Start(runner->Frames(1));
    RunFrame();
    TakeLog();
    // Confirms the precondition: the record can still be reached through the handle after the
    // routine has ended. The leading :: picks the engine's record over the script class in
    // CoroutineTest.
    ASSERT_TRUE(static_cast<::Coroutine*>(ScriptingObjectGetNativeHandle(finished.Get()))->done);
    // All 100000 yields are handled inside this one start call. Going one native call deeper for
    // each of them could exhaust the stack, so the engine has to go on in a loop.
    Start(runner->AwaitFinished(brisol::Ref<brisol::Object>(finished.Get()), 100000));
    EXPECT_THAT(TakeLog(), ElementsAre("awaited finished 100000"));
}

TEST_F(Coroutines, AnExceptionEndsOnlyItsOwnCoroutine)
{
    BridgeLogCapture log;
    // Started before the healthy routine, so the exception is raised first in the shared pass and
    // would cost the other its "frame 1" if it cut the pass short.
    Start(runner->Throws());
    Start(runner->Frames(2));
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("frame 0", "FixedUpdate", "Update", "frame 1"));
    EXPECT_EQ(log.Count("step failed"), 1u);
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate", "Update", "frames done"));
}

TEST_F(Coroutines, AStepMayDestroyItsGameObjectOrStopEveryCoroutine)
{
    // Started first, so it runs ahead of Frames in the pass. Frames was due in that same pass, and
    // the missing "frame 1" shows that a stop also covers coroutines whose turn is still to come.
    Start(runner->StopsAll());
    Start(runner->Frames(3));
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("frame 0", "FixedUpdate", "Update", "stopped all"));
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate", "Update"));

    // The id is taken while the object lives; after the frame the pointer must not be used, and
    // only a lookup by id can tell that the object is gone.
    const int32_t gameObjectID = gameObject->GetInstanceID();
    Start(runner->DestroysItsGameObject());
    Start(runner->Frames(3));
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("frame 0", "FixedUpdate", "Update", "destroying", "destroyed"));
    EXPECT_EQ(FindLiveObject(gameObjectID), nullptr);
    RunFrame();
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(Coroutines, AStepMayDestroyItsOwnBehaviour)
{
    const int32_t behaviourID = behaviour->GetInstanceID();
    Start(runner->DestroysItsBehaviour());
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate", "Update", "behaviour destroyed"));
    EXPECT_EQ(FindLiveObject(behaviourID), nullptr);
    RunFrame();
    // An empty log shows two things: the routine is not resumed, and the destroyed behaviour gets
    // no more Update calls.
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(Coroutines, ACoroutineWaitingForItselfEndsWhenStoppedAndItsHandleFreesTheRecord)
{
    ScriptingObjectRef handle = Start(runner->AwaitsItself());
    Runner::s_Handle = brisol::Ref<brisol::Object>(handle.Get());
    RunFrame();
    // The second step has yielded the routine's own handle, so the record waits for itself and no
    // pass can end that wait; only a stop does. The record outlives the stop because the script
    // handle still refers to it, which is what allows reading done. After ReleaseFromScript it
    // must not be touched.
    auto* record = static_cast<::Coroutine*>(ScriptingObjectGetNativeHandle(handle.Get()));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->waitingFor, record);
    StopAllCoroutines(*behaviour);
    EXPECT_TRUE(record->done);
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate", "Update", "FixedUpdate", "Update"));
    Runner::s_Handle = nullptr;
    // The script handle's finalizer frees the ended record.
    ::Coroutine::ReleaseFromScript(record);

    // Released by the script while it still runs: its last wait frees it.
    ScriptingObjectRef running = Start(runner->Frames(1));
    ::Coroutine::ReleaseFromScript(static_cast<::Coroutine*>(ScriptingObjectGetNativeHandle(running.Get())));
    // Giving up the handle does not stop the routine: it still logs "frames done" here. Its record
    // is gone after that, so the test checks only the log.
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("frame 0", "FixedUpdate", "Update", "frames done"));
}

TEST_F(Coroutines, NothingStartsOnAnInactiveGameObjectOrFromAMissingMethod)
{
    BridgeLogCapture log;
    EXPECT_EQ(StartCoroutineByName(*behaviour, "NoSuchMethod", nullptr).Get(), nullptr);
    EXPECT_EQ(log.Count("Coroutine 'NoSuchMethod' couldn't be started!"), 1u);
    gameObject->Deactivate(kNormalDeactivate);
    // Calling Frames only makes the enumerator and runs none of its body, which is why the log is
    // still empty at the end. An enumerator gives the engine no method name, so its message has
    // none, unlike the one for a start by name.
    EXPECT_EQ(Start(runner->Frames(1)).Get(), nullptr);
    EXPECT_EQ(StartCoroutineByName(*behaviour, "Frames", nullptr).Get(), nullptr);
    EXPECT_EQ(log.Count("Coroutine couldn't be started because the the game object 'Runner' is inactive!"),
              1u);
    EXPECT_EQ(
        log.Count("Coroutine 'Frames' couldn't be started because the the game object 'Runner' is inactive!"),
        1u);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

} // namespace
