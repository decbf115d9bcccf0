#pragma once
// The engine's plain entry points: everything the application shell calls on
// the engine goes through this header, and everything the engine calls back
// on the shell goes through the callbacks the shell installs here. The shell's
// tests link a recording engine in place of the real one.

#include "platform/foundation/Value.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// --- Callbacks of the shell, installed once at start-up -------------------------

struct ShellCallbacks
{
    // Graphics: the device exists; a finished frame is to be presented; a
    // script changed the target frame rate (unclamped).
    void (*notifyGfxInited)() = nullptr;
    void (*notifyPresent)(void* frame) = nullptr;
    void (*notifyFramerateChange)(int rate) = nullptr;
    // A script's quit request was seen after a frame; the engine is cleaned up.
    void (*shellQuit)() = nullptr;
    // Motion sensors and game controllers.
    void (*startMotionSensors)() = nullptr;
    void (*updateMotionSensors)() = nullptr;
    void (*updateGameControllers)() = nullptr;
    // The on-screen keyboard.
    void (*setupKeyboard)(int keyboardType, int autocorrection, bool multiline, bool secure, int appearance,
                          const char* text, const char* placeholder) = nullptr;
    void (*showKeyboard)() = nullptr;
    void (*hideKeyboard)() = nullptr;
    void (*setKeyboardText)(const char* text) = nullptr;
    // The text stays valid until the next call.
    const char* (*getKeyboardText)() = nullptr;
    bool (*isKeyboardDone)() = nullptr;
    // A script changed which orientations autorotation may use.
    void (*attemptRotationToDeviceOrientation)() = nullptr;
};
void SetShellCallbacks(const ShellCallbacks& callbacks);

// --- Start-up and shutdown ---------------------------------------------------------

using LogCallback = int (*)(int channel, const char* format, va_list arguments);
void SetLogCallback(LogCallback callback);
void InitPlayerCommandLine(int argc, const char* const* argv);
// Ends the process with status 1 after a message when the engine cannot start.
void InitApplicationNoGraphics(const char* bundlePath);
void InitApplicationGraphics();
struct DisplaySize
{
    int width;
    int height;
};
// The connected screens' sizes in pixels, the main screen first.
void UpdateDisplayList(const DisplaySize* displays, int count);
void LoadApplicationFirstScene();
void CleanupApplication();

// --- Frames, pause and focus ---------------------------------------------------------

void PlayerFrame();
void SetPlayerFocus(bool focused);
void SetPlayerPaused(bool paused);
bool IsPlayerPaused();
void NotifyWillPause();
void NotifyWillResume();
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
// Safe from any thread.
void ReportAccelerometerSample(float x, float y, float z, double timestamp);
void SetGyroRotationRate(float x, float y, float z);
void SetDeviceMotionRotationRate(float x, float y, float z);
void SetGravity(float x, float y, float z);
void SetUserAcceleration(float x, float y, float z);
void SetAttitude(float x, float y, float z, float w);
void SetJoystickAxisValue(int joystick, int axis, float value);
void SetKeyPressed(int keyCode, bool pressed);
int KeyCodeFromName(const char* name);
void SetLastLocation(double timestamp, float latitude, float longitude, float altitude,
                     float horizontalAccuracy, float verticalAccuracy);
void SetLastHeading(float magneticHeading, float trueHeading, float rawX, float rawY, float rawZ,
                    double timestamp);
// Mode 1: touches on the view count in content-view coordinates; mode 0: they
// are ignored; any other mode removes the view from both sets.
void SetViewTouchProcessing(const void* view, int mode);
