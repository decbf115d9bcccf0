/*
 * Steps launched tweens frame by frame and checks their life from delay and start through updates
 * to completion, looping, conflict or removal. Callbacks arrive at a CallbackReceiver, which
 * records each as a name and frame number in a static list; CountOf and FrameOf read that list
 * back. Positions are compared exactly at the end of a pass, because a tween must land on its
 * target and not merely near it. Most waits are longer than the tween, since the routine begins a
 * frame after the launch.
 */
#include "tests/tween/TweenFixture.h"

#include "scriptapi/Rigidbody.h"
#include "tween/TweenEnums.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace
{
using brisol::Ref;
using namespace TweenTests;
using ::testing::Contains;
using ::testing::IsEmpty;
using Tween::EaseType;
using Tween::LoopType;

using ObjectRef = Ref<OrvexEngine::GameObject>;

class TweenRunLoop : public TweenFixture
{
protected:
    // Runs frames until no tween is left on the object (or the limit),
    // recording the object's x after each frame.
    std::vector<float> TrackX(const ObjectRef& object, int frames)
    {
        std::vector<float> xs;
        // All the requested frames run, even when the tween ends sooner. The tail then repeats the
        // resting place, so the last entry is the final x.
        for (int frame = 0; frame < frames; ++frame)
        {
            Frame(kFrame);
            xs.push_back(Position(object).x);
        }
        return xs;
    }

    static size_t CountOf(const std::string& what)
    {
        const std::vector<std::string>& calls = CallbackReceiver::Calls();
        // The "@" belongs to the match, so a name counts only when it is the whole text before the
        // frame number.
        return std::count_if(calls.begin(), calls.end(),
                             [&what](const std::string& call) { return call.rfind(what + "@", 0) == 0; });
    }

    // The occurrence counts from zero, so 1 asks for the second call of that name. The result is
    // -1 when there are not that many.
    static int FrameOf(const std::string& what, size_t occurrence = 0)
    {
        for (const std::string& call : CallbackReceiver::Calls())
        {
            // The counter goes down only on a matching name, as && skips the decrement otherwise.
            // From "start@41" the rest after the "@" gives 41.
            if (call.rfind(what + "@", 0) == 0 && occurrence-- == 0)
                return std::stoi(call.substr(what.size() + 1));
        }
        return -1;
    }
};

TEST_F(TweenRunLoop, ABackCurveMoveOvershootsThenLandsExactlyOnItsTarget)
{
    ObjectRef object = NewObject();
    TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(10, 0, 0), "time", 1.0f, "easetype",
                                                    EaseType::BackOut));
    // 30 frames are 1.5 s for a 1 s tween, leaving it time to settle and leave the list.
    const std::vector<float> xs = TrackX(object, 30);
    EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 10.0f);
    // Exact although the curve has passed 10 on its way: the last step applies the target itself.
    EXPECT_EQ(xs.back(), 10.0f);
    EXPECT_EQ(Position(object).y, 0.0f);
    EXPECT_EQ(TweenLibrary::Count(), 0);
}

TEST_F(TweenRunLoop, ADelayedTweenStartsAfterItsDelayUpdatesEveryFrameAndCompletesOnce)
{
    ObjectRef object = NewObject();
    object->AddComponent<CallbackReceiver>();
    const int launchFrame = OrvexEngine::Time::get_frameCount();
    TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(1, 0, 0), "time", 0.5f, "delay", 2.0f,
                                                    "onstart", "Started", "onupdate", "Updated", "oncomplete",
                                                    "Completed"));
    Run(3.0);
    // An assertion, because without a start FrameOf returns -1 and the frame arithmetic below
    // would mean nothing.
    ASSERT_EQ(CountOf("start"), 1u);
    const int startFrame = FrameOf("start");
    // 2 s of 0.05 s frames; the wait resumes in the frame that crosses it.
    // The routine starts in the frame after the launch and resumes in the
    // frame whose game time crosses the delay.
    EXPECT_NEAR((startFrame - launchFrame) * kFrame, 2.0, 3 * kFrame);
    EXPECT_EQ(CountOf("complete"), 1u);
    // The start comes after that frame's Update; then an update in every
    // frame up to the one that completes.
    const int completeFrame = FrameOf("complete");
    // With a start in frame 41 and completion in frame 52, updates fall in frames 42 to 51, which
    // is 52 - 41 - 1 = 10. The completing frame sends none.
    EXPECT_EQ(static_cast<int>(CountOf("update")), completeFrame - startFrame - 1);
    EXPECT_EQ(Position(object).x, 1.0f);
}

