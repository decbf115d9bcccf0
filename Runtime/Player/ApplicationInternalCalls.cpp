/*
 * Answers the scripts' questions and requests about the application, mostly by passing them on to
 * the engine or platform module that owns the state; nothing is stored here. What this layer adds
 * is conversion (script strings to UTF-8, native strings and booleans to their script forms) and
 * checks for managers or settings that do not exist yet.
 */
#include "Runtime/Player/ApplicationInternalCalls.h"

#include "Classes/Orvex/DevicePaths.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Files/ApplicationFolders.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/PlatformEntry/DeviceQueries.h"
#include "Runtime/PlatformEntry/ScreenshotCapture.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/WebViewController.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "platform/foundation/DeviceProfile.h"

#include <algorithm>

namespace ApplicationInternalCalls
{

void Quit()
{
    // Without an input manager the request is dropped, not kept for later.
    if (InputManager* input = GetInputManager())
        input->SetShouldQuit(true);
}

int32_t get_isPlaying()
{
    return ScriptingBoolFromNative(IsWorldPlaying());
}

int32_t get_isEditor()
{
    return 0;
}

// The platform code scripts see: the device profile's (8, the phone, unless
// a profile says otherwise), so a run or a test can be a desktop player.
int32_t get_platform()
{
    return foundation::GetDeviceProfile().platform;
}

void CaptureScreenshot(brisol::String* fileName, int32_t superSize)
{
    const char* documents = GetDocumentsPath();
    // A null documents folder becomes an empty string, since std::string cannot be built from
    // null.
    const std::string path =
        AppendPathName(documents == nullptr ? "" : documents, ICallString(fileName).ToUTF8());
    // The clamp keeps a script's number within what a capture accepts: -3 becomes 0 and 40 becomes
    // 16.
    RequestScreenshot(path.c_str(), std::clamp(superSize, 0, kMaxScreenshotSuperSize));
}

ScriptingStringRef get_dataPath()
{
    return ScriptingStringFromNative(GetDataFolderPath());
}

ScriptingStringRef get_streamingAssetsPath()
{
    return ScriptingStringFromNative(GetStreamingAssetsPath());
}

ScriptingStringRef get_persistentDataPath()
{
    const EngineString path = GetPersistentDataPath();
    // Copied by pointer and length, because the engine's string type is not std::string.
    return ScriptingStringFromNative(std::string(path.c_str(), path.size()));
}

void OpenURL(brisol::String* url)
{
    OpenURLWithPlatform(ICallString(url).ToUTF8().c_str());
}

int32_t get_targetFrameRate()
{
    return GetApplicationTargetFrameRate();
}

void set_targetFrameRate(int32_t rate)
{
    SetApplicationTargetFrameRate(rate);
}

int32_t get_systemLanguage()
{
    return GetSystemLanguage();
}

int32_t get_internetReachability()
{
    return GetInternetReachability();
}

int32_t Debug_get_isDebugBuild()
{
    const BuildSettings* settings = GetBuildSettings();
    return ScriptingBoolFromNative(settings != nullptr && settings->isDebugBuild);
}

} // namespace ApplicationInternalCalls
