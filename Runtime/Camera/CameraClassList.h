#pragma once

// The classes of the camera library (renderers, cameras, flares), registered after
// the engine's own list and before start-up builds the derivation table.
#define ORVEX_REGISTERED_CAMERA_CLASSES(X) X(Renderer) X(Camera) X(Flare) X(FlareLayer)

void RegisterCameraClasses();
