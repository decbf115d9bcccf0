/*
 * Tests the calls that act on tweens already launched: count, stop, pause and resume, chosen by
 * object, kind, name or hierarchy. Most tests launch, run a frame so that the tweens settle, issue
 * the control call and then look again. The overall count reads the shared table list, which
 * empties within a stop-all call, while counts for one object are checked after another frame.
 * Time moves only through Frame and Run.
 */
#include "tests/tween/TweenFixture.h"

#include "platform/foundation/Clock.h"
#include "tween/TweenEnums.h"

#include <gmock/gmock.h>

#include <functional>

namespace
{
using brisol::Ref;
using namespace TweenTests;
using Tween::EaseType;

using ObjectRef = Ref<OrvexEngine::GameObject>;

class TweenControl : public TweenFixture
{
protected:
    // One object carrying a move-to, a move-by, a move-add and a scale-to.
    ObjectRef ObjectWithFourTweens()
    {
        ObjectRef object = NewObject();
        TweenLibrary::MoveTo(object, Vector3(1, 0, 0), 5.0f);
        TweenLibrary::MoveBy(object, Vector3(0, 1, 0), 5.0f);
        TweenLibrary::MoveAdd(object, Vector3(0, 0, 1), 5.0f);
        TweenLibrary::ScaleTo(object, Vector3(2, 2, 2), 5.0f);
        return object;
    }

    // Null for several tweens as well as for none, so a test cannot pick an arbitrary one by
    // mistake.
    static Ref<TweenLibrary> OnlyTween(const ObjectRef& object)
    {
        std::vector<Ref<TweenLibrary>> tweens = TweensOn(object);
        return tweens.size() == 1 ? tweens[0] : nullptr;
    }
};

TEST_F(TweenControl, KindFiltersMatchTheStartOfTypeAndMethodInAnyLetterCase)
{
    struct Case
    {
        const char* filter;
        int32_t stopped;
    };
    // The filter is compared with the start of type and method joined together. Of "moveto",
    // "moveby", "moveadd" and "scaleto", "move" matches three, "moveto" one and "sc" one.
    const Case cases[] = {
        {"move", 3},   {"moveto", 1}, {"MOVE", 3}, {"MoveTo", 1},
        {"scale", 1},  {"sc", 1},     {"rotate", 0},
        {"movetosomewhere", 0}, // longer than any tween's words
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.filter);
        ObjectRef object = ObjectWithFourTweens();
        Frame(kFrame);
        EXPECT_EQ(TweenLibrary::Count(Text(entry.filter)), entry.stopped);
        EXPECT_EQ(TweenLibrary::Count(object, Text(entry.filter)), entry.stopped);
        TweenLibrary::Stop(Text(entry.filter));
        Frame(kFrame);
        // What the filter did not match must survive: "move" stops three of the four and leaves
        // the scale.
        EXPECT_EQ(TweenLibrary::Count(object), 4 - entry.stopped);
        // Clears the survivors, which would otherwise be counted by the next case's filter over
        // all objects.
        TweenLibrary::Stop();
        Frame(kFrame);
    }
}

TEST_F(TweenControl, StopAllEmptiesTheListAndEndsEveryTweenOnObjectsWithSeveral)
{
    ObjectRef first = ObjectWithFourTweens();
    ObjectRef second = ObjectWithFourTweens();
    Frame(kFrame);
    ASSERT_EQ(TweenLibrary::Count(), 8);
    TweenLibrary::Stop();
    EXPECT_EQ(TweenLibrary::Count(), 0);
    Frame(kFrame);
    EXPECT_EQ(TweenLibrary::Count(first), 0);
    EXPECT_EQ(TweenLibrary::Count(second), 0);
}