TEST_F(TweenRunLoop, ALoopSnapsBackToItsStartAndWaitsItsDelayBeforeEachPass)
{
    ObjectRef object = NewObject();
    object->AddComponent<CallbackReceiver>();
    TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(1, 0, 0), "time", 0.5f, "delay", 1.0f,
                                                    "looptype", LoopType::Loop, "easetype", EaseType::Linear,
                                                    "onstart", "Started", "oncomplete", "Completed"));
    // Stops in the very frame of the first completion, so the position below is the one right
    // after the snap back. The limit of 100 frames keeps a tween that never completes from hanging
    // the test.
    for (int frame = 0; frame < 100 && CountOf("complete") == 0; ++frame)
        Frame(kFrame);
    ASSERT_EQ(CountOf("complete"), 1u);
    EXPECT_EQ(Position(object).x, 0.0f) << "snapped back at the end of the pass";
    // Half of the 1 s delay that precedes the second pass.
    Run(0.5);
    EXPECT_EQ(Position(object).x, 0.0f) << "still waiting out the delay";
    EXPECT_EQ(CountOf("start"), 1u);
    // Now 1.5 s after the completion, so the second pass has started but must not have completed:
    // completing would put x back to 0 and fail the last check. Changing the delay or the duration
    // means changing this wait too.
    Run(1.0);
    EXPECT_EQ(CountOf("start"), 2u);
    EXPECT_GT(Position(object).x, 0.0f);
}

TEST_F(TweenRunLoop, APingPongEndsEachPassExactlyOnItsEndOrItsStart)
{
    ObjectRef object = NewObject();
    object->AddComponent<CallbackReceiver>();
    TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(3, 0, 0), "time", 0.5f, "looptype",
                                                    LoopType::PingPong, "easetype", EaseType::BackInOut,
                                                    "oncomplete", "Completed"));
    std::vector<float> atCompletion;
    for (int frame = 0; frame < 60 && atCompletion.size() < 3; ++frame)
    {
        // Comparing the count before and after a single frame catches the completing frame, so x
        // is read before the next pass can move it.
        const size_t before = CountOf("complete");
        Frame(kFrame);
        if (CountOf("complete") > before)
            atCompletion.push_back(Position(object).x);
    }
    // The ease overshoots at both ends, so exact values show that each pass is set onto its end:
    // out to 3, back to 0, out to 3 again.
    EXPECT_EQ(atCompletion, (std::vector<float>{3.0f, 0.0f, 3.0f}));
}

TEST_F(TweenRunLoop, ConflictsDisposeTheIdenticalNewcomerOrTheOlderTweenOfAnotherDurationAndSpareOtherMethods)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing and are given
        // the object.
        void (*second)(const ObjectRef&);
        size_t survivors;
        const char* survivorName;
    };
    // Against a running 1 s move-to, an identical one leaves a single tween. One lasting 2 s
    // replaces it, so the survivor is named "b". A move-by has another method, so both stay and
    // there is no single name to check.
    const Case cases[] = {
        {"identical move-to",
         [](const ObjectRef& object) {
             TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(5, 0, 0), "time", 1.0f, "name", "a"));
         },
         1, "a"},
        {"move-to of another duration",
         [](const ObjectRef& object) {
             TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(5, 0, 0), "time", 2.0f, "name", "b"));
         },
         1, "b"},
        {"move-by", [](const ObjectRef& object) { TweenLibrary::MoveBy(object, Vector3(0, 1, 0), 1.0f); }, 2, nullptr},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        ObjectRef object = NewObject();
        TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(5, 0, 0), "time", 1.0f, "name", "a"));
        // Four frames put the first tween under way before the second is launched.
        Run(0.2);
        entry.second(object);
        // Conflicts are settled while frames run, so the components are counted only after these.
        Run(0.2);
        const std::vector<Ref<TweenLibrary>> left = TweensOn(object);
        ASSERT_EQ(left.size(), entry.survivors);
        if (entry.survivorName != nullptr)
        {
            EXPECT_EQ(brisol::StringToUTF8(left[0]->tweenName.Get()), entry.survivorName);
        }
        // Ends the survivors and gives them a frame to go before the next row makes its object.
        TweenLibrary::Stop();
        Frame(kFrame);
    }
}

