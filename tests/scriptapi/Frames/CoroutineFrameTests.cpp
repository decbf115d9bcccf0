/*
 * Runs script coroutines through the frame loop and checks in which pass and which frame each wait
 * resumes. Walker's ticks and coroutines append labelled entries to one shared log, and a test
 * drives frames with Frame, takes the log and compares the order. The fixture runs one frame
 * during set-up, so a coroutine started at the top of a test logs frame 1 and the first Frame call
 * of the test is frame 2. Waits on native operations go through ManualOperation, which a test
 * finishes by hand, and the reference counts of those operations show whether an ended coroutine
 * let go of them.
 */
#include "tests/support/FrameFixture.h"

#include "Runtime/Files/AsyncOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Resources/AsyncOperationInternalCalls.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/New.h"
#include "scriptapi/AsyncOperation.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Resources.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"
#include "scriptapi/WWW.h"
#include "Runtime/Web/PlatformWebRequest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace FrameCoroutines
{
using brisol::IEnumerator;
using brisol::Ref;
using OrvexEngine::Time;

// The log is shared by every Walker and outlives each test, which is why the fixture empties it at
// both ends.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// Swapping with an empty vector hands over the entries and clears the log in one step, so two
// calls in a row give the entries and then nothing.
std::vector<std::string> TakeLog()
{
    std::vector<std::string> taken;
    taken.swap(Log());
    return taken;
}

// The frame number is read when the entry is made, so "Update" logged during frame 2 becomes
// "Update@2".
void Note(const std::string& what)
{
    Log().push_back(what + "@" + std::to_string(Time::get_frameCount()));
}

// A script component whose ticks and coroutines log "<what>@<frame>"; the
// fixed tick logs the first fixed step of each frame only.
class Walker : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Walker, OrvexEngine::MonoBehaviour)

public:
    void FixedUpdate()
    {
        // Several fixed steps can fall into one frame, and their number depends on the frame
        // length. Logging just the first keeps the expected lists free of that number.
        if (m_LastFixedFrame == Time::get_frameCount())
            return;
        m_LastFixedFrame = Time::get_frameCount();
        Note("FixedUpdate");
    }
    void Update() { Note("Update"); }
    void LateUpdate() { Note("LateUpdate"); }

    // The part before the yield runs inside StartCoroutine, so its entry carries the frame of the
    // caller. Started in frame 1, this logs "null@1" at once and "null resumed@2" after the Update
    // of frame 2.
    Ref<IEnumerator> NextFrame()
    {
        Note("null");
        co_yield nullptr;
        Note("null resumed");
    }
    Ref<IEnumerator> AfterFixedStep()
    {
        Note("fixed");
        co_yield brisol::New<OrvexEngine::WaitForFixedUpdate>();
        Note("fixed resumed");
    }
    Ref<IEnumerator> AtEndOfFrame()
    {
        Note("end");
        co_yield brisol::New<OrvexEngine::WaitForEndOfFrame>();
        Note("end resumed");
    }
    // This loop has no end of its own: a test that starts it has to stop it, or its ticks run on
    // into the next case.
    Ref<IEnumerator> EveryFrame()
    {
        for (;;)
        {
            Note("tick");
            co_yield nullptr;
        }
    }
    // Both times are game time, so their difference leaves out whatever passed while the time
    // scale was zero. startedAt is set inside StartCoroutine, before any further frame runs.
    Ref<IEnumerator> Seconds(float seconds)
    {
        startedAt = Time::get_time();
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(seconds);
        resumedAt = Time::get_time();
        Note("seconds resumed");
    }
    // Waits on the operation first and then for one plain frame, so a test can tell the resume by
    // the operation ("resumed") from the later resume by the loop ("next"). Both parameters are
    // taken by value, which keeps them in the coroutine's own frame across the yields. Nothing is
    // logged before the first yield.
    Ref<IEnumerator> Await(Ref<brisol::Object> operation, Ref<brisol::String> label)
    {
        const std::string name = brisol::StringToUTF8(label.Get());
        co_yield operation;
        Note(name + " resumed");
        // The hook runs inside the resumed step, between the two waits. A test can therefore end
        // the coroutine from within, and a missing "next" entry then shows that the second wait
        // was dropped.
        if (s_OnResume)
            s_OnResume(*this);
        co_yield nullptr;
        Note(name + " next");
    }

    // Started by message, so no script Coroutine object holds its record.
    Ref<IEnumerator> AwaitHeldOperation() { return Await(s_HeldOperation, brisol::NewStringFromUTF8("held")); }

    static inline std::function<void(Walker&)> s_OnResume;
    // A coroutine started by message gets no arguments here, so its operation is passed through
    // this static. It holds a reference until a test or TearDown clears it.
    static inline Ref<brisol::Object> s_HeldOperation;
    void Ping() { Note("ping"); }
    void Pong() { Note("pong"); }

    float startedAt = -1.0f;
    // Negative means not resumed yet. The test of WaitForSeconds loops on that sign, which works
    // because game time is not negative.
    float resumedAt = -1.0f;

