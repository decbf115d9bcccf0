/*
 * Replays finger events and checks the touches that the recorder publishes. Send hands an event to
 * RecordTouchEvents, Frame calls UpdateTouchesPerFrame to publish what has gathered, and Published
 * reads the result through GetTouch. Several events may arrive before one Frame, so many tests are
 * about how they are merged or spread over frames. The stylus test is different: it runs its
 * recorder in child processes, since the device generation is read once per process.
 */
#include "TouchInjector.h"

#include "platform/foundation/DeviceProfile.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace
{
using ::testing::ElementsAre;

std::vector<int32_t> Phases(const std::vector<Touch>& touches)
{
    std::vector<int32_t> phases;
    for (const Touch& touch : touches)
        phases.push_back(touch.phase);
    return phases;
}

// The TouchInjector base does the set-up and clean-up, so a test begins with a 640 x 960 screen
// and freshly initialised touches.
class TouchRecorderTest : public ::testing::Test, public TouchInjector
{
};

TEST_F(TouchRecorderTest, ATouchThatBeginsAndEndsInOneFrameIsPublishedAsBeganThenEndedThenFreed)
{
    PlatformTouch& finger = Finger(100, 100);
    Send({&finger});
    // The end arrives before the beginning has been published. A touch shows one phase per frame,
    // so the end is held back for the next frame and the engine never misses the beginning.
    Move(finger, 110, 100, kTouchEnded);
    Send({&finger});

    Frame();
    ASSERT_THAT(Phases(Published()), ElementsAre(kTouchBegan));
    EXPECT_EQ(GetActiveDirectTouchCount(), 1);
    Frame();
    const std::vector<Touch> ended = Published();
    ASSERT_THAT(Phases(ended), ElementsAre(kTouchEnded));
    // The finger went from 100 to 110 points, yet the ended touch carries no movement. It is still
    // published in this frame but no longer counts as active.
    EXPECT_EQ(ended[0].deltaPosition.x, 0.0f);
    EXPECT_EQ(GetActiveDirectTouchCount(), 0);
    Frame();
    EXPECT_TRUE(Published().empty());
}

TEST_F(TouchRecorderTest, PositionsArePixelsFromTheBottomLeftAndMovesAccumulateUntilPublished)
{
    PlatformTouch& finger = Finger(0, 0);
    Send({&finger});
    Frame();
    // The raw position stays in points from the top left. The position is in pixels from the
    // bottom, so y = 0 becomes 960.
    EXPECT_EQ(Published()[0].position, Vector2f(0, 960));
    EXPECT_EQ(Published()[0].rawPosition, Vector2f(0, 0));

    Move(finger, 10, 470);
    Send({&finger});
    Move(finger, 20, 480);
    Send({&finger});
    Frame();
    const Touch moved = Published()[0];
    EXPECT_EQ(moved.phase, kTouchMoved);
    EXPECT_EQ(moved.position, Vector2f(40, 0));
    // The delta runs from the last published position (0, 960) to (40, 0) and so covers both
    // events. The last event alone would give (20, -20).
    EXPECT_EQ(moved.deltaPosition, Vector2f(40, -960));
    EXPECT_NEAR(moved.deltaTime, 1.0f / 60.0f, 1e-6f);

    Frame();
    const Touch still = Published()[0];
    EXPECT_EQ(still.phase, kTouchStationary);
    EXPECT_EQ(still.deltaPosition, Vector2f(0, 0));
    // Without a new event the position delta drops to zero, but the time delta keeps its last
    // value.
    EXPECT_EQ(still.deltaTime, moved.deltaTime);
}

TEST_F(TouchRecorderTest, TwoEventsInOneFrameMergeIntoMoved)
{
    PlatformTouch& finger = Finger(50, 50);
    Send({&finger});
    Frame();
    // Moved wins whichever event comes last. The finger stays at (50, 50), so the phase decides
    // and not the distance.
    for (const auto& order : {std::vector<int32_t>{kTouchStationary, kTouchMoved},
                              std::vector<int32_t>{kTouchMoved, kTouchStationary}})
    {
        for (int32_t phase : order)
        {
            Move(finger, 50, 50, phase);
            Send({&finger});
        }
        Frame();
        EXPECT_THAT(Phases(Published()), ElementsAre(kTouchMoved));
    }
}

TEST_F(TouchRecorderTest, The129thTouchIsDroppedAndTheOthersKeepTheirFingerIds)
{
    LogCapture log;
    // The pointers may be kept while more fingers are added because Finger returns references into
    // a deque, which emplace_back leaves valid.
    std::vector<PlatformTouch*> fingers;
    for (int i = 0; i < 129; ++i)
        fingers.push_back(&Finger(static_cast<float>(i), 10));
    Send(fingers);
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Out of free touches!"));
    Frame();
    const std::vector<Touch> touches = Published();
    ASSERT_EQ(touches.size(), 128u);
    // Ids are handed out in order from 0, so the dropped touch is the last one and the first 128
    // are undisturbed.
    for (int32_t i = 0; i < 128; ++i)
        EXPECT_EQ(touches[static_cast<size_t>(i)].fingerId, i);
}

TEST_F(TouchRecorderTest, AFreedSlotIsReusedByTheNextTouch)
{
    PlatformTouch& first = Finger(1, 1);
    PlatformTouch& second = Finger(2, 2);
    Send({&first, &second});
    Frame();
    Move(first, 1, 1, kTouchEnded);
    Send({&first});
    // Two frames are needed: the first publishes the end and the second frees the slot. A finger
    // that came down in between could not take it yet.
    Frame();
    Frame();
    PlatformTouch& third = Finger(3, 3);
    Send({&third});
    Frame();
    const std::vector<Touch> touches = Published();
    ASSERT_EQ(touches.size(), 2u);
    // The third finger takes over id 0 from the first, so an id identifies a touch just while that
    // touch lasts. The second finger keeps id 1.
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[0].rawPosition, Vector2f(3, 3));
    EXPECT_EQ(touches[1].fingerId, 1);
}

