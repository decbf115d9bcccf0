#pragma once
// What the entry points keep between calls, for the engine code that reads it
// (pause and focus, the shell's callbacks, the state the shell reports).

#include "Runtime/Player/PlayerEntryPoints.h"

#include <string>
#include <vector>

struct PlayerState
{
    ShellCallbacks shell;
    int pauseState = 0; // 0 running, 2 paused
    bool focused = false;
    int targetFrameRate = -1;
    int backgroundBehaviourMode = 0;
    bool animatedAutorotation = true;
    int accelerometerFrequency = 60;
    bool keyboardRequested = false;
    uint64_t frameCount = 0;
    std::vector<foundation::Value> localNotifications;
    std::vector<foundation::Value> remoteNotifications;
    foundation::Value deviceToken;
    std::string remoteNotificationError;
    DisplayRecord displays[8];
};

PlayerState& GetPlayerState();