private:
    // No frame has number -1, so the first fixed step of a new Walker is logged whatever the
    // current frame is.
    int32_t m_LastFixedFrame = -1;
};

BRISOL_REGISTER_NAMED(Walker, "Bilm", "Game", "FrameWalker")
void Walker::Bind(brisol::ClassBuilder<Walker>& c)
{
    // Binding makes these methods reachable by their text names, which Invoke, InvokeRepeating and
    // SendMessage use. The other coroutines are called directly in C++ and need no entry.
    c.Method<&Walker::AwaitHeldOperation>("AwaitHeldOperation");
    c.Method<&Walker::Ping>("Ping");
    c.Method<&Walker::Pong>("Pong");
}

// An operation the test finishes itself: the engine's loading queue finishes
// its own ones in a frame of its choosing.
class ManualOperation : public AsyncOperation
{
public:
    bool IsDone() const override { return done; }
    float GetProgress() const override { return done ? 1.0f : 0.0f; }
    void Finish()
    {
        // The flag is set before the callback runs, because the waiting coroutine resumes inside
        // InvokeCoroutine and may ask IsDone there.
        done = true;
        InvokeCoroutine();
    }
    bool done = false;
};

} // namespace FrameCoroutines

namespace
{
using brisol::Ref;
using FrameCoroutines::ManualOperation;
using FrameCoroutines::TakeLog;
using FrameCoroutines::Walker;
using OrvexEngine::Time;

// An eighth of a second is exact in binary, so sums of whole frames carry no rounding error.
constexpr double kFrameSeconds = 0.125;

// Gives each test a fresh Walker on its own game object, with the engine at frame 1 and an empty
// log. The statics of Walker are reset here too, since they would otherwise carry a hook or an
// operation from one test into the next.
class CoroutinesOnTheLoop : public FrameFixture
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        brisol::RegisterClasses<Walker>();
        FrameFixture::SetUp();
        // Operations find their owners through the loading queue, which is
        // there whenever an operation of the engine is.
        GetPreloadManager();
        Walker::s_OnResume = nullptr;
        m_GameObject = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Walker"));
        m_Walker = m_GameObject->AddComponent<Walker>();
        ASSERT_FALSE(m_Walker.IsNull());
        // One frame is run and its entries dropped, so the Walker's first ticks do not show up in
        // a test's expected list.
        Frame(kFrameSeconds);
        TakeLog();
    }
    void TearDown() override
    {
        Walker::s_OnResume = nullptr;
        Walker::s_HeldOperation = nullptr;
        // The script references are let go before the base fixture takes the engine down, and the
        // log is emptied last so that entries made during the teardown are dropped as well.
        m_Walker = nullptr;
        m_GameObject = nullptr;
        FrameFixture::TearDown();
        TakeLog();
    }

    // A script AsyncOperation over a native one; the test keeps its own
    // reference to read the count.
    Ref<brisol::Object> ScriptOperation(AsyncOperation* native)
    {
        // This reference is the one the script object will own. The creator's reference stays with
        // the test, so the count is 2 afterwards and 3 while a coroutine waits.
        native->Retain();
        return NewScriptAsyncOperation(native, OrvexEngine::AsyncOperation::StaticClass());
    }
    Ref<brisol::String> Text(const char* text) { return brisol::NewStringFromUTF8(text); }

    Ref<OrvexEngine::GameObject> m_GameObject;
    Ref<Walker> m_Walker;
};

