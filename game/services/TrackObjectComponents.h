#pragma once

// Small components of the track's objects: a switch for the renderers of a
// piece's decoration, a placer that sets its object onto the ground below a
// reference, a component that adds a renderer switch to another object, and
// a snapshot of a pose taken at start.

#include "scriptapi/GameObject.h"
#include "scriptapi/LayerMask.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"

namespace Game
{
using brisol::Ref;

class TrackPiece;

class RendererToggle : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RendererToggle, OrvexEngine::MonoBehaviour)

public:
    // Finds the piece it decorates on its parent; false without one.
    bool Start();
    void HideAll() { SetRenderersEnabled(false); }
    void ShowAll() { SetRenderersEnabled(true); }

    Ref<TrackPiece> ParentComponent;
    Ref<OrvexEngine::GameObject> Target;

private:
    void SetRenderersEnabled(bool enabled);
};

class GroundSnap : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(GroundSnap, OrvexEngine::MonoBehaviour)

public:
    // Without a reference the whole object goes; otherwise it moves to half
    // a unit above the ground the reference stands over, within 100 units.
    void Start();

    Ref<OrvexEngine::Transform> Reference;
    OrvexEngine::LayerMask GroundMask{};
};

class ComponentAdder : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ComponentAdder, OrvexEngine::MonoBehaviour)

public:
    // Gives the target a renderer switch.
    void Start();

    Ref<OrvexEngine::GameObject> TargetObject;
};

class PoseSnapshot : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PoseSnapshot, OrvexEngine::MonoBehaviour)

public:
    void Start();
    void Apply(int32_t) {}

    OrvexEngine::Vector3 RestPosition{};
    OrvexEngine::Vector3 ReferenceScale{};
    Ref<OrvexEngine::Component> ScaleReference;
    OrvexEngine::Vector3 FixedVector{};
};

// Two values a screen keeps side by side.
class ScreenValuePair : public brisol::Object
{
    BRISOL_CLASS(ScreenValuePair, brisol::Object)

public:
    void ctor();

    float First{};
    float Second{};
    int32_t Count{};
    bool Flag{};
};
} // namespace Game
