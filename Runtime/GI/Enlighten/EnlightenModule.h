#pragma once

class EnlightenRuntimeManager;

// Puts the realtime GI into the engine: the runtime manager published as
// IEnlighten, its frame update in the player loop and its per-camera overlay
// after each camera; the program's static module list calls it.
void RegisterModule_Enlighten();

// Start-up and engine cleanup of the module; the registration runs them.
void InitializeRealtimeGIModule();
void CleanupRealtimeGIModule();

// On a virtual clock every frame waits for the kit's solve in flight instead
// of skipping its GI work, so a stepped run lights the same frames alike
// every time. Off by default: a real clock never waits for the kit.
void SetRealtimeGIWaitsForSolves(bool wait);

// The manager while the module is up, else null.
EnlightenRuntimeManager* GetEnlightenRuntimeManager();
