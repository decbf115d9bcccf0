#pragma once

// Small geometric and visual helpers of level objects: a quadratic Bezier
// curve with its gizmo, a colour gradient asset, and a component drawing a
// two-point line from its object to a target.

#include "platform/brisol/List.h"
#include "scriptapi/Color.h"
#include "scriptapi/LineRenderer.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ScriptableObject.h"
#include "scriptapi/Vector3.h"

namespace Game
{
using brisol::Ref;

class QuadraticCurve : public brisol::Object
{
    BRISOL_CLASS(QuadraticCurve, brisol::Object)

public:
    using Vector3 = OrvexEngine::Vector3;

    void ctor(float startX, float startY, float startZ, float endX, float endY, float endZ, float controlX,
              float controlY, float controlZ);
    Vector3 Evaluate(float t) const;
    Vector3 Tangent(float t) const;
    void DrawGizmos(float t) const;

    Vector3 Start;
    Vector3 End;
    Vector3 Control;
};

class ColorGradientKey : public brisol::Object
{
    BRISOL_CLASS(ColorGradientKey, brisol::Object)

public:
    OrvexEngine::Color KeyColor;
    float KeyTime = 0.0f;
};

class ColorGradient : public OrvexEngine::ScriptableObject
{
    BRISOL_CLASS(ColorGradient, OrvexEngine::ScriptableObject)

public:
    using KeyList = brisol::List<Ref<ColorGradientKey>>;

    void ctor();
    void EnsureKeys();
    OrvexEngine::Color Evaluate(float t);

    bool Smooth = true;
    Ref<KeyList> Keys;
};

class LineToTarget : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(LineToTarget, OrvexEngine::MonoBehaviour)

public:
    static constexpr const char* kShader = "Bilm/VertexColor";

    void ctor();
    void Start();
    void SetTarget(Ref<OrvexEngine::GameObject> target);

    OrvexEngine::Color LineColor;
    Ref<OrvexEngine::LineRenderer> Line;
};
} // namespace Game
