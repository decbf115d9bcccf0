#pragma once

// MarkerComponent: carries no data and does nothing; scenes put it on
// objects so code can find them by asking whether it is there.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class MarkerComponent : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(MarkerComponent, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
};
} // namespace Game
