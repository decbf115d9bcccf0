#pragma once

// UiDepthPlacer: puts its object one unit in front of the UI's far end, once
// the UI root is there: at local z = the first root's height in use - 1, at
// the local origin otherwise.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class UiDepthPlacer : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UiDepthPlacer, OrvexEngine::MonoBehaviour)

public:
    void ctor() { pending = true; }
    void Start() {}
    // Waits frame by frame for a root, then places the object and stops.
    void Update();

    bool pending = true;
};
} // namespace Game
