#pragma once

// GameLaunch: the game scene's launch step. Once every part of the scene has
// started (the UI manager included), it stops the camera rig from following
// and hands the launch to the run controller; the intro's end lets the rig
// follow again.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class GameLaunch : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(GameLaunch, OrvexEngine::MonoBehaviour)

public:
    // The first frame after the starts.
    void Update();

    bool launched = false;
};
} // namespace Game