TEST_F(TouchRecorderTest, AFingerMissingFromAnEventIsCancelledAsStale)
{
    LogCapture log;
    PlatformTouch& lost = Finger(1, 1);
    PlatformTouch& kept = Finger(2, 2);
    Send({&lost, &kept});
    Frame();
    // The next event no longer lists this finger among those still down, which is how the recorder
    // notices the loss.
    Lose(lost);
    Move(kept, 3, 3);
    Send({&kept});
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Stale touch detected!"));
    Frame();
    EXPECT_THAT(Phases(Published()), ElementsAre(kTouchCanceled, kTouchMoved));
    // The cancelled touch is published for one frame and then freed, and the warning is not
    // repeated.
    Frame();
    EXPECT_THAT(Phases(Published()), ElementsAre(kTouchStationary));
    EXPECT_TRUE(log.TakeMessages().empty());
}

TEST_F(TouchRecorderTest, IgnoredViewsNeverReachTheTableAndEngineViewsMeasureInTheEngineView)
{
    foundation::View root(foundation::Rect{0, 0, 320, 480});
    auto banner = std::make_shared<foundation::View>(foundation::Rect{0, 400, 320, 80});
    auto toolbar = std::make_shared<foundation::View>(foundation::Rect{0, 0, 320, 40});
    root.AddSubview(banner);
    root.AddSubview(toolbar);
    SetTouchEngineView(&root);
    RegisterTouchView(banner.get(), kTouchViewEngineCoordinates);
    RegisterTouchView(toolbar.get(), kTouchViewIgnored);

    PlatformTouch& onToolbar = Finger(5, 5, toolbar.get());
    PlatformTouch& onBanner = Finger(10, 40, banner.get());
    Send({&onToolbar, &onBanner});
    Frame();
    const std::vector<Touch> touches = Published();
    ASSERT_EQ(touches.size(), 1u);
    // The banner starts at y = 400 in the root view, so 40 inside it is 440 in the engine view. In
    // pixels from the bottom that is 960 - 880 = 80.
    EXPECT_EQ(touches[0].rawPosition, Vector2f(10, 440));
    EXPECT_EQ(touches[0].position.x, 20.0f);
    EXPECT_NEAR(touches[0].position.y, 80.0f, 1e-4f);

    // The views are locals of this test, so the recorder's pointers to them are dropped before
    // they are destroyed.
    UnregisterTouchView(banner.get());
    UnregisterTouchView(toolbar.get());
    SetTouchEngineView(nullptr);
}