TEST_F(TweenRunLoop, AChildTableSendsNoCallbacks)
{
    ObjectRef object = NewObject();
    object->AddComponent<CallbackReceiver>();
    // The ischild key silences the callbacks only; the move itself still runs to its end.
    TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(1, 0, 0), "time", 0.2f, "ischild", true,
                                                    "onstart", "Started", "oncomplete", "Completed"));
    Run(0.5);
    EXPECT_THAT(CallbackReceiver::Calls(), IsEmpty());
    EXPECT_EQ(Position(object).x, 1.0f);
}

TEST_F(TweenRunLoop, TheCompletionGoesToItsTargetObjectWithItsParameter)
{
    ObjectRef object = NewObject();
    ObjectRef listener = NewObject("Listener");
    listener->AddComponent<CallbackReceiver>();
    // The moved object has no receiver, so a recorded completion can only have come through the
    // listener.
    TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(1, 0, 0), "time", 0.2f, "oncomplete",
                                                    "CompletedWith", "oncompletetarget", listener, "oncompleteparams",
                                                    "done"));
    Run(0.5);
    EXPECT_EQ(CountOf("complete"), 1u);
    Ref<brisol::String> argument = brisol::RefCast<brisol::String>(*CallbackReceiver::s_LastArgument);
    ASSERT_FALSE(argument.IsNull());
    EXPECT_EQ(brisol::StringToUTF8(argument.Get()), "done");
}

TEST_F(TweenRunLoop, AValueTweenDeliversExactlyItsEndToTheUpdateCallback)
{
    ObjectRef object = NewObject();
    object->AddComponent<CallbackReceiver>();
    TweenLibrary::ValueTo(object, TweenLibrary::Hash("from", 0, "to", 10, "time", 0.3f, "onupdate", "UpdatedWith"));
    Run(0.6);
    // Unbox gives null for another type, so this also shows that the integers 0 and 10 are
    // delivered as floats.
    const float* last = brisol::Unbox<float>(CallbackReceiver::s_LastArgument->Get());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(*last, 10.0f);
}

TEST_F(TweenRunLoop, AZeroTimeTweenInAFrameWithoutTimeCompletesAtItsEnd)
{
    ObjectRef object = NewObject();
    OrvexEngine::Time::set_timeScale(0.0f);
    TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(4, 0, 0), "time", 0.0f));
    // Run counts the length it passes to Frame, not scaled time, so four frames run although game
    // time stands still.
    Run(0.2);
    OrvexEngine::Time::set_timeScale(1.0f);
    // Elapsed time and duration are both zero here, yet the tween has to finish and apply its
    // target rather than wait for time to pass.
    EXPECT_EQ(Position(object).x, 4.0f);
    EXPECT_EQ(TweenLibrary::Count(), 0);
}

TEST_F(TweenRunLoop, WordsThatSelectNoApplyStepLogOneErrorAndNeverRun)
{
    struct Case
    {
        const char* type;
        const char* method;
    };
    // Audio and stab tweens have no audio source class to drive yet.
    for (const Case& entry : {Case{"move", "sideways"}, Case{"audio", "to"}, Case{"stab", nullptr}})
    {
        SCOPED_TRACE(entry.type);
        ObjectRef object = NewObject();
        Ref<brisol::Hashtable> table = TweenLibrary::Hash("type", entry.type, "time", 0.2f);
        // The stab row has no method at all, so the key is left out of its table.
        if (entry.method != nullptr)
            table->Add(Text("method"), Text(entry.method));
        LogCapture log;
        // Launch takes the table directly, so the type and method words reach the library as
        // written here.
        TweenLibrary::Launch(object, table);
        Run(0.5);
        const std::vector<LogCapture::Entry> entries = log.Take();
        // Counted over all the frames of the run: the error must not come again on each one.
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                                [](const LogCapture::Entry& logged) { return logged.type == kLogTypeError; }),
                  1);
        EXPECT_TRUE(TweensOn(object).empty());
        EXPECT_EQ(TweenLibrary::Count(), 0);
    }
}

TEST_F(TweenRunLoop, ATweenWhoseObjectIsDestroyedLeavesTheList)
{
    ObjectRef object = NewObject();
    // With 5 s to go, the tween cannot have finished by itself when the list is found empty.
    TweenLibrary::MoveTo(object, Vector3(1, 0, 0), 5.0f);
    Run(0.2);
    ASSERT_EQ(TweenLibrary::Count(), 1);
    OrvexEngine::Object::Destroy(object);
    Frame(kFrame);
    EXPECT_EQ(TweenLibrary::Count(), 0);
}

} // namespace
