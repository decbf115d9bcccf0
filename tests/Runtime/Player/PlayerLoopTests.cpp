/*
 * Runs PlayerLoop frame by frame and checks which steps happen, in what order and how often.
 * PlayerLoopFrame fills the hook table with functions that write their slot number to g_Log.
 * Delayed calls, the particle and procedural systems and the camera callback write to the same
 * log, so it shows how they interleave. Several tests swap a single hook to act in the middle of a
 * frame. The fixture resets the hooks, the device and the clock, while anything else a test
 * installs globally it removes itself.
 */
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/DisplayQueries.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Meshes/AsyncUploadManager.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/IParticleSystem.h"
#include "Runtime/Modules/ISubstanceSystem.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/Player/DisplaySurfaceEntryPoints.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Transform/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_Log;

template <int Slot>
void RecordHook()
{
    g_Log.push_back(std::to_string(Slot));
}

template <int Slot>
void RecordDisplayHook(int display)
{
    g_Log.push_back(std::to_string(Slot) + " display " + std::to_string(display));
}

// The two display hooks take a display number and the others take nothing. The choice has to be
// made with if constexpr, because the branch not taken returns a function of the wrong type for
// the slot and would not compile.
template <int Slot>
typename player_loop_detail::HookType<Slot>::type Recorder()
{
    if constexpr (Slot == kHookDisplayRendered || Slot == kHookDisplayGUI)
        return &RecordDisplayHook<Slot>;
    else
        return &RecordHook<Slot>;
}

// The user data is the name to log. It is read when the call runs, not when it is queued, so the
// text must live until then; the tests pass string literals.
void RecordDelayedCall(Object*, void* name)
{
    g_Log.push_back(static_cast<const char*>(name));
}

class PlayerLoopFrame : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterPlayerClasses(); }

    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        RunClassInitCallbacks();
        foundation::SetClockVirtual(true);
        time = Make<TimeManager>();
        SetManagerInTable(kTimeManager, time);
        delayedCalls = Make<DelayedCallManager>();
        SetManagerInTable(kDelayedCallManager, delayedCalls);
        g_Log.clear();
        PlayerLoopHookTable& table = GetPlayerLoopHookTable();
// Expands once for each entry of the hook list, so a hook added to that list is recorded without a
// change here, though its number must then be added to the expected order below.
#define ORVEX_RECORD_SLOT(slot, name, place, filler) table.name = Recorder<slot>();
        ORVEX_PLAYER_LOOP_HOOKS(ORVEX_RECORD_SLOT)
#undef ORVEX_RECORD_SLOT
    }

    void TearDown() override
    {
        // A fresh table drops the recorders and any hook a test swapped in, which would otherwise
        // run in the next test that calls the loop.
        GetPlayerLoopHookTable() = PlayerLoopHookTable();
        // The tests' devices are locals of the test body, so the global pointer must not be kept
        // for later tests.
        SetGfxDevice(nullptr);
        foundation::SetClockVirtual(false);
        ObjectTablesFixture::TearDown();
    }

public:
    void Delayed(const char* name, int32_t mode)
    {
        // With no delay the call is due at once, so the mode alone decides which pass of the frame
        // runs it. The time manager only serves as the object the call belongs to. The const is
        // cast away to fit the void pointer, and RecordDelayedCall does not write through it.
        delayedCalls->CallDelayed(&RecordDelayedCall, time->GetInstanceID(), 0.0f, const_cast<char*>(name), 0.0f,
                                  nullptr, mode);
    }

protected:
    TimeManager* time = nullptr;
    DelayedCallManager* delayedCalls = nullptr;
};

// Hooks are plain function pointers with no user data, so a hook that needs the fixture finds it
// here. The test sets it before it runs the frame.
PlayerLoopFrame* g_Fixture = nullptr;

// Registered during the first mode-2 pass's hook, so it runs in the second.
void RegisterAfterUpdate()
{
    // This function takes the place of the slot's recorder, so it has to log the slot number
    // itself or the expected order would miss an entry.
    RecordHook<kHookAfterUpdateDelayedCalls>();
    g_Fixture->Delayed("delayed 2 late", kRunDynamicFrameRate);
}