TEST_F(TouchRecorderTest, OnlyAStylusReportsPressure)
{
    PlatformTouch& pen = Finger(1, 1);
    pen.type = kTouchStylus;
    pen.force = 0.5f;
    pen.maximumPossibleForce = 4.0f;
    PlatformTouch& finger = Finger(2, 2);
    finger.force = 0.5f;
    Send({&pen, &finger});
    Frame();
    const std::vector<Touch> touches = Published();
    EXPECT_EQ(touches[0].pressure, 0.5f);
    EXPECT_EQ(touches[0].maximumPossiblePressure, 4.0f);
    // The finger's force of 0.5 is ignored and a fixed 1.0 is reported.
    EXPECT_EQ(touches[1].pressure, 1.0f);
    // Index 2 is one past the last touch. GetTouch returns false and leaves the caller's touch as
    // it was.
    Touch untouched;
    untouched.fingerId = 77;
    EXPECT_FALSE(GetTouch(2, untouched));
    EXPECT_EQ(untouched.fingerId, 77);
}
} // namespace

namespace
{
// Used as exit codes of the child process. They differ from 0 and 1, so an ordinary success or
// failure exit is not taken for an outcome.
enum StylusOutcome
{
    kRecordedPrecise = 10,
    kRecordedPlain = 11,
    kRecordedElsewhere = 12,
};

// A stylus touch whose precise locations differ from its plain ones, on the
// device given; the process ends with where the recorder put it.
[[noreturn]] void RecordStylusTouchAndExit(const char* model, const char* systemVersion, bool switchOn)
{
    foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    profile.model = model;
    profile.systemVersion = systemVersion;
    // The profile and the switch are set before the injector is constructed, because its
    // constructor already initialises the touches.
    foundation::SetDeviceProfile(profile);
    SetStylusTouchSwitch(switchOn);

    TouchInjector injector;
    PlatformTouch& pen = injector.Finger(10, 20);
    pen.type = kTouchStylus;
    pen.preciseLocation = pen.precisePreviousLocation = foundation::Point{10.5f, 20.25f};
    injector.Send({&pen});
    injector.Frame();
    // at(0) throws if nothing was published, so that case can't end with one of the outcome codes.
    const Vector2f at = injector.Published().at(0).rawPosition;
    // Both coordinates are exactly representable as floats, so comparing with == is reliable.
    if (at == Vector2f(10.5f, 20.25f))
        std::_Exit(kRecordedPrecise);
    std::_Exit(at == Vector2f(10, 20) ? kRecordedPlain : kRecordedElsewhere);
}

// The device's generation is read once per process, so each case runs in a
// process of its own.
TEST(StylusTouchSwitchDeathTest, OnlyTheSwitchOnAStylusDeviceOfSystem91TakesPreciseLocations)
{
    // The "threadsafe" style runs the test binary again for each death test, so the child reads
    // the device generation anew. A child that was merely forked would inherit a value the parent
    // had already read.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case
    {
        const char* model;
        const char* systemVersion;
        bool switchOn;
        StylusOutcome outcome;
    };
    // Precise locations need three things at once: the switch, a stylus model and system 9.1 or
    // later. The 10.0 case shows that versions compare by number, since as text "10.0" sorts
    // before "9.1".
    const Case cases[] = {
        {"iPad6,7", "9.1", false, kRecordedPlain}, // as the shell leaves it
        {"iPad6,7", "9.1", true, kRecordedPrecise},
        {"iPad6,3", "10.0", true, kRecordedPrecise},
        {"iPad6,7", "9.0.2", true, kRecordedPlain},
        {"iPhone7,2", "9.3", true, kRecordedPlain},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(RecordStylusTouchAndExit(c.model, c.systemVersion, c.switchOn),
                    ::testing::ExitedWithCode(c.outcome), "")
            << c.model << " " << c.systemVersion << (c.switchOn ? " on" : " off");
    // The style is a process-wide flag, so it is set back for the tests that follow.
    GTEST_FLAG_SET(death_test_style, "fast");
}
} // namespace
