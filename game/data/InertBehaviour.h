#pragma once

// A script component scenes may carry that does nothing: both of its engine
// messages are empty.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class InertBehaviour : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(InertBehaviour, OrvexEngine::MonoBehaviour)

public:
    void Start() {}
    void Update() {}
};
} // namespace Game
