#pragma once

// Lets script behaviours take part in rendering: those whose class has
// "OnRenderObject" join the render manager's list, those with "OnRenderImage"
// on a camera's game object become that camera's image filters (flagged by
// the method's ImageEffectTransformsToLDR and ImageEffectOpaque attributes).
// Installed with the render manager, removed with it.
void InstallScriptRenderHooks();
void RemoveScriptRenderHooks();
