/*
 * Stands in for the engine by answering the shell from shared state and noting what it was asked.
 * Calls that leave a trace go through Record, which appends one line under the mutex and then,
 * outside it, echoes the line and passes it to the observer. Answers come from g_Knobs, while the
 * pause state, frame count, display records and surface size are carried between calls in
 * file-level variables that Reset clears. Control returns to the shell through g_Shell, so
 * SetShellCallbacks has to run before a call that should reach it; callbacks left null are
 * skipped. Plain queries such as IsPlayerPaused leave no line.
 */
#include "tests/support/engine/RecordingEngine.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Screen.h"
#include "platform/foundation/Touch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>
#include <type_traits>

namespace recording_engine
{
namespace
{
// Guards g_Calls and g_Observer while Record runs. It is not recursive, so nothing may call
// Record, CallsStartingWith, SetObserver or Reset while holding it.
std::mutex g_Mutex;
Knobs g_Knobs;
std::vector<std::string> g_Calls;
ShellCallbacks g_Shell;
bool g_Echo = false;
bool g_Paused = false;
int g_Frames = 0;
DisplayRecord g_Displays[8];
int g_SurfaceWidth = 0;
int g_SurfaceHeight = 0;
std::function<void(const std::string&)> g_Observer;
std::string g_KeyboardText;

// Negative zero prints as "-0"; the shell's rotations make it from plain zeros.
template <typename T>
T WithoutNegativeZero(T value)
{
    // Adding positive zero turns -0.0 into 0.0 under the default rounding and leaves other values
    // unchanged.
    if constexpr (std::is_floating_point_v<T>)
        return value + T(0);
    else
        return value;
}

// Joins the name and the parts with single spaces, so Record("SetPlayerPaused", 1) gives
// "SetPlayerPaused 1". Floats use the stream's default of six significant digits, which is what
// expected lines in tests have to match.
template <typename... Parts>
void Record(const char* name, Parts... parts)
{
    std::ostringstream line;
    line << name;
    ((line << ' ' << WithoutNegativeZero(parts)), ...);
    // The observer is copied under the lock but called after it is released, so it may itself read
    // the calls, replace the observer or trigger another recorded call without deadlocking. The
    // line is already in g_Calls by then.
    std::function<void(const std::string&)> observer;
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        g_Calls.push_back(line.str());
        observer = g_Observer;
    }
    if (g_Echo)
    {
        std::printf("engine: %s\n", line.str().c_str());
        std::fflush(stdout);
    }
    if (observer)
        observer(line.str());
}
} // namespace

Knobs& GetKnobs()
{
    return g_Knobs;
}

const std::vector<std::string>& GetCalls()
{
    return g_Calls;
}

// Returns copies made under the lock, so the result doesn't change when another thread records
// more calls.
std::vector<std::string> CallsStartingWith(const std::string& prefix)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    std::vector<std::string> found;
    for (const std::string& call : g_Calls)
    {
        // Searching backwards from position 0 can match just at the start, so this is a prefix
        // test. "SetGravity" finds "SetGravity 0 0 1", and "SetGyroRotationRate" also finds the
        // "SetGyroRotationRateUnbiased" lines.
        if (call.rfind(prefix, 0) == 0)
            found.push_back(call);
    }
    return found;
}

// The installed shell callbacks and the echo setting are kept, so a shell set up once still gets
// called after a reset. Pointers from GetDisplaySystemResolution stay valid, but their records
// return to defaults.
void Reset()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Knobs = Knobs();
    g_Calls.clear();
    g_Paused = false;
    g_Frames = 0;
    g_Observer = nullptr;
    std::fill(std::begin(g_Displays), std::end(g_Displays), DisplayRecord());
    g_SurfaceWidth = g_SurfaceHeight = 0;
}

void SetEcho(bool echo)
{
    g_Echo = echo;
}

void SetObserver(std::function<void(const std::string&)> observer)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Observer = std::move(observer);
}

const ShellCallbacks& GetShellCallbacks()
{
    return g_Shell;
}

bool IsPaused()
{
    return g_Paused;
}
} // namespace recording_engine

using namespace recording_engine;

void SetShellCallbacks(const ShellCallbacks& callbacks)
{
    g_Shell = callbacks;
}

void SetLogCallback(LogCallback callback)
{
    Record("SetLogCallback", callback != nullptr ? 1 : 0);
}

