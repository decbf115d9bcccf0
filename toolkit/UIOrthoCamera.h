#pragma once

// Keeps an orthographic camera's size matched to the screen height, so one
// unit below a scaled object stays one pixel whatever part of the screen the
// camera draws.

#include "scriptapi/Camera.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"

namespace Toolkit
{

class UIOrthoCamera : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIOrthoCamera, OrvexEngine::MonoBehaviour)

public:
    void Start();
    void Update();

    brisol::Ref<OrvexEngine::Camera> orthoCamera;
    brisol::Ref<OrvexEngine::Transform> cameraTransform;
};

} // namespace Toolkit
