/*
 * Carries the application shell's calls into the engine and keeps what must outlast a single call
 * in one shared PlayerState. Start-up runs in a fixed order: shell callbacks and command line,
 * engine without graphics, graphics device, first scene. Later steps use what earlier ones stored,
 * such as the arguments passed to the scripting runtime. g_EngineInitialized decides whether
 * frames, focus changes and cleanup reach the engine. Each frame runs the player loop, then looks
 * for a quit request, which tears the engine down before the shell is told.
 */
#include "Runtime/Player/PlayerEntryPoints.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Archive/PlayerDataArchive.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/PlatformEntry/AssetCatalogFileSystemHandler.h"
#include "Runtime/PlatformEntry/DeviceQueries.h"
#include "Runtime/PlatformEntry/PlayerPrefs.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "Runtime/PlatformEntry/TouchRecorder.h"
#include "Runtime/Player/DisplaySurfaceEntryPoints.h"
#include "Runtime/Player/EngineInternalCalls.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerPause.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
int g_ArgumentCount = 0;
// Borrowed from the caller of InitPlayerCommandLine, not copied: the array must stay alive until
// InitApplicationNoGraphics has passed it to the scripting runtime.
const char* const* g_Arguments = nullptr;
// Becomes true as the last step of InitApplicationNoGraphics and false again in
// CleanupApplication.
bool g_EngineInitialized = false;
// Serves "res:" paths from the application's data assets while the engine runs.
std::unique_ptr<AssetCatalogFileSystemHandler> g_ResApplicationFileSystem;

[[noreturn]] void FailStartUp(const char* what)
{
    std::printf("   %s\n", what);
    // _exit does not flush stdio buffers, so without this the message could be lost when stdout is
    // a pipe or a file.
    std::fflush(stdout);
    // Not exit(): static destructors would run over a half-built engine.
    _exit(1);
}
} // namespace

PlayerState& GetPlayerState()
{
    // Built on the first call, so the shell can install its callbacks before any part of the
    // engine has started.
    static PlayerState state;
    return state;
}

void SetShellCallbacks(const ShellCallbacks& callbacks)
{
    // The whole set is replaced, so a callback left null in a later call removes the one installed
    // before.
    GetPlayerState().shell = callbacks;
    SetUnhandledExceptionCrash(callbacks.shellCrash);
}

void SetLogCallback(LogCallback callback)
{
    SetConsoleCallback(callback);
}

void InitPlayerCommandLine(int argc, const char* const* argv)
{
    InitMainThreadServices();
    g_ArgumentCount = argc;
    g_Arguments = argv;
    ParseCommandLine(argc, argv);
}

void InitApplicationNoGraphics(const char* bundlePath)
{
    const std::string bundle = bundlePath != nullptr ? bundlePath : "";
    // A bundle path of /app gives /app/Data here and /app/Data/Managed for the script assemblies.
    const std::string data = bundle + "/Data";
    const std::string managed = data + "/Managed";
    if (!InitializeScriptingRuntime(managed.c_str(), managed.c_str(), g_ArgumentCount, g_Arguments))
        FailStartUp("Brisol intialization failed");
    RegisterEngineInternalCalls();
    g_ResApplicationFileSystem = std::make_unique<AssetCatalogFileSystemHandler>("res:");
    GetFileSystem()->Mount(g_ResApplicationFileSystem.get());
    if (!PlayerInitEngineNoGraphics(data, bundle))
        FailStartUp("engine intialization failed");
    g_EngineInitialized = true;
}

void InitApplicationGraphics()
{
    PlayerState& state = GetPlayerState();
    RegisterGfxDeviceGLESFactory();
    // The Metal factory receives the shell's callbacks here, so SetShellCallbacks must have run by
    // now.
    RegisterGfxDeviceMetalFactory(state.shell);
    if (CreateGfxDevice(0) == nullptr)
        FailStartUp("gfx device intialization failed");
    if (state.shell.notifyGfxInited != nullptr)
        state.shell.notifyGfxInited();
    // Without an initialized engine the device is still created and announced; just the engine's
    // own graphics start is skipped.
    if (g_EngineInitialized && !PlayerInitEngineGraphics())
        FailStartUp("gfx intialization failed");
    if (state.shell.startMotionSensors != nullptr)
        state.shell.startMotionSensors();
    InitTouches();
}

void LoadApplicationFirstScene()
{
    if (g_EngineInitialized)
        LoadFirstScene();
    // Checked apart from the engine flag: a device that exists hears that loading is over even if
    // no scene was loaded.
    if (IsGfxDevice())
        GetRealGfxDevice().FinishedLoading();
}

void CleanupApplication()
{
    if (g_ResApplicationFileSystem != nullptr)
    {
        // Unmounting comes first because the file system was given a bare pointer, and reset
        // destroys the handler behind it.
        GetFileSystem()->Unmount(g_ResApplicationFileSystem.get());
        g_ResApplicationFileSystem.reset();
    }
    if (!g_EngineInitialized)
        return;
    // Cleared ahead of the teardown, so a call that arrives during it, such as SetPlayerFocus, no
    // longer reaches the engine, and a second cleanup returns early.
    g_EngineInitialized = false;
    PlayerCleanup(true);
    CleanupMainThreadServices();
}

// The condition groups as (batch mode or no device) ? 1 : 0, so batch mode gives 1 even when a
// device exists.
void PlayerFrame()
{
    // A run without a graphics device is a batch run: the whole loop without
    // rendering.
    RunPlayerFrame(IsBatchmode() || !IsGfxDevice() ? 1 : 0);
}