TEST_F(TweenControl, StopAllPassesOverTablesOfDestroyedObjects)
{
    ObjectRef gone = NewObject("Gone");
    ObjectRef kept = NewObject("Kept");
    TweenLibrary::MoveTo(gone, Vector3(1, 0, 0), 5.0f);
    TweenLibrary::MoveTo(kept, Vector3(1, 0, 0), 5.0f);
    Frame(kFrame);
    OrvexEngine::Object::DestroyImmediate(gone);
    // No frame runs between the destruction and the stop, so the stop comes before any frame could
    // tidy up after the lost object. It must still reach the tween on the other one.
    TweenLibrary::Stop();
    Frame(kFrame);
    EXPECT_EQ(TweenLibrary::Count(), 0);
    EXPECT_EQ(TweenLibrary::Count(kept), 0);
}

TEST_F(TweenControl, StopByNameIsCaseSensitive)
{
    ObjectRef object = NewObject();
    TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(1, 0, 0), "time", 5.0f, "name", "Slide"));
    Frame(kFrame);
    // Unlike the kind filters, a name must match in letter case, so "slide" leaves "Slide"
    // running.
    TweenLibrary::StopByName(Text("slide"));
    Frame(kFrame);
    EXPECT_EQ(TweenLibrary::Count(object), 1);
    TweenLibrary::StopByName(Text("Slide"));
    Frame(kFrame);
    EXPECT_EQ(TweenLibrary::Count(object), 0);
}

TEST_F(TweenControl, StopWithChildrenReachesEveryDescendant)
{
    ObjectRef parent = NewObject("Parent");
    ObjectRef child = NewObject("Child");
    ObjectRef grandchild = NewObject("Grandchild");
    child->get_transform()->set_parent(parent->get_transform());
    grandchild->get_transform()->set_parent(child->get_transform());
    for (const ObjectRef& object : {parent, child, grandchild})
        TweenLibrary::ScaleTo(object, Vector3(2, 2, 2), 5.0f);
    Frame(kFrame);
    // Without the children flag only the child's own tween ends; the parent's and the grandchild's
    // make the remaining 2.
    TweenLibrary::Stop(child, false);
    Frame(kFrame);
    EXPECT_EQ(TweenLibrary::Count(), 2);
    // The grandchild is reached through the child, although the child has no tween left.
    TweenLibrary::Stop(parent, true);
    Frame(kFrame);
    EXPECT_EQ(TweenLibrary::Count(), 0);
}

// Pausing a paused tween changes nothing: a storm of pauses, or pause-all
// meeting an object once per table it owns, keeps the same rest of the delay.
// A pause in the launch frame, before the delay began, keeps all of it.
TEST_F(TweenControl, APauseInsideTheDelayKeepsTheRestOfTheDelayForAfterTheResume)
{
    const struct
    {
        const char* name;
        double pausedAfter;
        std::function<void(const ObjectRef&)> pause;
    } cases[] = {
        {"one pause", 0.5, [](const ObjectRef& object) { TweenLibrary::Pause(object); }},
        {"a pause in the launch frame", 0.0, [](const ObjectRef& object) { TweenLibrary::Pause(object); }},
        {"a storm of pauses", 0.5,
         [this](const ObjectRef& object)
         {
             for (int repeat = 0; repeat < 3; ++repeat)
             {
                 TweenLibrary::Pause(object);
                 Run(0.25);
             }
         }},
        {"pause-all over two tables", 0.5, [](const ObjectRef&) { TweenLibrary::Pause(); }},
    };
    for (const auto& pauseCase : cases)
    {
        SCOPED_TRACE(pauseCase.name);
        // The call log is static, so an earlier case's "Started" would be taken for this one's.
        CallbackReceiver::Calls().clear();
        ObjectRef object = NewObject();
        object->AddComponent<CallbackReceiver>();
        TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(1, 0, 0), "time", 1.0f, "delay", 2.0f,
                                                        "onstart", "Started"));
        TweenLibrary::ScaleTo(object, TweenLibrary::Hash("scale", Vector3(2, 2, 2), "time", 1.0f, "delay", 2.0f));
        Run(pauseCase.pausedAfter);
        pauseCase.pause(object);
        // Longer than the whole 2 second delay, so a delay that kept counting while paused would
        // have started the tween by now.
        Run(3.0);
        EXPECT_TRUE(CallbackReceiver::Calls().empty());
        const float resumedAt = OrvexEngine::Time::get_time();
        TweenLibrary::Resume(object);
        // Negative stands for not started yet. The frame limit ends the loop if the start never
        // comes, and the assertion after it then reports the failure.
        float startedAt = -1.0f;
        for (int frame = 0; frame < 80 && startedAt < 0.0f; ++frame)
        {
            Frame(kFrame);
            if (!CallbackReceiver::Calls().empty())
                startedAt = OrvexEngine::Time::get_time();
        }
        ASSERT_EQ(CallbackReceiver::Calls().size(), 1u) << "started once, by the resumed delay";
        // A pause after 0.5 seconds leaves 1.5 of the 2.0 to wait after the resume; a pause in the
        // launch frame leaves all 2.0. The three pauses in a row must also give 1.5.
        EXPECT_NEAR(startedAt - resumedAt, 2.0 - pauseCase.pausedAfter, 3 * kFrame);
        TweenLibrary::Stop();
        Frame(kFrame);
    }
}

