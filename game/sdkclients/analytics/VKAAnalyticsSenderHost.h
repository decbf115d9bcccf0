#pragma once

// The component the analytics sender runs its posts on when nobody handed it
// one: alone on a game object of its own that survives scene loads.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class VKAAnalyticsSenderHost : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(VKAAnalyticsSenderHost, OrvexEngine::MonoBehaviour)
};
} // namespace Game
