#pragma once

// VKAAnalyticsLifecycle: placed in a scene, it initialises the publisher
// analytics manager with its key and secret and reports the application's
// start, pause, resume and quit. Without a key or a secret (as shipped) it
// stays idle: the manager would refuse them on every launch.

#include "platform/brisol/String.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
using brisol::Ref;

class VKAAnalyticsLifecycle : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(VKAAnalyticsLifecycle, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Awake();
    void Start();
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    Ref<brisol::String> appKey;
    Ref<brisol::String> appSecret;

private:
    bool HasCredentials();
};
} // namespace Game
