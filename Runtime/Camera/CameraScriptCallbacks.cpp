/*
 * Picks the static script method that belongs to a camera event and invokes it with the camera;
 * script code runs inside the call, so the camera may be gone when it returns.
 */
#include "Runtime/Camera/CameraScriptCallbacks.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"

void InvokeCameraScriptCallback(CameraScriptCallback callback, Camera& camera)
{
    // Checked before the class table is asked for.
    if (GetMonoManager() == nullptr)
        return;
    CoreScriptingClassesReader classes = GetCoreScriptingClasses();
    ScriptingMethodPtr method = nullptr;
    switch (callback)
    {
    case kCameraPreCull:
        method = classes->cameraFireOnPreCull;
        break;
    case kCameraPreRender:
        method = classes->cameraFireOnPreRender;
        break;
    case kCameraPostRender:
        method = classes->cameraFireOnPostRender;
        break;
    }
    if (method != nullptr)
        InvokeWithObjectArgument(method, &camera);
}