TEST_F(TweenControl, APausedTweenFreezesAndResumesWhereItStopped)
{
    ObjectRef object = NewObject();
    TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(10, 0, 0), "time", 2.0f, "easetype",
                                                    EaseType::Linear));
    Run(1.0);
    TweenLibrary::Pause();
    // Ten units in 2 seconds is 5 units a second, so x is near 5 here.
    const float pausedAt = Position(object).x;
    EXPECT_GT(pausedAt, 3.0f);
    EXPECT_LT(pausedAt, 6.0f);
    Run(1.0);
    EXPECT_EQ(Position(object).x, pausedAt);
    TweenLibrary::Resume();
    Frame(kFrame);
    Frame(kFrame);
    EXPECT_GT(Position(object).x, pausedAt);
    // Two frames may add less than one unit. If the paused second counted as progress, x would
    // jump by about 5.
    EXPECT_LT(Position(object).x, pausedAt + 1.0f);
}

TEST_F(TweenControl, ARealTimeTweenCountsFromItsStartNotFromItsLaunchOrAcrossAPause)
{
    ObjectRef object = NewObject();
    TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(1, 0, 0), "time", 1.0f, "delay", 1.0f,
                                                    "ignoretimescale", true, "easetype", EaseType::Linear));
    Ref<TweenLibrary> tween = OnlyTween(object);
    ASSERT_FALSE(tween.IsNull());
    // Waits for the delay to end, so the next measurement begins at the tween's start, within a
    // frame.
    for (int frame = 0; frame < 80 && !tween->isRunning; ++frame)
        Frame(kFrame);
    ASSERT_TRUE(tween->isRunning);
    Run(0.5);
    // Counted from the launch, the 1 second delay would already fill the whole duration; counted
    // from the start, progress is near one half.
    EXPECT_NEAR(tween->percentage, 0.5f, 2 * kFrame);

    TweenLibrary::Pause(object);
    const float paused = tween->percentage;
    // Twice the tween's duration, so any paused time taken as progress would finish it at once.
    Run(2.0);
    TweenLibrary::Resume(object);
    Frame(kFrame);
    EXPECT_NEAR(tween->percentage, paused, 2 * kFrame) << "the paused time is no progress";
}

TEST_F(TweenControl, CountIsZeroAfterTheTargetDies)
{
    ObjectRef object = NewObject();
    TweenLibrary::MoveTo(object, Vector3(1, 0, 0), 5.0f);
    TweenLibrary::ScaleTo(object, Vector3(2, 2, 2), 5.0f);
    Frame(kFrame);
    ASSERT_EQ(TweenLibrary::Count(), 2);
    // No stop is called: destroying the object must by itself take both tables out of the shared
    // list within a frame.
    OrvexEngine::Object::Destroy(object);
    Frame(kFrame);
    EXPECT_EQ(TweenLibrary::Count(), 0);
}

} // namespace
