#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Player/PlayerLoop.h"

#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/DisplayQueries.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCenter/GameCenterCallbacks.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Jobs/BackgroundJobQueue.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Modules/IAudio.h"
#include "Runtime/Modules/IParticleSystem.h"
#include "Runtime/Modules/ISubstanceSystem.h"
#include "Runtime/Modules/MainThreadCallbackQueue.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/Player/AsyncUploadsFromQuality.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Player/DeferredApplicationEvents.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Shaders/Shader.h"
#include "platform/brisol/Collector.h"
#include "platform/brisol/Finalizers.h"

#include <chrono>

namespace
{
constexpr const char kRecursionMessage[] =
    "An abnormal situation has occurred: the PlayerLoop internal function has been called recursively. Please "
    "contact Customer Support with a sample project so that we can reproduce the problem and troubleshoot it.";

// Frames a temporary render texture is kept unused before it is destroyed.
constexpr int kTemporaryRenderTextureMaxAge = 15;

struct LoopState
{
    bool running = false;
    bool framePending = false;
    bool firstPresentDone = false;
    bool insideFrame = false;
    uint32_t frameCounter = 0;
    FrameTimingRecord timing = {};
    FramePresentStatistics presented = {};
};

LoopState& State()
{
    static LoopState state;
    return state;
}

uint64_t Ticks()
{
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Adds the ticks of its lifetime to one sum of the timing record.
class TimedStretch
{
public:
    explicit TimedStretch(uint64_t& sum) : m_Sum(sum), m_Start(Ticks()) {}
    ~TimedStretch() { m_Sum += Ticks() - m_Start; }
    TimedStretch(const TimedStretch&) = delete;
    TimedStretch& operator=(const TimedStretch&) = delete;

private:
    uint64_t& m_Sum;
    uint64_t m_Start;
};

// Clears the recursion flag however the frame ends.
class RunningFlag
{
public:
    RunningFlag() { State().running = true; }
    ~RunningFlag() { State().running = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;
};

void Call(PlayerLoopHook hook)
{
    if (hook != nullptr)
        hook();
}

void RunDelayedCalls(int32_t mask)
{
    TimedStretch timed(State().timing.delayedCallTicks);
    if (DelayedCallManager* manager = GetDelayedCallManager())
        manager->Update(mask);
}

bool TimeIsStopped()
{
    const TimeManager* time = GetTimeManager();
    const float scale = time != nullptr ? time->GetTimeScale() : 1.0f;
    return (scale < 0.0f ? -scale : scale) <= 1e-6f;
}

// Axes move by the frame's own delta time, so a stalled frame does not jump
// them further than the time manager lets the world move.
void UpdateInputAxes()
{
    InputManager* input = GetInputManager();
    const TimeManager* time = GetTimeManager();
    if (input != nullptr && time != nullptr)
        input->ProcessInput(time->GetDeltaTime());
}

// Whether the mouse is on the screen, edges included.
void UpdateCursorInsideWindow()
{
    ScreenManager* screen = GetScreenManager();
    const InputManager* input = GetInputManager();
    if (screen == nullptr || input == nullptr)
        return;
    const Vector2f mouse = input->GetMousePosition();
    screen->SetCursorInsideWindow(mouse.x >= 0.0f && mouse.y >= 0.0f &&
                                  mouse.x <= static_cast<float>(screen->GetWidth()) &&
                                  mouse.y <= static_cast<float>(screen->GetHeight()));
}

bool IsTextFieldInput()
{
    const InputManager* input = GetInputManager();
    return input != nullptr && input->GetTextFieldInput();
}

// Hands the frame's pointer to the scripts' mouse-event sender, which finds
// the objects under it and sends them their mouse messages. Only games whose
// scripts declare mouse messages pay for the search. A raised exception is
// logged by the invocation; the frame goes on.
void SendMouseEvents()
{
    const BuildSettings* build = GetBuildSettings();
    // Without the scripting runtime there is no sender to look up.
    if (build == nullptr || !build->usesOnMouseEvents || GetMonoManager() == nullptr)
        return;
    ScriptingMethodPtr method = GetCoreScriptingClasses()->sendMouseEventsDoSendMouseEvents;
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    // Cameras that draw into textures are not looked through.
    invocation.Arguments().AddInt(1);
    ScriptingExceptionRef exception;
    invocation.Invoke(&exception);
}

bool StepFixedTime()
{
    TimeManager* time = GetTimeManager();
    return time != nullptr && time->StepFixedTime();
}

void RunFixedSteps(bool playing)
{
    const PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    FrameTimingRecord& timing = State().timing;
    uint32_t steps = 0;
    while (StepFixedTime())
    {
        if (playing)
        {
            Call(hooks.DirectorPrepareFixedStep);
            if (steps == 0)
                Call(hooks.ResetInterpolatedPoses);
            if (IAudio* audio = GetIAudio())
                audio->FixedUpdate();
            {
                TimedStretch timed(timing.fixedUpdateTicks);
                GetFixedBehaviourManager().Tick();
                Call(hooks.DirectorFixedUpdate);
            }
            {
                TimedStretch timed(timing.animationTicks);
                Call(hooks.LegacyAnimationUpdate);
            }
            Call(hooks.BeforeFixedPhysics);
            {
                TimedStretch timed(timing.physicsTicks);
                Call(hooks.FixedUpdatePhysics);
                Call(hooks.PhysicsAfterSimulate);
            }
            Call(hooks.DirectorFixedLate);
            RunDelayedCalls(kRunFixedFrameRate);
        }
        ++steps;
    }
    timing.fixedStepCount = steps;
}

void PresentPlayerFrame()
{
    LoopState& state = State();
    GfxDevice& device = GetGfxDevice();
    device.SetInvertProjectionMatrix(false);
    device.PresentFrame();
    state.framePending = false;
    state.presented.timing = state.timing;
    state.presented.counters = device.GetFrameStats().counters;
    state.timing = FrameTimingRecord();
}

void PresentFrameIfDue(bool presentAtEnd)
{
    LoopState& state = State();
    if (presentAtEnd || !state.firstPresentDone)
        PresentPlayerFrame();
    state.firstPresentDone = true;
}

void RenderDisplayGUI(int display)
{
    GfxDevice& device = GetGfxDevice();
    const bool sRGBWrite = device.GetSRGBWrite();
    device.SetSRGBWrite(false);
    if (PlayerLoopDisplayHook hook = GetPlayerLoopHookTable().DisplayGUI)
        hook(display);
    device.SetSRGBWrite(sRGBWrite);
}

void EndFrame()
{
    GetGfxDevice().EndFrame();
    State().insideFrame = false;
}

void RunEndOfFrameCallbacks()
{
    RunDelayedCalls(kEndOfFrame);
    Call(GetPlayerLoopHookTable().EndOfFrame);
}

void RenderFrame(bool batchMode, bool presentAtEnd)
{
    TimedStretch timed(State().timing.renderingTicks);
    if (!batchMode)
        RenderAllDisplays(false);
    RunEndOfFrameCallbacks();
    if (!batchMode)
    {
        EndFrame();
        PresentFrameIfDue(presentAtEnd);
    }
}
} // namespace

const FrameTimingRecord& GetFrameTimingRecord()
{
    return State().timing;
}

const FramePresentStatistics& GetPresentedFrameStatistics()
{
    return State().presented;
}

void RenderAllDisplays(bool presentNow)
{
    LoopState& state = State();
    GfxDevice& device = GetGfxDevice();
    while (!device.IsValidState())
    {
        if (!device.HandleInvalidState())
        {
            ReportLogMessage("Skipped rendering frame because GfxDevice is in invalid state (device lost)", 0, "",
                             0, kLogModeLog);
            return;
        }
    }
    RenderManager* cameras = GetRenderManagerPtr();
    if (cameras != nullptr)
        cameras->RenderOffscreenCameras();
    if (!state.insideFrame)
    {
        device.BeginFrame();
        state.insideFrame = true;
    }
    // Every connected display is walked; on this platform only the primary
    // one is drawn.
    const int displayCount = GetConnectedDisplayCount();
    for (int display = 0; display < displayCount; ++display)
    {
        if (!IsPrimaryDisplay(display))
            continue;
        device.SetActiveDisplay(display);
        if (cameras != nullptr)
            cameras->RenderCameras(display);
        if (PlayerLoopDisplayHook hook = GetPlayerLoopHookTable().DisplayRendered)
            hook(display);
        RenderDisplayGUI(display);
    }
    // Geometry no camera drew this frame is published before the frame ends.
    device.WaitOnAllAsync();

    state.framePending = true;
    if (presentNow)
    {
        EndFrame();
        PresentPlayerFrame();
    }
}

void PlayerLoop(bool batchMode, bool renderEnabled)
{
    LoopState& state = State();
    const PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    FrameTimingRecord& timing = state.timing;
    // Rendering needs a device; a run without one is a batch run.
    renderEnabled = renderEnabled && IsGfxDevice();

    PlayerLoopUpdateTime();
    UpdateAsyncUploadsFromQuality();
    Call(hooks.AfterAsyncUploadsFirst);
    Call(hooks.AfterAsyncUploadsSecond);
    if (state.running)
    {
        ReportLogMessage(kRecursionMessage, 0, "", 0, kLogModeError);
        return;
    }
    RunningFlag running;

    Call(hooks.AfterRecursionCheck);
    // Both devices of this platform present at the end of the frame that drew.
    const bool presentAtEnd = true;
    Call(hooks.BeforeMainThreadJobsFirst);
    Call(hooks.BeforeMainThreadJobsSecond);
    GetBackgroundJobQueue().ExecuteMainThreadCallbacks();
    if (!batchMode)
        UpdateCursorInsideWindow();

    const bool playing = IsWorldPlaying();
    // Renderers no camera drew last frame hear that they became invisible.
    if (RendererScene* scene = GetRendererScenePtr())
        scene->NotifyInvisible();
    if (TemporaryRenderTexturePool* temporaries = GetTemporaryRenderTexturePool())
        temporaries->GarbageCollect(kTemporaryRenderTextureMaxAge);
    Call(hooks.FontUpdate);
    Call(hooks.FrameUpdateAndLateUpdateEnd);
    if (playing)
        UpdateInputAxes();
    RunDelayedCalls(kRunStartupFrame);
    if (TimeIsStopped())
        Call(hooks.PhysicsEmptyHook);
    ProcessDeferredApplicationEvents();
    if (MainThreadCallbackQueue* queue = GetMainThreadCallbackQueue())
        queue->Drain();
    Call(hooks.DirectorPrepareFrame);

    RunFixedSteps(playing);
    if (playing)
    {
        Call(hooks.InterpolateRigidbodies);
        Call(hooks.AfterPhysicsFixedLoop);
    }

    // A text field that takes the keyboard during this frame (the GUI's
    // events, scripts) must not leave the keys it swallows driving the axes.
    const bool textInputBefore = IsTextFieldInput();
    Call(hooks.GUIEvents);
    if (playing)
        SendMouseEvents();
    Call(hooks.BeforeWindUpdate);
    Call(hooks.WindUpdate);
    {
        TimedStretch timed(timing.scriptTicks);
        GetBehaviourManager().Tick();
        Call(hooks.DirectorUpdate);
    }
    RunDelayedCalls(kRunDynamicFrameRate);
    Call(hooks.AfterUpdateDelayedCalls);
    if (playing)
    {
        {
            TimedStretch timed(timing.animationTicks);
            Call(hooks.DirectorBeforeAnimation);
            Call(hooks.LegacyAnimationUpdate);
            Call(hooks.DirectorAfterAnimation);
        }
        for (int32_t index : {kNetworkManager, kMasterServerInterface})
        {
            if (Object* manager = GetManagerByIndex(index))
                static_cast<GameManager*>(manager)->NetworkUpdate();
        }
        Call(hooks.AfterNetworkUpdate);
    }
    Call(hooks.ParticleSystemUpdate);
    {
        TimedStretch timed(timing.scriptTicks);
        GetLateBehaviourManager().Tick();
        Call(hooks.AfterLateUpdate);
        Call(hooks.AfterLateUpdateSecond);
        Call(hooks.DirectorLateUpdate);
    }
    RunDelayedCalls(kRunDynamicFrameRate);
    Call(hooks.FrameUpdateAndLateUpdateEnd);
    Call(hooks.AfterLateUpdateCalls);
    Call(hooks.AfterLateUpdateCallsLast);
    if (IAudio* audio = GetIAudio())
        audio->Update();
    Call(hooks.LegacyParticleUpdate);
    const bool deviceValid = renderEnabled && GetGfxDevice().IsValidState();
    if (deviceValid)
        Call(hooks.UpdateCloth);
    Call(hooks.ParticleSystemSecondPass);
    // Nothing after this point reads particles while a job still writes them.
    if (IParticleSystem* particles = GetIParticleSystem())
        particles->SyncJobs();
    if (ISubstanceSystem* substances = GetSubstanceSystem())
        substances->Update(false);
    Call(hooks.GlobalIlluminationUpdate);
    // The frame's skins start on the workers now; drawing waits on each one,
    // the rendering step on all of them.
    if (renderEnabled && GetGfxDevice().IsValidState())
    {
        TimedStretch timed(timing.skinnedMeshTicks);
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    }
    DispatchQueuedSendMessages(GetNativeSendMessageQueue());
    // Once a frame, on the main thread: a collection put off while another
    // thread was in script work runs now if none is; script objects whose
    // last references other threads dropped are freed on the thread that
    // counted them, and the finalizers of objects nothing references any
    // more run.
    brisol::CollectPutOffGarbage();
    brisol::RunPendingFinalizers();
    GetUpdateManager().Tick();
    if (deviceValid)
    {
        if (IAudio* audio = GetIAudio())
            audio->OnFrameUpdated();
        Call(hooks.DirectorRender);
    }
    Call(hooks.BeforeMainThreadJob);
    ExecuteMainThreadJobs();
    if (PreloadManager* preload = GetPreloadManagerPtr())
        preload->UpdatePreloading();
    Call(hooks.AfterMainThreadJob);

    if (renderEnabled)
        RenderFrame(batchMode, presentAtEnd);

    // A newly applied resolution invalidates what was drawn for the old one.
    if (ScreenManager* screen = GetScreenManager(); screen != nullptr && screen->ApplyPendingResolution())
    {
        state.framePending = false;
        state.firstPresentDone = false;
    }
    InputManager* input = GetInputManager();
    if (input != nullptr)
        input->InputEndFrame();
    if (InputEventQueue* events = GetInputEventQueue())
        events->Clear();
    // What drawing found wrong with shaders this frame is settled between frames.
    Shader::ProcessPendingShaderChanges();
    if (input != nullptr && input->GetTextFieldInput() && !textInputBefore)
        input->ResetInputAxes();
    // One game-centre answer a frame, after the frame's scripts ran.
    DeliverGameCenterCallbacks();
    ++state.frameCounter;
    if (renderEnabled)
    {
        GetGfxDevice().ResetDynamicVBs(state.frameCounter & 0xFFFF);
        if (presentAtEnd)
            GetGfxDevice().ResetFrameStats();
    }
}
