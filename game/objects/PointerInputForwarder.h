#pragma once

// PointerInputForwarder: each frame, the first touch's phase and the mouse
// button 0 as press, move and release calls on the touch scheme. A touch
// that stays still makes no call; a cancelled touch ends like a lifted one.
// The mouse is judged after the touch in the same frame, on its own.

#include "game/objects/TouchControlScheme.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class PointerInputForwarder : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PointerInputForwarder, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
    void Start() {}
    void Update();

    // Set from the scene's data.
    brisol::Ref<TouchControlScheme> swipeDetector;
    bool mouseHeld = false;

private:
    void ForwardTouch();
    void ForwardMouse();
};
} // namespace Game
