#pragma once

// A script component that logs every engine message it receives, followed by
// its serialized text, so a run shows what the engine sent and in which order.

#include "platform/brisol/String.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Collision.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
using brisol::Ref;

class MessageLogger : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(MessageLogger, OrvexEngine::MonoBehaviour)

public:
    void Awake();
    void OnEnable();
    void Start();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void OnDisable();
    void OnDestroy();
    void OnLevelWasLoaded(int32_t level);
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focused);
    void OnApplicationQuit();
    void OnTriggerEnter(Ref<OrvexEngine::Collider> other);
    void OnTriggerExit(Ref<OrvexEngine::Collider> other);
    void OnCollisionEnter(Ref<OrvexEngine::Collision> collision);
    // Called by the spinning cube's clip event at the start of every turn.
    void OnSpinTurn(Ref<brisol::String> parameter);

    Ref<brisol::String> text;

private:
    void LogMessage(const char* message);
};

// The demo library's one registration function, called at scripting start-up:
// every demo component.
void RegisterDemoClasses();
} // namespace Game
