#pragma once

// Fills the cameras' culling hooks with the lighting library's work (scene
// culling, the reflection-probe update); removing clears them again.
void InstallLightingHooks();
void RemoveLightingHooks();
