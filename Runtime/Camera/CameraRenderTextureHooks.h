#pragma once

// Installs what render textures ask of the cameras (RenderTextureCameraHooks):
// a released render texture stops being any camera's target, and the back
// buffer's viewport is the rendering camera's pixel rectangle, else the
// screen's. The render manager's creation installs them, its destruction
// removes them.
void InstallRenderTextureCameraHooks();
void RemoveRenderTextureCameraHooks();
