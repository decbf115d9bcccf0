#pragma once

// Gives a camera the part of the screen between two marker objects, as seen
// by another camera, and an orthographic size in proportion to its height.

#include "scriptapi/Camera.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"

namespace Toolkit
{

class UIViewport : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIViewport, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Start();
    void Update();

    // The main camera when not set.
    brisol::Ref<OrvexEngine::Camera> markerCamera;
    brisol::Ref<OrvexEngine::Transform> topLeftMarker;
    brisol::Ref<OrvexEngine::Transform> bottomRightMarker;
    // The orthographic size of the whole screen's height.
    float fullViewSize;
    brisol::Ref<OrvexEngine::Camera> viewportCamera;
};

} // namespace Toolkit
