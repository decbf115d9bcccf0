#pragma once
// The engine's plain entry points: everything the application shell calls on
// the engine goes through this header, and everything the engine calls back
// on the shell goes through the callbacks the shell installs here. The shell's
// tests link a recording engine in place of the real one.

#include "Runtime/PlatformEntry/KeyEvents.h"
#include "Runtime/PlatformEntry/MotionBridge.h"

#include "platform/foundation/Value.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace metalkit
{
class CommandQueue;
class Device;
} // namespace metalkit

namespace foundation
{
class Screen;
struct Touch;
struct TouchEvent;
} // namespace foundation

// --- Callbacks of the shell, installed once at start-up -------------------------

struct ShellCallbacks
{
    // Graphics: the device exists; a finished frame is to be presented; a
    // script changed the target frame rate (unclamped).
    void (*notifyGfxInited)() = nullptr;
    void (*notifyPresent)(void* frame) = nullptr;
    void (*notifyFramerateChange)(int rate) = nullptr;
    // A script's quit request was seen after a frame; the engine is cleaned up.
    void (*quitApplicationShell)() = nullptr;
    // Motion sensors and game controllers.
    void (*startMotionSensors)() = nullptr;
    void (*readMotionSensors)() = nullptr;
    void (*pollGameControllers)() = nullptr;
    // The on-screen keyboard.
    void (*setKeyboardParams)(int keyboardType, int autocorrection, bool multiline, bool secure, int appearance,
                          const char* text, const char* placeholder) = nullptr;
    void (*showKeyboard)() = nullptr;
    void (*hideKeyboardShell)() = nullptr;
    void (*setKeyboardTextShell)(const char* text) = nullptr;
    // The text stays valid until the next call.
    const char* (*getKeyboardTextShell)() = nullptr;
    bool (*isKeyboardDoneShell)() = nullptr;
    // A script changed which orientations autorotation may use.
    void (*attemptRotationToDeviceOrientation)() = nullptr;
    // Displays: whether the shell drives the screen (it has a display
    // connection); making the screen's surface and answering its rendering size.
    bool (*isDisplayAvailable)(const foundation::Screen* screen) = nullptr;
    void (*activateScreenForRendering)(const foundation::Screen* screen, int* width, int* height) = nullptr;
    // Metal: make the main display's surface record if it has none yet; the
    // shell's Metal device (null when Metal is not the selected API) and the
    // main display's command queue (null before its record exists).
    void (*initMainDisplayRendering)() = nullptr;
    metalkit::Device* (*getMetalDevice)() = nullptr;
    metalkit::CommandQueue* (*getMetalCommandQueue)() = nullptr;
    // Metal: the first rendering of a frame is about to start; every display
    // takes its drawable for it.
    void (*startFrameRenderingAllDisplays)() = nullptr;
    // Platform ads: the scripts let go of a banner or an interstitial the
    // shell made.
    void (*releaseBannerView)(void* banner) = nullptr;
    void (*releaseInterstitialAd)(void* interstitial) = nullptr;
    // Ends the process, for a script exception that escaped on the main
    // thread; without it the engine aborts.
    void (*shellCrash)() = nullptr;
};
void SetShellCallbacks(const ShellCallbacks& callbacks);

// --- Start-up and shutdown ---------------------------------------------------------

using LogCallback = int (*)(int channel, const char* format, va_list arguments);
void SetLogCallback(LogCallback callback);
void InitPlayerCommandLine(int argc, const char* const* argv);
// Ends the process with status 1 after a message when the engine cannot start.
void InitApplicationNoGraphics(const char* bundlePath);
void InitApplicationGraphics();
void LoadApplicationFirstScene();
void CleanupApplication();

// --- Frames, pause and focus ---------------------------------------------------------

