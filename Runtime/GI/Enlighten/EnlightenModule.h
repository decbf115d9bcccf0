#pragma once

class EnlightenRuntimeManager;

// Puts the realtime GI into the engine: the runtime manager published as
// IEnlighten, its frame update in the player loop and its per-camera overlay
// after each camera; the program's static module list calls it.
void RegisterModule_Enlighten();

// Start-up and engine cleanup of the module; the registration runs them.
void InitializeRealtimeGIModule();
void CleanupRealtimeGIModule();

// The manager while the module is up, else null.
EnlightenRuntimeManager* GetEnlightenRuntimeManager();
