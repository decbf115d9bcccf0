// The entry points of displays: the scripts' display list, activating a
// screen for rendering, detaching cameras from a display that goes away, and
// the settings the shell reads whenever it (re)creates a display surface.
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "Runtime/Player/DeferredApplicationEvents.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Textures/RenderTexture.h"

#include "platform/foundation/Screen.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Upper limit for indices into the player state's display records.
constexpr int kMaxDisplays = 8;

// The screens of the platform's list that the shell has a connection for.
std::vector<const foundation::Screen*> AvailableScreens()
{
    // The pointers do not own the screens, which the platform holds by shared pointer, so the list
    // is for immediate use and not for keeping.
    std::vector<const foundation::Screen*> available;
    const ShellCallbacks& shell = GetPlayerState().shell;
    // No callback means an empty list, whereas the cameras' display count falls back to 1 in the
    // same case.
    if (shell.isDisplayAvailable == nullptr)
        return available;
    for (const std::shared_ptr<foundation::Screen>& screen : foundation::GetScreens())
    {
        if (shell.isDisplayAvailable(screen.get()))
            available.push_back(screen.get());
    }
    return available;
}

// Passes the screens to the static script method as an array of native pointers. Nothing happens
// before the scripts are loaded or when the method or the pointer class is missing.
void RecreateScriptDisplayList(const std::vector<const foundation::Screen*>& screens)
{
    if (GetMonoManager() == nullptr)
        return;
    ScriptingMethodPtr recreate = GetCoreScriptingClasses()->displayRecreateDisplayList;
    ScriptingClassPtr pointerClass = GetCommonScriptingClasses().intptr;
    if (recreate == nullptr || pointerClass == nullptr)
        return;
    ScriptingArrayRef handles = ScriptingArrayNew(pointerClass, screens.size());
    // Copies the pointer itself, not the screen behind it: each array element receives one
    // address, which scripts hold as a handle.
    for (size_t i = 0; i < screens.size(); ++i)
        std::memcpy(ScriptingArrayGetElementAddress(handles.Get(), i), &screens[i], sizeof(void*));
    ScriptingInvocation invocation(recreate);
    invocation.Arguments().AddArray(handles.Get());
    ScriptingExceptionRef exception;
    invocation.Invoke(&exception);
}

bool RendersInto(const Camera& camera, const void* colorSurface, const void* depthSurface)
{
    // The target is resolved from its ID, and one that is gone or is not a render texture gives
    // null, hence no match.
    const auto* target = dynamic_cast<RenderTexture*>(FindLiveObject(camera.GetTargetTexture()));
    if (target == nullptr)
        return false;
    // Each null test matters: a null argument would otherwise match a target that lacks that
    // surface. One matching surface is enough.
    return (colorSurface != nullptr && target->GetColorSurface() == colorSurface) ||
           (depthSurface != nullptr && target->GetDepthSurface() == depthSurface);
}
} // namespace

void UpdateDisplayList()
{
    // Only the event waits for the next ProcessDeferredApplicationEvents; the list is rebuilt at
    // once, so handlers of the event already see the new screens.
    SetDeferredApplicationEvent(kDeferredDisplaysUpdated);
    RecreateScriptDisplayList(AvailableScreens());
}

bool IsPrimaryDisplay(int index)
{
    return index == 0;
}

DisplayRecord* GetDisplaySystemResolution(int index)
{
    // The local list holds shared pointers, which keep the screen alive while the shell's callback
    // uses it.
    const std::vector<std::shared_ptr<foundation::Screen>> screens = foundation::GetScreens();
    // The index must fit both the record table and the current screens: with two screens
    // connected, 1 is accepted and 2 gives null.
    if (index < 0 || index >= kMaxDisplays || static_cast<size_t>(index) >= screens.size())
        return nullptr;
    // A reference, so the callback writes the sizes straight into the player state, where the
    // camera queries take a display with both sizes above zero as activated. Without a callback
    // the record is returned unchanged.
    DisplayRecord& record = GetPlayerState().displays[index];
    if (const auto activate = GetPlayerState().shell.activateScreenForRendering)
        activate(screens[static_cast<size_t>(index)].get(), &record.renderingWidth, &record.renderingHeight);
    return &record;
}

void DetachSurfacesFromCameras(void* colorSurface, void* depthSurface)
{
    // Comes before the manager check, so rendering is finished even when there are no cameras to
    // detach.
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return;
    // A camera losing its target moves between the lists: walk copies.
    std::vector<int32_t> cameras = manager->GetOffscreenCameras();
    const std::vector<int32_t>& onscreen = manager->GetOnscreenCameras();
    cameras.insert(cameras.end(), onscreen.begin(), onscreen.end());
    for (int32_t instanceID : cameras)
    {
        // The walk goes by ID and looks each camera up at its turn, so one that no longer exists
        // is simply skipped. Target 0 means no render texture.
        if (auto* camera = dynamic_cast<Camera*>(FindLiveObject(instanceID));
            camera != nullptr && RendersInto(*camera, colorSurface, depthSurface))
            camera->SetTargetTexture(0);
    }
}

int GetAntiAliasingSampleCount(int fallback)
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    // The fallback counts only while there are no quality settings. Either value is clamped, so 8
    // becomes 4 and -1 becomes 0.
    const int samples = quality != nullptr ? quality->GetCurrent().antiAliasing : fallback;
    return std::clamp(samples, 0, 4);
}

bool IsLinearColorSpace()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}

uint8_t GetSurfaceFormatSetting()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    // 1 means that the depth and stencil buffers are disabled; without player settings the answer
    // is 0.
    return settings != nullptr && settings->disableDepthAndStencilBuffers ? 1 : 0;
}

void GetRequestedRenderingResolution(int* width, int* height)
{
    // These zeros are what the caller receives when there is no screen manager.
    int32_t requestedWidth = 0, requestedHeight = 0;
    if (const ScreenManagerIPhone* screen = GetScreenManagerIPhone())
        screen->GetRequestedRenderingResolution(requestedWidth, requestedHeight);
    *width = requestedWidth;
    *height = requestedHeight;
}

int NotifySurfaceSizeChanged(int width, int height, int orientation)
{
    ScreenManagerIPhone* screen = GetScreenManagerIPhone();
    // With nothing to record the size in, the caller gets its own orientation back.
    if (screen == nullptr)
        return orientation;
    // Clamped before the cast, since -1 would turn into 4294967295 as an unsigned size. The
    // orientation returned is the one the screen manager answers with, which the caller should use
    // in place of its own.
    const int recorded = screen->NotifySurfaceSizeChanged(static_cast<uint32_t>(std::max(width, 0)),
                                                          static_cast<uint32_t>(std::max(height, 0)), orientation);
    // A rotated or resized screen would stretch what cameras draw.
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->UpdateAllCameraAspects();
    return recorded;
}