TEST_F(PlayerLoopFrame, OneFrameRunsEveryStepAndHookInOrder)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    g_Fixture = this;
    GetPlayerLoopHookTable().AfterUpdateDelayedCalls = &RegisterAfterUpdate;
    Delayed("delayed 4", kRunStartupFrame);
    Delayed("delayed 1", kRunFixedFrameRate);
    Delayed("delayed 2", kRunDynamicFrameRate);
    Delayed("delayed 32", kEndOfFrame);

    // The first frame after a reset runs exactly one fixed step.
    PlayerLoop(false, true);
    // Slots 10 and 14 appear twice: 10 in the fixed step and again after Update, 14 before the
    // fixed step and again after LateUpdate. Slot 4 is missing because it is called when time is
    // stopped. The late call is queued by hook 1, when the first mode-2 pass is over, so it
    // appears only after 24.
    const std::vector<std::string> expected = {
        "18", "17", "39", "34", "35", "19", "14", "delayed 4", "30",
        // the fixed step
        "31", "6", "25", "10", "37", "2", "8", "28", "delayed 1",
        // after the fixed loop, Update and its delayed calls
        "3", "7", "43", "0", "32", "23", "delayed 2", "1", "26", "10", "27", "36",
        // LateUpdate and its delayed calls
        "20", "38", "40", "24", "delayed 2 late", "14", "15", "16", "22", "5", "21", "33", "29", "11", "12",
        // rendering and the end of the frame
        "13 display 0", "42 display 0", "delayed 32", "41"};
    EXPECT_EQ(g_Log, expected);
    EXPECT_EQ(GetFrameTimingRecord().fixedStepCount, 0u) << "zeroed by the present";
    EXPECT_EQ(device.CountCalls("BeginFrame"), 1);
    EXPECT_EQ(device.CountCalls("EndFrame"), 1);
    EXPECT_EQ(device.CountCalls("PresentFrame"), 1);
}

// Logs where in the frame the loop waits for the particle jobs.
uint64_t g_RingSizeAtHook18 = 0;

void RecordRingSize()
{
    // Logs its slot like the recorder it replaces, then takes the ring size at this point of the
    // frame. The size has to be kept, as the test destroys the upload manager before it checks.
    RecordHook<kHookAfterAsyncUploadsFirst>();
    g_RingSizeAtHook18 = GetAsyncUploadManager()->GetRingSize();
}

TEST_F(PlayerLoopFrame, StreamedUploadsGetTheCurrentQualityLevelsRingBeforeHooks18And17)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    QualitySettings* quality = Make<QualitySettings>();
    quality->Reset();
    // The levels are edited in a copy and handed back. Only the current level is changed, so a
    // ring of this size shows that the loop read that level.
    std::vector<QualitySetting> levels = quality->GetLevels();
    levels[static_cast<size_t>(quality->GetQualityLevel())].asyncUploadBufferSize = 16;
    quality->SetLevels(levels);
    SetManagerInTable(kQualitySettings, quality);
    CreateAsyncUploadManager();
    StreamedTextureUpload upload;
    upload.path = "absent.res";
    upload.imageSize = 64;
    GetAsyncUploadManager()->Queue(upload);
    GetPlayerLoopHookTable().AfterAsyncUploadsFirst = &RecordRingSize;

    LogCapture log;
    PlayerLoop(false, true);
    DestroyAsyncUploadManager();
    // The setting counts in megabytes and the ring in bytes: 16 shifted left by 20 is 16,777,216.
    EXPECT_EQ(g_RingSizeAtHook18, uint64_t{16} << 20);
    ASSERT_GE(g_Log.size(), 2u);
    EXPECT_EQ(g_Log[0], "18");
    EXPECT_EQ(g_Log[1], "17");
}

// Registers itself as the particle system for as long as it lives, so a local in the test body is
// enough and the global pointer is cleared before the object is gone.
class RecordingParticleSystem : public IParticleSystem
{
public:
    RecordingParticleSystem() { SetIParticleSystem(this); }
    ~RecordingParticleSystem() override { SetIParticleSystem(nullptr); }
    void SyncJobs() override { g_Log.push_back("particle sync"); }
};

TEST_F(PlayerLoopFrame, TheParticleJobsAreCompleteRightAfterTheParticleSecondPass)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    RecordingParticleSystem particles;
    PlayerLoop(false, true);
    const auto secondPass = std::find(g_Log.begin(), g_Log.end(), "21");
    // ASSERT leaves the test when the entry is missing; with EXPECT the next lines would go on and
    // read past the end of the log.
    ASSERT_NE(secondPass, g_Log.end());
    ASSERT_NE(secondPass + 1, g_Log.end());
    EXPECT_EQ(*(secondPass + 1), "particle sync");
    EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "particle sync"), 1);
}

