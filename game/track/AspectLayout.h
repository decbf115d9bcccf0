#pragma once

// AspectLayout: scales and places up to three transforms of a piece model
// by the screen's aspect ratio, between a narrow screen (0.5633803, t = 0)
// and a wide one (0.75, t = 1). Only x and y of the settings are used.

#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"

namespace Game
{
using brisol::Ref;

class AspectLayout : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(AspectLayout, OrvexEngine::MonoBehaviour)

public:
    using Vector3 = OrvexEngine::Vector3;

    // t of the aspect width / height, clamped to [0, 1].
    static float Blend(float aspect);

    void Start() { Apply(); }
    void Apply();

    Ref<OrvexEngine::Transform> TransformA;
    Vector3 ScaleA0;
    Vector3 ScaleA1;
    Ref<OrvexEngine::Transform> TransformB;
    Vector3 ScaleB0;
    Vector3 ScaleB1;
    Vector3 PositionB0;
    Vector3 PositionB1;
    Ref<OrvexEngine::Transform> TransformC;
    Vector3 ScaleC0;
    Vector3 ScaleC1;
    Vector3 PositionC0;
    Vector3 PositionC1;
};
} // namespace Game
