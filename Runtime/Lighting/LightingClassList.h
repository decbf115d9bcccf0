#pragma once

// The classes of the lighting library, registered after the engine's own list
// and before start-up builds the derivation table.
#define ORVEX_REGISTERED_LIGHTING_CLASSES(X) X(Light) X(RenderSettings) X(LightmapSettings) X(Projector)

void RegisterLightingClasses();
