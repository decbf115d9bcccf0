#pragma once

#include "Runtime/GameCode/Behaviour.h"

class Camera;

// The component that lets its game object's camera show lens flares: while
// enabled, the flare manager keeps a visibility per flare for that camera and
// draws them after the camera renders.
class FlareLayer : public Behaviour
{
    ORVEX_DECLARE_CLASS(FlareLayer, Behaviour, ClassID::FlareLayer, false)
public:
    FlareLayer(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    void AddToManager() override;
    void RemoveFromManager() override;

private:
    // The camera registered with the manager, so the same one is removed even
    // when the game object's components changed meanwhile.
    const Camera* m_RegisteredCamera = nullptr;
};
