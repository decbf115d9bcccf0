#pragma once

// CameraFovByScreen: widens its camera's field of view on the 1136-pixel-high
// screens, whose taller picture would otherwise crop the track's sides.

#include "scriptapi/Camera.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class CameraFovByScreen : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(CameraFovByScreen, OrvexEngine::MonoBehaviour)

public:
    static constexpr int32_t kTallScreenHeight = 1136;

    void ctor();
    void Awake();
    void Update();

    float normalFov{};
    float tallScreenFov{};
    // Cleared, the camera keeps whatever field of view it has.
    bool apply{};
    brisol::Ref<OrvexEngine::Camera> camera;
};
} // namespace Game
