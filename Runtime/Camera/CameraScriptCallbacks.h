#pragma once

class Camera;

// The scripting side's static camera callbacks.
enum CameraScriptCallback
{
    kCameraPreCull,
    kCameraPreRender,
    kCameraPostRender,
};

// Calls the scripting side's static callback with the camera's script object
// when scripting runs and its camera class has the callback; otherwise nothing.
void InvokeCameraScriptCallback(CameraScriptCallback callback, Camera& camera);
