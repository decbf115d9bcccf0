#pragma once

// DebugConsoleSwitch: puts the console on screen while the configuration's
// console switch is on. The switch is read at every GUI event, so turning it
// off hides the console from the next event on.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class DebugConsoleSwitch : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(DebugConsoleSwitch, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
    void OnGUI();
};
} // namespace Game
