#pragma once

// Lets the audio manager's kit restarts release and reopen the clips' sounds
// and keep each script filter's bypass across the restart.
void InstallAudioKitLifecycleHooks();