// Logs where in the frame the loop updates procedural generation.
class RecordingSubstanceSystem : public ISubstanceSystem
{
public:
    RecordingSubstanceSystem() { SetSubstanceSystem(this); }
    ~RecordingSubstanceSystem() override { SetSubstanceSystem(nullptr); }
    void QueueSubstance(ProceduralMaterial&, bool) override {}
    void QueueLink(ProceduralMaterial&) override {}
    void ForgetMaterial(ProceduralMaterial&) override {}
    void AddAnimatedMaterial(int32_t) override {}
    void RemoveAnimatedMaterial(int32_t) override {}
    // The flag goes into the log, so a frame's update can be told from a loading step: a loop that
    // passed true would leave no "procedural frame" entry.
    void Update(bool loadingStep) override { g_Log.push_back(loadingStep ? "procedural step" : "procedural frame"); }
    bool IsBusy() const override { return false; }
    void WaitForCompletion() override { g_Log.push_back("procedural wait"); }
};

TEST_F(PlayerLoopFrame, ProceduralGenerationUpdatesOnceAfterTheParticleJobsAndBeforeTheGIHook)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    RecordingParticleSystem particles;
    {
        // The inner block ends the system's life before the second frame, while the particle
        // system stays. In that frame hook 33 must follow the particle sync directly.
        RecordingSubstanceSystem substances;
        PlayerLoop(false, true);
        const auto sync = std::find(g_Log.begin(), g_Log.end(), "particle sync");
        ASSERT_NE(sync, g_Log.end());
        ASSERT_LT(sync + 2, g_Log.end());
        EXPECT_EQ(*(sync + 1), "procedural frame");
        EXPECT_EQ(*(sync + 2), "33");
        EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "procedural frame"), 1);
    }
    // Without a system the frame runs no procedural step.
    g_Log.clear();
    PlayerLoop(false, true);
    const auto sync = std::find(g_Log.begin(), g_Log.end(), "particle sync");
    ASSERT_NE(sync, g_Log.end());
    EXPECT_EQ(*(sync + 1), "33");
}

TEST_F(PlayerLoopFrame, EveryConnectedDisplayIsWalkedAndOnlyThePrimaryOneIsDrawn)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    DisplayQueries threeDisplays;
    threeDisplays.displayCount = [] { return 3; };
    SetDisplayQueries(threeDisplays);
    PlayerLoop(false, true);
    // The fixture does not reset the display queries, so they are put back as soon as the frame is
    // over.
    SetDisplayQueries({});
    EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "13 display 0"), 1);
    // Three displays are reported, yet displays 1 and 2 get neither hook 13 nor hook 42, and there
    // is still a single present for the frame.
    for (const char* secondary : {"13 display 1", "13 display 2", "42 display 1", "42 display 2"})
        EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), secondary), 0) << secondary;
    EXPECT_EQ(device.CountCalls("PresentFrame"), 1);
}

// The hook and the shell callback are lambdas without captures, so that they convert to plain
// function pointers. They can reach the device and keep their results only through globals.
RecordingGfxDevice* g_CountingDevice = nullptr;
FramePresentStatistics g_HandedToShell = {};
int g_Presents = 0;

TEST_F(PlayerLoopFrame, ThePresentKeepsTheFramesTimingsAndCountsForTheShellsPresentCallback)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    g_CountingDevice = &device;
    // Adds to the device's counters before the present. The 5 must therefore turn up in the kept
    // statistics, while the device itself is back at 0 after the frame.
    GetPlayerLoopHookTable().DisplayGUI = [](int)
    { g_CountingDevice->GetFrameStats().counters.drawCalls += 5; };
    PlayerLoop(false, true);
    EXPECT_EQ(GetPresentedFrameStatistics().counters.drawCalls, 5);
    EXPECT_EQ(GetPresentedFrameStatistics().timing.fixedStepCount, 1u);
    EXPECT_GT(GetPresentedFrameStatistics().timing.scriptTicks, 0u);
    EXPECT_EQ(device.GetFrameStats().counters.drawCalls, 0) << "the device starts the next frame at zero";

    ShellCallbacks shell;
    // The frame's statistics arrive as an untyped pointer. They are copied inside the callback, so
    // the checks do not depend on how long the pointer stays valid.
    shell.notifyPresent = [](void* frame)
    {
        ++g_Presents;
        g_HandedToShell = *static_cast<const FramePresentStatistics*>(frame);
    };
    SetShellCallbacks(shell);
    g_Presents = 0;
    // Handing the statistics over is a step apart from the loop: the frame has ended, and what the
    // present kept is still there to pass on.
    PresentFrameStats();
    SetShellCallbacks(ShellCallbacks());
    EXPECT_EQ(g_Presents, 1);
    EXPECT_EQ(g_HandedToShell.counters.drawCalls, 5);
    EXPECT_EQ(g_HandedToShell.timing.fixedStepCount, 1u);
    PresentFrameStats();
    EXPECT_EQ(g_Presents, 1) << "without a callback nothing is handed over";
}