TEST_F(CoroutinesOnTheLoop, EachWaitResumesInItsOwnPassOfTheNextFrame)
{
    // The three are started in an order that differs from the order they resume in: the fixed-step
    // wait comes back ahead of the null wait. The result therefore shows the pass of each wait,
    // not the order of starting.
    m_Walker->StartCoroutine(m_Walker->NextFrame());
    m_Walker->StartCoroutine(m_Walker->AfterFixedStep());
    m_Walker->StartCoroutine(m_Walker->AtEndOfFrame());
    Frame(kFrameSeconds);
    Frame(kFrameSeconds);
    EXPECT_THAT(TakeLog(), ElementsAre("null@1", "fixed@1", "end@1",
                                       // frame 2: after its first fixed step, after Update, at its end
                                       "FixedUpdate@2", "fixed resumed@2", "Update@2", "null resumed@2",
                                       "LateUpdate@2", "end resumed@2",
                                       // frame 3: nothing left waiting
                                       "FixedUpdate@3", "Update@3", "LateUpdate@3"));
}

TEST_F(CoroutinesOnTheLoop, WaitForSecondsCountsGameTimeAndResumesAfterUpdateOnceItHasPassed)
{
    // Frames whose sum crosses 0.5 s well inside one of them.
    constexpr double kStep = 0.15;
    Walker& walker = *m_Walker;
    walker.StartCoroutine(walker.Seconds(0.5f));
    // Stopped game time holds the wait while real time passes.
    Time::set_timeScale(0.0f);
    // Ten frames make 1.25 s of real time, more than twice the wait. If the wait counted real time
    // it would end here, and resumedAt would already be set before the loop below.
    for (int frame = 0; frame < 10; ++frame)
        Frame(kFrameSeconds);
    Time::set_timeScale(1.0f);
    TakeLog();
    std::vector<std::string> frames;
    // With the fixed ticks left out, a frame without a resume adds two entries, so the cap of 20
    // stops a wait that does not end after ten frames. Steps of 0.15 s give 0.45 s after three
    // frames and 0.60 s after four, so the fourth should resume it.
    while (walker.resumedAt < 0.0f && frames.size() < 20)
    {
        Frame(kStep);
        for (const std::string& entry : TakeLog())
        {
            if (entry.rfind("FixedUpdate", 0) != 0)
                frames.push_back(entry);
        }
    }
    ASSERT_GE(walker.resumedAt, 0.0f);
    EXPECT_GE(walker.resumedAt - walker.startedAt, 0.5f);
    EXPECT_LT(walker.resumedAt - walker.startedAt, 0.5f + kStep);
    // The resuming frame: after its Update, before its LateUpdate.
    ASSERT_GE(frames.size(), 3u);
    // The loop stops right after the frame that resumed the coroutine, so the current frame count
    // is still that frame's number.
    const std::string frame = std::to_string(Time::get_frameCount());
    EXPECT_THAT(std::vector<std::string>(frames.end() - 3, frames.end()),
                ElementsAre("Update@" + frame, "seconds resumed@" + frame, "LateUpdate@" + frame));
}

