#pragma once

// The game-centre stand-in as a game test needs it: fresh for the test and
// fresh again afterwards, so no other test in the program sees a service
// this one switched on.

#include "platform/sdk/gamecentre/GameCenterPlugin.h"

#include <string>

class ScopedGameCentre
{
public:
    ScopedGameCentre() { gamecentre::ResetStandIn(); }
    ~ScopedGameCentre() { gamecentre::ResetStandIn(); }
    ScopedGameCentre(const ScopedGameCentre&) = delete;
    ScopedGameCentre& operator=(const ScopedGameCentre&) = delete;

    void SetAvailable(bool available) { gamecentre::Control("available", available ? "1" : "0"); }
    // Available, with the player signed in as `id`.
    void SignIn(const std::string& id = "G:1", const std::string& alias = "Runner")
    {
        SetAvailable(true);
        gamecentre::Control("authenticate", alias + " " + id);
    }
};
