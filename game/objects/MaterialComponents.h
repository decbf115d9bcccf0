#pragma once

// Components that change how objects are drawn: a material of its own
// while the runner's camera renders the object (CameraMaterialSwap), render
// queues of everything below an object raised by an offset
// (RenderQueueOffset), a widget's material swapped while its texture is kept
// (WidgetMaterialSwap), and a shader value following a sibling colour tween
// (ShaderAlphaLink).

#include "scriptapi/Camera.h"
#include "scriptapi/Material.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "toolkit/TweenColor.h"

namespace Game
{
using brisol::Ref;

class CameraMaterialSwap : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(CameraMaterialSwap, OrvexEngine::MonoBehaviour)

public:
    void Awake();
    void Start();
    void OnWillRenderObject();
    void OnRenderObject();

    Ref<OrvexEngine::Camera> RunnerCamera;
    Ref<OrvexEngine::Material> SwapMaterial;
    Ref<OrvexEngine::Material> OwnMaterial;
};

class RenderQueueOffset : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RenderQueueOffset, OrvexEngine::MonoBehaviour)

public:
    void Start();

    int32_t Offset = 0;

private:
    void Raise(const Ref<OrvexEngine::Material>& material, const Ref<OrvexEngine::Transform>& holder);
};

class WidgetMaterialSwap : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(WidgetMaterialSwap, OrvexEngine::MonoBehaviour)

public:
    void Start();

    Ref<OrvexEngine::Material> Replacement;
};

class ShaderAlphaLink : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ShaderAlphaLink, OrvexEngine::MonoBehaviour)

public:
    static constexpr const char* kProperty = "_Fade";

    void ctor();
    void Awake();
    void Update();
    void Activate();
    void Deactivate();

    float Divisor = 2.0f;
    bool Active = false;
    Ref<Toolkit::TweenColor> ColorTween;

private:
    void Write(float value);
};
} // namespace Game