// A delay that is not a number is no delay, and an infinite interval puts the
// next run infinitely far off; the calls registered after them keep their own
// times.
TEST_F(CoroutinesOnTheLoop, ANaNDelayRunsAtOnceAndNoDueTimeIsNaNSoEveryOtherWaitStaysOnTime)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    Ref<OrvexEngine::GameObject> victim;
    // Each case registers one wait with an odd delay. whenDone is the log label that wait should
    // produce once, or null where the effect is the destruction of the victim.
    struct Case
    {
        const char* name;
        std::function<void()> wait;
        const char* whenDone; // null: the victim is gone
    };
    const Case cases[] = {
        {"WaitForSeconds", [this] { m_Walker->StartCoroutine(m_Walker->Seconds(kNaN)); }, "seconds resumed"},
        {"Invoke", [this] { m_Walker->Invoke(Text("Pong"), kNaN); }, "pong"},
        // The second due time would be -inf + inf.
        {"InvokeRepeating every +inf from -inf",
         [this] { m_Walker->InvokeRepeating(Text("Pong"), -kInfinity, kInfinity); }, "pong"},
        {"Destroy", [&victim] { OrvexEngine::Object::Destroy(victim, kNaN); }, nullptr},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        victim = brisol::New<OrvexEngine::GameObject>(Text("Victim"));
        // The endless coroutine and the Ping call are the bystanders. One is registered before the
        // odd wait and one after it, so a due time that upset the order of pending calls would
        // show in either.
        m_Walker->StartCoroutine(m_Walker->EveryFrame());
        entry.wait();
        // The delay of 0.2 s lies between one frame (0.125 s) and two (0.25 s), well inside the
        // ten frames that follow.
        m_Walker->Invoke(Text("Ping"), 0.2f);
        // Drops the tick that starting the coroutine logged, so the count below covers the ten
        // frames alone.
        TakeLog();
        constexpr int kFrames = 10;
        for (int frame = 0; frame < kFrames; ++frame)
            Frame(kFrameSeconds);
        const std::vector<std::string> log = TakeLog();
        // The "@" is part of the match so that a label counts only as a whole: "null" would not
        // match "null resumed@2".
        const auto count = [&log](const std::string& what) {
            return std::count_if(log.begin(), log.end(),
                                 [&what](const std::string& line) { return line.rfind(what + "@", 0) == 0; });
        };
        EXPECT_EQ(count("tick"), kFrames);
        EXPECT_EQ(count("ping"), 1);
        if (entry.whenDone != nullptr)
            EXPECT_EQ(count(entry.whenDone), 1);
        else
            EXPECT_FALSE(OrvexEngine::Object::op_Implicit(victim)) << "destroyed by now";
        // Three of the four cases leave the victim alive. It is destroyed at once so that no
        // object is carried into the next case.
        if (OrvexEngine::Object::op_Implicit(victim))
            OrvexEngine::Object::DestroyImmediate(victim);
        m_Walker->StopAllCoroutines();
        // The repeating call with an infinite interval is still pending at this point, and would
        // otherwise stay registered during the next case.
        m_Walker->CancelInvoke();
    }
    victim = nullptr;
}

TEST_F(CoroutinesOnTheLoop, AYieldedOperationResumesItsCoroutineWhenItCompletes)
{
    auto* native = new ManualOperation();
    Ref<brisol::Object> operation = ScriptOperation(native);
    m_Walker->StartCoroutine(m_Walker->Await(operation, Text("first")));
    Frame(kFrameSeconds);
    Frame(kFrameSeconds);
    // Creator, script object, the waiting coroutine's own reference.
    EXPECT_EQ(native->GetReferenceCount(), 3);
    TakeLog();

    // Finish is called between frames and resumes the coroutine before it returns. The entry
    // therefore has number 3, the last frame run, and not 4.
    native->Finish();
    EXPECT_THAT(TakeLog(), ElementsAre("first resumed@3"));
    Frame(kFrameSeconds);
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate@4", "Update@4", "first next@4", "LateUpdate@4"));
    // The ended coroutine gave its reference back.
    EXPECT_EQ(native->GetReferenceCount(), 2);
    // The count of 2 is the script object's reference and the creator's. The test drops its script
    // object first and then gives back the creator's reference.
    operation = nullptr;
    native->Release();
}

TEST_F(CoroutinesOnTheLoop, AnOperationYieldedTwiceOrWhenDoneResumesTheOtherWaiterNextFrame)
{
    auto* native = new ManualOperation();
    Ref<brisol::Object> operation = ScriptOperation(native);
    LogCapture log;
    m_Walker->StartCoroutine(m_Walker->Await(operation, Text("first")));
    // An operation has room for one waiting coroutine. The second gets the message and falls back
    // to a one-frame wait, so it resumes in frame 2 although the operation is still unfinished.
    m_Walker->StartCoroutine(m_Walker->Await(operation, Text("second")));
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("This asynchronous operation is already being yielded from another "
                            "coroutine. An asynchronous operation can only be yielded once."));
    Frame(kFrameSeconds);
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate@2", "Update@2", "second resumed@2", "LateUpdate@2"));

    // The refused second wait must not have displaced the first: completion still resumes "first",
    // within the call and with the number of the last frame.
    native->Finish();
    EXPECT_THAT(TakeLog(), ElementsAre("first resumed@2"));
    // Done already: next frame.
    m_Walker->StartCoroutine(m_Walker->Await(operation, Text("late")));
    Frame(kFrameSeconds);
    // All three wait for the next frame by now and resume in the order they began to: "second"
    // during frame 2, "first" when the operation finished, "late" after that.
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate@3", "Update@3", "second next@3", "first next@3",
                                       "late resumed@3", "LateUpdate@3"));
    // One more frame lets "late" pass its second yield and end, so that no coroutine holds the
    // operation when the count is read.
    Frame(kFrameSeconds);
    TakeLog();
    EXPECT_EQ(native->GetReferenceCount(), 2);
    operation = nullptr;
    native->Release();
}

