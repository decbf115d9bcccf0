#pragma once

// Installs what grab passes ask of the cameras (GrabPassCameraServices): the
// rendering camera's rectangles and HDR use, and the temporary render-texture
// pool. The render manager's creation installs them, its destruction removes
// them.
void InstallGrabPassCameraServices();
void RemoveGrabPassCameraServices();