TEST_F(PlayerLoopFrame, BatchModeWithoutRenderingSkipsTheWholeRenderingStep)
{
    Delayed("delayed 32", kEndOfFrame);
    PlayerLoop(true, false);
    for (const char* absent : {"13 display 0", "42 display 0", "delayed 32", "41", "5", "29"})
        EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), absent), 0) << absent;
    // The record still shows the one fixed step because no present came to zero it. The
    // end-of-frame call stays in the queue for the same reason: its pass belongs to the rendering
    // step.
    EXPECT_EQ(GetFrameTimingRecord().fixedStepCount, 1u);
    EXPECT_EQ(delayedCalls->GetPendingCount(), 1u);
}

TEST_F(PlayerLoopFrame, StoppedTimeRunsNoFixedStepAndCallsTheStoppedHookEachFrame)
{
    // The first frame after a reset runs a fixed step, so it is spent before time is stopped and
    // counted.
    PlayerLoop(true, false);
    time->SetTimeScale(0.0f);
    for (int frame = 0; frame < 3; ++frame)
    {
        g_Log.clear();
        // The clock does move on between the frames, so the missing fixed steps come from the time
        // scale and not from a clock that stands still.
        foundation::AdvanceVirtualClock(0.5);
        PlayerLoop(true, false);
        EXPECT_EQ(GetFrameTimingRecord().fixedStepCount, 0u);
        EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "4"), 1);
        EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "31"), 0);
    }
}

int g_Nested = 0;

void EnterTheLoopAgain()
{
    // Enters the loop only the first time. Without the count the nested loop could nest again, and
    // the frame at the end of the test, which must run normally, would report the error too.
    if (g_Nested++ == 0)
        PlayerLoop(true, false);
}

TEST_F(PlayerLoopFrame, ANestedCallAdvancesTimeOnceThenReportsAndReturns)
{
    g_Nested = 0;
    GetPlayerLoopHookTable().BeforeWindUpdate = &EnterTheLoopAgain;
    LogCapture log;
    PlayerLoop(true, false);
    // The nested call gets as far as advancing time and hook 18, which makes two frames and two
    // entries of 18. It then logs the error and returns, so 39 is reached by the outer frame
    // alone.
    EXPECT_EQ(time->GetFrameCount(), 2);
    EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "18"), 2);
    EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "39"), 1);
    EXPECT_EQ(log.Take(),
              (std::vector<LogCapture::Entry>{
                  {"An abnormal situation has occurred: the PlayerLoop internal function has been called "
                   "recursively. Please contact Customer Support with a sample project so that we can reproduce "
                   "the problem and troubleshoot it.",
                   kLogTypeError}}));
    // The outer frame finished and cleared the flag: the next frame runs.
    g_Log.clear();
    PlayerLoop(true, false);
    EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "39"), 1);
}
} // namespace

// The loop moves axes by each frame's delta time and forgets this frame's key
// presses at its end, so a held key drives "Horizontal" across frames while
// its key-down is seen in one frame only.
TEST_F(PlayerLoopFrame, HeldKeysMoveAxesByTheFrameTimeAndKeyDownLastsOneFrame)
{
    constexpr int32_t kRight = 275;
    InputManager* input = Make<InputManager>();
    input->Reset();
    SetManagerInTable(kInputManager, input);
    // Uses up the first frame after the reset before the key goes down, so the measured frames
    // step by the time the clock was advanced.
    PlayerLoop(true, false);

    input->SetKeyState(kRight, true);
    ASSERT_TRUE(input->GetKeyDown(kRight));
    float previous = input->GetAxis("Horizontal");
    for (int frame = 0; frame < 3; ++frame)
    {
        foundation::AdvanceVirtualClock(0.1);
        PlayerLoop(true, false);
        EXPECT_FALSE(input->GetKeyDown(kRight)) << frame;
        EXPECT_TRUE(input->GetKey(kRight)) << frame;
        const float now = input->GetAxis("Horizontal");
        // The axis climbs by 3 for each second of frame time: a frame of 0.1 seconds adds 0.3. The
        // tolerance covers float rounding.
        EXPECT_NEAR(now - previous, 3.0f * time->GetDeltaTime(), 1e-5f) << frame;
        EXPECT_GT(now, previous) << frame;
        previous = now;
    }
    SetManagerInTable(kInputManager, nullptr);
}