TEST_F(CoroutinesOnTheLoop, ACoroutineStoppedOrAbandonedWhileItWaitsOnAnOperationIsNeverResumed)
{
    struct Case
    {
        const char* name;
        std::function<void(ManualOperation&)> end;
    };
    // The first two cases end the coroutine from the script side, the third drops the callback
    // from the operation's side. All must leave the same state: no callback and no reference held
    // by the wait.
    const Case cases[] = {
        {"stop all", [this](ManualOperation&) { m_Walker->StopAllCoroutines(); }},
        {"deactivate", [this](ManualOperation&) { m_GameObject->SetActive(false); }},
        {"operation abandoned", [](ManualOperation& operation) { operation.CancelCoroutineCallback(); }},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        // The "deactivate" case leaves the game object inactive, so it is switched on again for
        // the case that follows.
        m_GameObject->SetActive(true);
        auto* native = new ManualOperation();
        Ref<brisol::Object> operation = ScriptOperation(native);
        m_Walker->StartCoroutine(m_Walker->Await(operation, Text("stopped")));
        EXPECT_TRUE(native->HasCoroutineCallback());
        entry.end(*native);
        EXPECT_FALSE(native->HasCoroutineCallback());
        // The record gave its operation reference back when it ended.
        EXPECT_EQ(native->GetReferenceCount(), 2);
        LogCapture log;
        // Finishing an operation whose callback is gone must neither resume anything nor log a
        // message.
        native->Finish();
        Frame(kFrameSeconds);
        EXPECT_THAT(log.TakeMessages(), IsEmpty());
        // Ordinary ticks may be in the log, so only entries with the coroutine's own label count
        // as a failure.
        for (const std::string& line : TakeLog())
            EXPECT_EQ(line.find("stopped"), std::string::npos) << line;
        operation = nullptr;
        native->Release();
    }
}

// The step that the completion runs ends its own coroutine: the completion's
// reference is given back once, by the operation's clean-up. The coroutine is
// started by a message, so its record goes as soon as its count does.
TEST_F(CoroutinesOnTheLoop, AStepResumedByAnOperationMayStopOrDestroyItsOwnCoroutine)
{
    struct Case
    {
        const char* name;
        std::function<void(Walker&)> onResume;
    };
    const Case cases[] = {
        {"stop all", [](Walker& walker) { walker.StopAllCoroutines(); }},
        {"destroy the game object",
         [](Walker& walker) { OrvexEngine::Object::DestroyImmediate(walker.get_gameObject()); }},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        // A case may have destroyed the Walker along with its game object. The next case then
        // needs a new pair, though the C++ references are still set.
        if (!OrvexEngine::Object::op_Implicit(m_Walker))
        {
            m_GameObject = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Walker"));
            m_Walker = m_GameObject->AddComponent<Walker>();
        }
        Walker::s_OnResume = entry.onResume;
        auto* native = new ManualOperation();
        Walker::s_HeldOperation = ScriptOperation(native);
        m_GameObject->SendMessage(Text("AwaitHeldOperation"));
        // Shows that the message really started the coroutine and that it waits on the operation;
        // without this, the absence of later entries would prove nothing.
        ASSERT_TRUE(native->HasCoroutineCallback());
        native->Finish();
        const std::string frame = std::to_string(Time::get_frameCount());
        // The "resumed" entry is logged before the hook ends the coroutine, so it is expected in
        // both cases. The step behind the second yield must not follow in the two frames after it.
        EXPECT_THAT(TakeLog(), ElementsAre("held resumed@" + frame));
        Frame(kFrameSeconds);
        Frame(kFrameSeconds);
        for (const std::string& line : TakeLog())
            EXPECT_EQ(line.find("held next"), std::string::npos) << line;
        EXPECT_EQ(native->GetReferenceCount(), 2);
        Walker::s_HeldOperation = nullptr;
        native->Release();
    }
}

