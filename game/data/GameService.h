#pragma once

// The base of the game-wide service components that the service registry
// collects from its root object and hands out by class.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
using brisol::Ref;

class GameService : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(GameService, OrvexEngine::MonoBehaviour)
};
} // namespace Game