namespace
{
// Plays a text field that takes the keyboard while the frame handles GUI events, in the middle of
// the loop rather than before it.
void TakeKeyboardForTextField()
{
    GetInputManager()->SetTextFieldInput(true);
}

TEST_F(PlayerLoopFrame, AFieldThatTakesTheKeyboardDuringAFrameResetsTheAxesOnlyThen)
{
    constexpr int32_t kRight = 275;
    InputManager* input = Make<InputManager>();
    input->Reset();
    SetManagerInTable(kInputManager, input);
    GetPlayerLoopHookTable().GUIEvents = &TakeKeyboardForTextField;
    // Text input is on at the end of the frame in both cases. Only the first case switches it on
    // during the frame, and only that change drops the held key and sets the axis to zero. A field
    // that was active already leaves them alone.
    const struct
    {
        bool fieldActiveBefore;
        bool keyStillHeld;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fieldActiveBefore ? "field already active" : "field takes the keyboard");
        input->SetTextFieldInput(c.fieldActiveBefore);
        input->SetKeyState(kRight, true);
        foundation::AdvanceVirtualClock(0.1);
        PlayerLoop(true, false);
        EXPECT_EQ(input->GetKey(kRight), c.keyStillHeld);
        EXPECT_EQ(input->GetAxis("Horizontal") != 0.0f, c.keyStillHeld);
        // The second case leaves the key held and the axis moved, so both are cleared for whatever
        // runs next with this manager.
        input->SetKeyState(kRight, false);
        input->ResetInputAxes();
    }
    SetManagerInTable(kInputManager, nullptr);
}

TEST_F(PlayerLoopFrame, TheCursorIsInsideOnTheScreenEdgesOutsideBeyondAndUntouchedInBatchMode)
{
    InputManager* input = Make<InputManager>();
    SetManagerInTable(kInputManager, input);
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    CreateScreenManager();
    ScreenManager& screen = *GetScreenManager();
    // The edges count as inside, so x equal to the width and y equal to the height still give
    // true, while half a unit left of zero does not. The last row is well inside the screen and
    // expects false because of batch mode alone.
    const struct
    {
        float x, y;
        bool batchMode;
        bool inside;
    } cases[] = {
        {0.0f, 0.0f, false, true},
        {static_cast<float>(screen.GetWidth()), static_cast<float>(screen.GetHeight()), false, true},
        {-0.5f, 10.0f, false, false},
        {10.0f, static_cast<float>(screen.GetHeight()) + 1.0f, false, false},
        {10.0f, 10.0f, true, false},
    };
    for (const auto& c : cases)
    {
        // Preset to false, so a true afterwards must come from the loop, and a false in batch mode
        // shows that the loop did not set it.
        screen.SetCursorInsideWindow(false);
        input->SetMousePosition(Vector2f(c.x, c.y));
        PlayerLoop(c.batchMode, !c.batchMode);
        EXPECT_EQ(screen.GetCursorInsideWindow(), c.inside) << c.x << ", " << c.y << " batch " << c.batchMode;
    }
    ReleaseScreenManager();
    SetManagerInTable(kInputManager, nullptr);
}
} // namespace

namespace
{
void RecordCameraRender(void*)
{
    g_Log.push_back("camera");
}

class PlayerLoopWithCameras : public PlayerLoopFrame
{
protected:
    void RegisterTestClasses() override
    {
        // The camera classes are added to the player classes, which the frame still needs, rather
        // than put in their place.
        PlayerLoopFrame::RegisterTestClasses();
        RegisterCameraClasses();
    }
};

TEST_F(PlayerLoopWithCameras, TheDisplaysCamerasRenderBeforeItsHooks)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    CreateRenderManager();
    GetGlobalCallbacks().cameraRender.Register(&RecordCameraRender);
    // Components first: objects are deleted in the order they were made.
    Camera* camera = Make<Camera>();
    Transform* transform = Make<Transform>();
    GameObject* gameObject = Make<GameObject>();
    gameObject->Reset();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    camera->Reset();
    gameObject->AddComponentInternal(camera);
    // Activated only after the transform and the camera are attached, so the camera comes to life
    // on a complete object.
    gameObject->Activate();

    PlayerLoop(false, true);
    const auto rendered = std::find(g_Log.begin(), g_Log.end(), "camera");
    ASSERT_NE(rendered, g_Log.end());
    ASSERT_NE(rendered + 1, g_Log.end());
    EXPECT_EQ(*(rendered + 1), "13 display 0");
    EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "camera"), 1);
    // The callback list is global and would keep logging in later tests. The camera is deactivated
    // while the render manager still exists, and the manager goes last.
    GetGlobalCallbacks().cameraRender.Unregister(&RecordCameraRender);
    gameObject->Deactivate(kNormalDeactivate);
    DestroyRenderManager();
}
} // namespace
