#pragma once

// The native side of the script class Application (and of Debug's build
// flag): application control, paths, frame rate and device facts that only
// the player reaches.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace ApplicationInternalCalls
{

// Asks the player to shut down after the current frame.
void Quit();
int32_t get_isPlaying();
int32_t get_isEditor();
int32_t get_platform();
// The file name inside the documents folder; the size factor clamped to 0..16.
// Replaces a request still pending; the capture happens at the next present.
void CaptureScreenshot(brisol::String* fileName, int32_t superSize);
ScriptingStringRef get_dataPath();
ScriptingStringRef get_streamingAssetsPath();
// Empty when there is no documents folder or it cannot be made.
ScriptingStringRef get_persistentDataPath();
void OpenURL(brisol::String* url);
int32_t get_targetFrameRate();
// Stored as given; the shell re-paces its display link.
void set_targetFrameRate(int32_t rate);
int32_t get_systemLanguage();
int32_t get_internetReachability();

// The build settings' debug-build flag; false before they are loaded.
int32_t Debug_get_isDebugBuild();

} // namespace ApplicationInternalCalls