void PlayerFrame();
// One player-loop pass: mode 0 renders, 1 runs the batch path without
// rendering. After it a script's quit request cleans the engine up and tells
// the shell.
void RunPlayerFrame(int mode);
void SetPlayerFocus(bool focused);
void SetPlayerPaused(bool paused);
bool IsPlayerPaused();
// Each sets a flag the next frame delivers to scripts (repeats between two
// frames are delivered once).
void NotifyWillPause();
void NotifyWillResume();
void NotifyBannerWasClicked();
void NotifyBannerWasLoaded();
void NotifyBannerFailedToLoad();
void NotifyInterstitialWasLoaded();
void NotifyInterstitialWasViewed();
int GetBackgroundBehaviourMode();
int GetTargetFrameRate();
// Seconds of the platform's clock (real or virtual) since the first call, which
// answers 0; one clock with the engine's device queries, which define it.
double GetTimeSinceStartup();
// Writes up to `room` shell rendering-API codes (4 Metal, 3 OpenGL ES 3, 2
// OpenGL ES 2) in the engine's order of preference; returns the count.
int GetPreferredRenderingAPIs(int room, int* apis);
void UpdateInputBeforeFrame();
void ProcessPendingKeyboardRequest();

// --- Notifications kept for the scripts -----------------------------------------------

// Each keeps a copy.
void RecordLocalNotification(const foundation::Value& notification);
void RecordRemoteNotification(const foundation::Value& payload);
void RecordDeviceToken(const foundation::Value& token);
// The error's description; null records "unknown error".
void RecordRemoteNotificationError(const char* description);

// --- Orientation and splash --------------------------------------------------------------

bool ShouldAutorotate();
int GetRequestedOrientation();
bool IsOrientationEnabledForAutorotate(int orientation);
void NotifyOrientationChanged();
bool UseAnimatedAutorotation();
// "UILaunchStoryboardName" of the bundle's Info, or null.
const char* ShowSplashInfo();

// --- Input ----------------------------------------------------------------------------------

int GetAccelerometerFrequency();
// The motion and controller entries (AddAccelerationEvent, SetGyroRotationRate,
// SetJoystickButtonState, GetKeyCodeFromName, ...) are MotionBridge.h's, the
// immediate-mode GUI's key records (PushKeyEvent) KeyEvents.h's.
// Mode 1: touches on the view count in content-view coordinates; mode 0: they
// are ignored; any other mode removes the view from both sets.
void SetViewTouchProcessing(const void* view, int mode);
// The touch recorder's stylus switch (TouchRecorder.h): on, stylus-capable
// devices record stylus touches at their precise locations.
void SetStylusTouchSwitch(bool enabled);
// The content view's four touch callbacks: each records the touches of one
// phase with the event's active touches; the phase comes from each touch.
void TouchesBegan(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event);
void TouchesMoved(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event);
void TouchesEnded(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event);
void TouchesCancelled(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event);

// --- Displays and their surfaces ------------------------------------------------------

// The screens of the platform's list that the shell drives, in list order,
// become the scripts' display list at once; the scripts hear that it changed
// at the next frame. Called by the shell whenever screens come and go.
void UpdateDisplayList();
// Has the shell make the surface of screen `index` (0 to 7) of the platform's
// list and records its rendering size; the engine's record of that display,
// or null for an index outside the list.
struct DisplayRecord
{
    int renderingWidth = 0;
    int renderingHeight = 0;
};
DisplayRecord* GetDisplaySystemResolution(int index);
// Whether the player loop draws display `index`: only display 0 on this
// platform.
bool IsPrimaryDisplay(int index);
// Before a display's surfaces go away: waits for the device to finish with
// them, then every camera that renders into one of them renders to the back
// buffer again.
void DetachSurfacesFromCameras(void* colorSurface, void* depthSurface);
// The current quality level's multisampling, or `fallback` without quality
// settings; clamped to 0..4.
int GetAntiAliasingSampleCount(int fallback);
bool IsLinearColorSpace();
// The player setting "disableDepthAndStencilBuffers".
uint8_t GetSurfaceFormatSetting();
// A resolution scripts requested, else the screen's size.
void GetRequestedRenderingResolution(int* width, int* height);
// The content view's new size in pixels and orientation; answers the
// orientation recorded (a portrait one turns landscape when wider than high).
int NotifySurfaceSizeChanged(int width, int height, int orientation);
