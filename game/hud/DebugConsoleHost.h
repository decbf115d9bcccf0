#pragma once

// DebugConsoleHost: the game scene's console. While the configuration's
// console switch is on it draws the game's console and its menu at every GUI
// event; the first such event makes the game's console the instance.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class DebugConsoleHost : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(DebugConsoleHost, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
    void OnGUI();

    bool initialised = false;
};
} // namespace Game
