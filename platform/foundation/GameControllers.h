#pragma once
// Stands in for the Game Controller framework: the list of connected
// controllers, each with the profile it offers (extended gamepad, gamepad,
// motion) and the state of its controls. Connecting, pressing and tilting are
// a model the input file (and tests) drive.

#include "platform/foundation/Motion.h"

#include <functional>
#include <memory>
#include <vector>

namespace foundation
{
struct ControllerButton
{
    float value = 0;
    bool pressed = false;
};

struct GameController
{
    bool hasExtendedGamepad = true;
    bool hasGamepad = true;
    bool hasMotion = false;

    float leftThumbstickX = 0, leftThumbstickY = 0;
    float rightThumbstickX = 0, rightThumbstickY = 0;
    float dpadX = 0, dpadY = 0;
    ControllerButton dpadUp, dpadRight, dpadDown, dpadLeft;
    ControllerButton buttonA, buttonB, buttonX, buttonY;
    ControllerButton leftShoulder, rightShoulder, leftTrigger, rightTrigger;

    Vector3d gravity, userAcceleration, rotationRate;
    Quaternion attitude;

    // Called on the main thread for each press of the controller's pause button.
    std::function<void(GameController&)> pausedHandler;
};

class GameControllers
{
public:
    // The connected controllers, in connection order.
    static std::vector<std::shared_ptr<GameController>>& Connected();
    static void DisconnectAll() { Connected().clear(); }
    // A press of the pause button of controller `index`.
    static void PressPause(size_t index);
};
} // namespace foundation
