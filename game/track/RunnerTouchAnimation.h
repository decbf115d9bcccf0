#pragma once

// RunnerTouchAnimation: a prop's clip that plays when the runner touches
// its trigger, at a speed that follows the runner's; until then the prop
// shows the clip's first pose. MessageRelay forwards a trigger message to
// another object (by default the parent).

#include "scriptapi/Animation.h"
#include "scriptapi/Collider.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
using brisol::Ref;

class RunnerTouchAnimation : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RunnerTouchAnimation, OrvexEngine::MonoBehaviour)

public:
    static constexpr const char* kDefaultClip = "touched";

    void ctor();
    void Awake();
    void Start() { ResetPose(); }
    void ResetPose();
    void OnTriggerEnter(Ref<OrvexEngine::Collider> other);
    void Play();

    Ref<OrvexEngine::Animation> PropAnimation;
    Ref<brisol::String> ClipName;
};

class MessageRelay : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(MessageRelay, OrvexEngine::MonoBehaviour)

public:
    static constexpr const char* kMessage = "OnRelayedTrigger";

    void Start();
    void Relay(Ref<brisol::Object> argument);

    Ref<OrvexEngine::GameObject> Target;
};
} // namespace Game
