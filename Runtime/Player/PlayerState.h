#pragma once
// What the entry points keep between calls, for the engine code that reads it
// (pause and focus, the shell's callbacks, the state the shell reports).

#include "Runtime/Player/PlayerEntryPoints.h"

#include <mutex>
#include <string>
#include <vector>

struct AccelerationEvent
{
    float x, y, z;
    double deltaTime;
};

struct PlayerInputState
{
    static constexpr size_t kMaxAccelerationEvents = 120;

    float acceleration[3] = {};
    std::vector<AccelerationEvent> accelerationEvents;
    double previousSampleTime = -1.0;
    uint64_t sampleFrame = 0;
    float gyroRotationRate[3] = {}, deviceMotionRotationRate[3] = {}, gravity[3] = {},
          userAcceleration[3] = {};
    float attitude[4] = {0, 0, 0, 1};
    std::vector<std::vector<float>> joystickAxes;
    std::vector<bool> keysDown;
    double locationTimestamp = 0;
    float location[5] = {};
    float heading[5] = {};
    double headingTimestamp = 0;
};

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
// Locked for the sensor thread.
PlayerInputState& GetPlayerInputState(std::unique_lock<std::mutex>& lock);