void RunPlayerFrame(int mode)
{
    PlayerState& state = GetPlayerState();
    ++state.frameCount;
    // Mode 0 becomes PlayerLoop(false, true) and any other value PlayerLoop(true, false). The
    // frame has been counted above even when the engine is not up.
    if (g_EngineInitialized)
        PlayerLoop(mode != 0, mode == 0);
    PresentFrameStats();
    // Asked for after the loop, so a quit request made during this frame is acted on at once.
    const InputManager* input = g_EngineInitialized ? GetInputManager() : nullptr;
    if (input != nullptr && input->ShouldQuit())
    {
        // The input manager must not be touched after this call. The state stays valid, being a
        // function static, so the shell's callback can still be read from it.
        CleanupApplication();
        if (state.shell.quitApplicationShell != nullptr)
            state.shell.quitApplicationShell();
    }
}

void SetPlayerFocus(bool focused)
{
    // Recorded even before the engine is up; only the engine's own focus handling waits for it.
    GetPlayerState().focused = focused;
    if (g_EngineInitialized)
        SetPlayerFocusState(focused);
}

void SetPlayerPaused(bool paused)
{
    SetPlayerPauseState(paused ? kPlayerPaused : kPlayerRunning, true);
    // The application may be killed while paused: what the player set so far
    // must already be on disk.
    PlayerPrefs::Sync();
}

bool IsPlayerPaused()
{
    return GetPlayerPauseState() == kPlayerPaused;
}

int GetBackgroundBehaviourMode()
{
    return GetPlayerState().backgroundBehaviourMode;
}

int GetTargetFrameRate()
{
    const int rate = GetPlayerState().targetFrameRate;
    // A rate of 0 or -1 answers 30, 45 stays 45, and 120 is cut to 60.
    if (rate <= 0)
        return 30;
    return rate > 60 ? 60 : rate;
}

int GetPreferredRenderingAPIs(int room, int* apis)
{
    // The build's graphics APIs, engine renderer numbers in order of
    // preference; renderers the shell cannot create still take up room.
    int count = 0;
    if (const BuildSettings* build = GetBuildSettings())
    {
        const std::vector<int32_t>& renderers = build->m_GraphicsAPIs;
        // The room limits the entries looked at, not the codes written: with room 2 and renderers
        // 1, 16, 8 the result is the single code 4.
        for (size_t i = 0; i < renderers.size() && static_cast<int>(i) < room; ++i)
        {
            const int renderer = renderers[i];
            // Renderer 16 becomes 4 (Metal), 11 becomes 3 (OpenGL ES 3) and 8 becomes 2 (OpenGL ES
            // 2); 0 marks a renderer to leave out.
            const int code = renderer == 16 ? 4 : renderer == 11 ? 3 : renderer == 8 ? 2 : 0;
            if (code != 0)
                apis[count++] = code;
        }
    }
    // OpenGL ES 2 is there when nothing else is.
    if (count == 0 && room > 0)
    {
        apis[0] = 2;
        count = 1;
    }
    // With a room of 0 or less nothing has been written and the answer is 0.
    return count;
}

void UpdateInputBeforeFrame()
{
    const PlayerState& state = GetPlayerState();
    // Any pause state other than running stops sensor, touch and controller updates alike.
    if (GetPlayerPauseState() != kPlayerRunning)
        return;
    if (state.shell.readMotionSensors != nullptr)
        state.shell.readMotionSensors();
    UpdateTouchesPerFrame();
    if (state.shell.pollGameControllers != nullptr)
        state.shell.pollGameControllers();
}

void ProcessPendingKeyboardRequest()
{
    PlayerState& state = GetPlayerState();
    if (!state.keyboardRequested)
        return;
    // Cleared before the callback, so a request made while the keyboard is being shown is kept for
    // the next call.
    state.keyboardRequested = false;
    if (state.shell.showKeyboard != nullptr)
        state.shell.showKeyboard();
}

void RecordLocalNotification(const foundation::Value& notification)
{
    GetPlayerState().localNotifications.push_back(notification);
}

void RecordRemoteNotification(const foundation::Value& payload)
{
    GetPlayerState().remoteNotifications.push_back(payload);
}

void RecordDeviceToken(const foundation::Value& token)
{
    GetPlayerState().deviceToken = token;
}

void RecordRemoteNotificationError(const char* description)
{
    GetPlayerState().remoteNotificationError = description != nullptr ? description : "unknown error";
}

// Before the engine has its screen manager the application is upright and
// may turn to any orientation.
bool ShouldAutorotate()
{
    const ScreenManagerIPhone* screen = GetScreenManagerIPhone();
    return screen != nullptr && screen->ShouldAutorotate();
}

int GetRequestedOrientation()
{
    const ScreenManagerIPhone* screen = GetScreenManagerIPhone();
    const int requested = screen != nullptr ? screen->GetEffectiveOrientation() : kPortrait;
    // Relies on the orientation values from kPortrait to kLandscapeRight being contiguous; a value
    // outside that range falls back to portrait.
    return requested >= kPortrait && requested <= kLandscapeRight ? requested : kPortrait;
}

bool IsOrientationEnabledForAutorotate(int orientation)
{
    const ScreenManagerIPhone* screen = GetScreenManagerIPhone();
    if (screen == nullptr)
        return orientation >= kPortrait && orientation <= kLandscapeRight;
    return screen->IsOrientationEnabledForAutorotate(orientation);
}

void NotifyOrientationChanged()
{
    // A change that comes before the device exists is dropped, not kept for later.
    if (IsGfxDevice())
        GetRealGfxDevice().InterfaceOrientationChanged();
}

bool UseAnimatedAutorotation()
{
    return GetPlayerState().animatedAutorotation;
}

const char* ShowSplashInfo()
{
    return GetLaunchStoryboardName();
}

int GetAccelerometerFrequency()
{
    return GetPlayerState().accelerometerFrequency;
}