TEST_F(CoroutinesOnTheLoop, ABehaviourDestroyedWhileItWaitsOnAnOperationIsNeverResumed)
{
    auto* native = new ManualOperation();
    Ref<brisol::Object> operation = ScriptOperation(native);
    m_Walker->StartCoroutine(m_Walker->Await(operation, Text("orphan")));
    // This destroys the component alone, not its game object. The coroutine belongs to the
    // component and has to end with it.
    OrvexEngine::Object::DestroyImmediate(m_Walker);
    LogCapture log;
    native->Finish();
    // Await logs nothing until it is resumed, and no frame runs in this test, so any entry would
    // have to come from a wrong resume.
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
    EXPECT_EQ(native->GetReferenceCount(), 2);
    operation = nullptr;
    native->Release();
}

TEST_F(CoroutinesOnTheLoop, TheUnusedAssetCollectionResumesItsCoroutineOnceTheLoadingQueueHasRunIt)
{
    Ref<OrvexEngine::AsyncOperation> operation = OrvexEngine::Resources::UnloadUnusedAssets();
    ASSERT_FALSE(operation.IsNull());
    m_Walker->StartCoroutine(m_Walker->Await(operation, Text("unload")));
    LogCapture console;
    std::vector<std::string> seen;
    // The loading queue finishes the operation in a frame of its own choosing, so frames are run
    // up to a limit, with a short sleep in each to let real time pass.
    for (int frame = 0; frame < 200; ++frame)
    {
        Frame(kFrameSeconds);
        for (const std::string& entry : TakeLog())
            seen.push_back(entry);
        // Looking at the last entry is enough because the resume is expected after LateUpdate. A
        // resume in an earlier pass would be followed by that tick, the loop would run on, and the
        // checks below would fail.
        if (!seen.empty() && seen.back().rfind("unload resumed", 0) == 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(seen.empty());
    // Resumed inside the frame, after its LateUpdate: the queue's completions
    // run after the scripts' passes.
    const std::string frame = std::to_string(Time::get_frameCount());
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2], "LateUpdate@" + frame);
    EXPECT_EQ(seen.back(), "unload resumed@" + frame);
    EXPECT_TRUE(operation->get_isDone());
}

TEST_F(CoroutinesOnTheLoop, ACoroutineWaitingOnADownloadResumesTheFirstFrameAfterItIsDone)
{
    PlatformWebRequest::InstallCallbacks();
    LoopbackHttpServer server([](const LoopbackRequest&) {
        LoopbackReply reply;
        // The delay keeps the transfer open over many short frames, so the coroutine really has to
        // wait.
        reply.delay = std::chrono::milliseconds(150);
        reply.body = "late";
        return reply;
    });
    Ref<OrvexEngine::WWW> www = brisol::New<OrvexEngine::WWW>();
    www->ctor(Text(server.Url("/late").c_str()));
    m_Walker->StartCoroutine(m_Walker->Await(www, Text("download")));
    std::vector<bool> doneAtFrameStart;
    std::string resumed;
    for (int frame = 0; frame < 2000 && resumed.empty(); ++frame)
    {
        // The state is sampled before each frame, so the last element belongs to the resuming
        // frame and the one before it to the frame ahead of that.
        doneAtFrameStart.push_back(www->get_isDone());
        Frame(kFrameSeconds);
        for (const std::string& entry : TakeLog())
            if (entry.rfind("download resumed", 0) == 0)
                resumed = entry;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(resumed.empty());
    // Reading the element before the last needs at least two samples, so a resume in the very
    // first frame stops the test here.
    ASSERT_GE(doneAtFrameStart.size(), 2u);
    // Not done when the frame ahead of the resuming one began (else that frame
    // would have resumed it); the transfer may end during the resuming frame
    // itself, before its web polling, so only its end is sure to see it done.
    EXPECT_TRUE(www->get_isDone());
    EXPECT_FALSE(doneAtFrameStart[doneAtFrameStart.size() - 2]);
    EXPECT_EQ(brisol::StringToUTF8(www->get_text().Get()), "late");
    www->Dispose();
}

} // namespace