void InitPlayerCommandLine(int argc, const char* const*)
{
    Record("InitPlayerCommandLine", argc);
}

void InitApplicationNoGraphics(const char*)
{
    Record("InitApplicationNoGraphics");
}

void InitApplicationGraphics()
{
    // The braces in the opening and closing lines bracket whatever the shell's callbacks record,
    // so a trace shows which calls happened inside graphics initialisation.
    Record("InitApplicationGraphics {");
    if (g_Shell.notifyGfxInited != nullptr)
    {
        Record("NotifyGfxInited");
        g_Shell.notifyGfxInited();
    }
    if (g_Shell.startMotionSensors != nullptr)
        g_Shell.startMotionSensors();
    Record("InitApplicationGraphics }");
}

void LoadApplicationFirstScene()
{
    // Recorded before the wait, so the trace shows that the load began even when it never ends.
    Record("LoadApplicationFirstScene");
    while (g_Knobs.firstSceneLoadNeverEnds)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void CleanupApplication()
{
    Record("CleanupApplication");
    std::this_thread::sleep_for(std::chrono::seconds(g_Knobs.cleanupSeconds));
}

// Runs one frame: counts it, records the clock, lets the shell present, then handles a quit that
// is due. Presenting comes first, so the quitting frame is still shown.
void PlayerFrame()
{
    ++g_Frames;
    char time[32];
    // Formatted here to keep four decimals; the stream's six significant digits would shorten
    // 1234.5678 to 1234.57.
    std::snprintf(time, sizeof(time), "%.4f", foundation::GetClockTime());
    Record("PlayerFrame", time);
    if (g_Shell.notifyPresent != nullptr)
        g_Shell.notifyPresent(nullptr);
    // Equality makes the quit fire once: with quitAfterFrames at 3 the third frame cleans up and
    // quits, and a fourth frame would not do so again.
    if (g_Knobs.quitAfterFrames > 0 && g_Frames == g_Knobs.quitAfterFrames)
    {
        CleanupApplication();
        if (g_Shell.quitApplicationShell != nullptr)
            g_Shell.quitApplicationShell();
    }
}

void SetPlayerFocus(bool focused)
{
    Record("SetPlayerFocus", focused ? 1 : 0);
}

void SetPlayerPaused(bool paused)
{
    // Set before recording, so an observer reacting to the line already sees the new state through
    // IsPaused.
    g_Paused = paused;
    Record("SetPlayerPaused", paused ? 1 : 0);
}

// A native half's answer to a script: recorded as the line the engine's
// queue would deliver next frame.
extern "C" void QueueNativeSendMessage(const char* gameObjectName, const char* methodName, const char* message)
{
    // A null char pointer must not be streamed, so nulls become empty strings. A null method name
    // therefore shows up as two spaces in a row.
    Record("QueueNativeSendMessage", gameObjectName != nullptr ? gameObjectName : "",
           methodName != nullptr ? methodName : "", message != nullptr ? message : "");
}

bool IsPlayerPaused()
{
    return g_Paused;
}

void NotifyWillPause()
{
    Record("NotifyWillPause");
}

void NotifyWillResume()
{
    Record("NotifyWillResume");
}

void NotifyBannerWasClicked()
{
    Record("NotifyBannerWasClicked");
}

void NotifyBannerWasLoaded()
{
    Record("NotifyBannerWasLoaded");
}

void NotifyBannerFailedToLoad()
{
    Record("NotifyBannerFailedToLoad");
}

void NotifyInterstitialWasLoaded()
{
    Record("NotifyInterstitialWasLoaded");
}

void NotifyInterstitialWasViewed()
{
    Record("NotifyInterstitialWasViewed");
}

int GetBackgroundBehaviourMode()
{
    return g_Knobs.backgroundBehaviourMode;
}

int GetTargetFrameRate()
{
    Record("GetTargetFrameRate");
    const int rate = g_Knobs.targetFrameRate;
    // The default knob of -1 answers 30, as does 0; 45 passes through and 120 is capped at 60.
    return rate <= 0 ? 30 : rate > 60 ? 60 : rate;
}

// Writes at most `room` entries and returns how many were written. With the default list 4, 3, 2
// and room for two, `apis` gets 4 and 3 and the line reads "GetPreferredRenderingAPIs 4,3".
int GetPreferredRenderingAPIs(int room, int* apis)
{
    int count = 0;
    for (int api : g_Knobs.preferredAPIs)
    {
        if (count < room)
            apis[count++] = api;
    }
    // An empty knob list still yields one entry, 2, provided there is room; with no room `apis`
    // isn't touched and the result is 0.
    if (count == 0 && room > 0)
        apis[count++] = 2;
    std::ostringstream list;
    for (int i = 0; i < count; ++i)
        list << (i > 0 ? "," : "") << apis[i];
    Record("GetPreferredRenderingAPIs", list.str());
    return count;
}

void UpdateInputBeforeFrame()
{
    // While paused neither sensors nor controllers are read, so no input lines appear from here.
    if (g_Paused)
        return;
    if (g_Shell.readMotionSensors != nullptr)
        g_Shell.readMotionSensors();
    if (g_Shell.pollGameControllers != nullptr)
        g_Shell.pollGameControllers();
}

void ProcessPendingKeyboardRequest() {}

void RecordLocalNotification(const foundation::Value&)
{
    Record("RecordLocalNotification");
}

void RecordRemoteNotification(const foundation::Value&)
{
    Record("RecordRemoteNotification");
}

void RecordDeviceToken(const foundation::Value&)
{
    Record("RecordDeviceToken");
}

void RecordRemoteNotificationError(const char* description)
{
    Record("RecordRemoteNotificationError", description != nullptr ? description : "unknown error");
}

bool ShouldAutorotate()
{
    return g_Knobs.requestedOrientation == 5;
}

int GetRequestedOrientation()
{
    const int requested = g_Knobs.requestedOrientation;
    // Values outside 1 to 4 answer 1. That includes 5, the value for which ShouldAutorotate
    // answers true.
    return requested >= 1 && requested <= 4 ? requested : 1;
}

bool IsOrientationEnabledForAutorotate(int orientation)
{
    // The orientation is a bit position: the default mask 30 is 2 + 4 + 8 + 16, so orientations 1
    // to 4 are enabled and 0 is not.
    return (g_Knobs.autorotationMask & (1 << orientation)) != 0;
}

void NotifyOrientationChanged()
{
    Record("NotifyOrientationChanged");
}

bool UseAnimatedAutorotation()
{
    return g_Knobs.animatedAutorotation;
}

const char* ShowSplashInfo()
{
    return nullptr;
}

int GetAccelerometerFrequency()
{
    return g_Knobs.accelerometerFrequency;
}

void AddAccelerationEvent(float x, float y, float z, double)
{
    Record("AddAccelerationEvent", x, y, z);
}

void SetGyroRotationRate(float x, float y, float z)
{
    Record("SetGyroRotationRate", x, y, z);
}

void SetGyroRotationRateUnbiased(float x, float y, float z)
{
    Record("SetGyroRotationRateUnbiased", x, y, z);
}

void SetGravity(float x, float y, float z)
{
    Record("SetGravity", x, y, z);
}

void SetUserAcceleration(float x, float y, float z)
{
    Record("SetUserAcceleration", x, y, z);
}

void SetAttitude(float x, float y, float z, float w)
{
    Record("SetAttitude", x, y, z, w);
}

void SetJoystickAxisValue(int joystick, int axis, float value)
{
    Record("SetJoystickAxisValue", joystick, axis, value);
}

void SetJoystickButtonState(int keyCode, int pressed)
{
    Record("SetJoystickButtonState", keyCode, pressed != 0 ? 1 : 0);
}

void PushKeyEvent(const char* name, bool pressed, int displayIndex)
{
    Record("PushKeyEvent", GetKeyCodeFromName(name), pressed ? 1 : 0, displayIndex);
}

int GetKeyCodeFromName(const char* name)
{
    // Stable codes for the names the shell builds: a hash into a small range.
    if (name == nullptr || name[0] == '\0')
        return 0;
    // Taking the remainder at each step keeps the product far below int overflow. For "a" the hash
    // is 97 and the code 98; for "ab" it is 97 * 31 + 98 = 3105 and the code 3106.
    int code = 0;
    for (const char* c = name; *c != '\0'; ++c)
        code = (code * 31 + static_cast<unsigned char>(*c)) % 100000;
    // Adding one keeps 0 for null or empty names, so codes run from 1 to 100000.
    return code + 1;
}

void SetLastLocation(double, float latitude, float longitude, float altitude, float, float)
{
    Record("SetLastLocation", latitude, longitude, altitude);
}

void SetLastHeading(float magneticHeading, float trueHeading, float rawX, float rawY, float rawZ, double)
{
    Record("SetLastHeading", magneticHeading, trueHeading, rawX, rawY, rawZ);
}

void SetViewTouchProcessing(const void*, int mode)
{
    Record("SetViewTouchProcessing", mode);
}

void SetStylusTouchSwitch(bool enabled)
{
    Record("SetStylusTouchSwitch", enabled);
}

// Each touch callback is recorded with the number of touches it carries and
// the number active in its event.
void TouchesBegan(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event)
{
    Record("TouchesBegan", touches.size(), event.allTouches.size());
}

void TouchesMoved(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event)
{
    Record("TouchesMoved", touches.size(), event.allTouches.size());
}

void TouchesEnded(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event)
{
    Record("TouchesEnded", touches.size(), event.allTouches.size());
}

void TouchesCancelled(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event)
{
    Record("TouchesCancelled", touches.size(), event.allTouches.size());
}

// Displays are counted and activated through the shell's callbacks, as the
// engine does; the screen of a call is named by its place in the list.
void UpdateDisplayList()
{
    int available = 0;
    for (const std::shared_ptr<foundation::Screen>& screen : foundation::GetScreens())
    {
        if (g_Shell.isDisplayAvailable != nullptr && g_Shell.isDisplayAvailable(screen.get()))
            ++available;
    }
    Record("UpdateDisplayList", available);
}

DisplayRecord* GetDisplaySystemResolution(int index)
{
    const std::vector<std::shared_ptr<foundation::Screen>> screens = foundation::GetScreens();
    // The index has to fit both the eight fixed records and the current screen list; the negative
    // check comes first because the cast to size_t would make -1 huge.
    if (index < 0 || index >= 8 || static_cast<size_t>(index) >= screens.size())
        return nullptr;
    // The record lives in the static array, so the returned pointer outlasts the call. Without an
    // activation callback it keeps the sizes it already had.
    DisplayRecord& record = g_Displays[index];
    if (g_Shell.activateScreenForRendering != nullptr)
        g_Shell.activateScreenForRendering(screens[static_cast<size_t>(index)].get(), &record.renderingWidth,
                                           &record.renderingHeight);
    Record("GetDisplaySystemResolution", index, record.renderingWidth, record.renderingHeight);
    return &record;
}

void DetachSurfacesFromCameras(void* colorSurface, void* depthSurface)
{
    // The trace gets presence flags, since addresses differ between runs; the actual pointers go
    // to the knob for tests that compare them.
    Record("DetachSurfacesFromCameras", colorSurface != nullptr ? 1 : 0, depthSurface != nullptr ? 1 : 0);
    g_Knobs.detachedSurfaces.push_back({colorSurface, depthSurface});
}

int GetAntiAliasingSampleCount(int fallback)
{
    // A knob of 0 counts as a setting, and just a negative one uses the fallback. The result is
    // then held to 0 to 4, so 8 becomes 4.
    const int samples = g_Knobs.antiAliasing >= 0 ? g_Knobs.antiAliasing : fallback;
    return samples < 0 ? 0 : samples > 4 ? 4 : samples;
}

bool IsLinearColorSpace()
{
    return g_Knobs.linearColorSpace;
}

uint8_t GetSurfaceFormatSetting()
{
    return g_Knobs.disableDepthAndStencil ? 1 : 0;
}

// Each dimension falls back separately: a requested width of 800 with height 0 on a 1334 by 750
// surface gives 800 by 750. Before a size has been reported, the fallback is 0.
void GetRequestedRenderingResolution(int* width, int* height)
{
    *width = g_Knobs.requestedWidth > 0 ? g_Knobs.requestedWidth : g_SurfaceWidth;
    *height = g_Knobs.requestedHeight > 0 ? g_Knobs.requestedHeight : g_SurfaceHeight;
}

int NotifySurfaceSizeChanged(int width, int height, int orientation)
{
    g_SurfaceWidth = width;
    g_SurfaceHeight = height;
    Record("NotifySurfaceSizeChanged", width, height, orientation);
    return orientation;
}

// A camera frame's texture for the engine's web-cam record.
void UpdateWebCamTexture(intptr_t nativeTexture, void* record)
{
    Record("UpdateWebCamTexture", nativeTexture, reinterpret_cast<uintptr_t>(record));
}
