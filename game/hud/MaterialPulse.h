#pragma once

// MaterialPulse: drives a float of its renderer's material from the alpha
// of the colour tween beside it, so a glow shader breathes with the widget
// pulse the meter plays while it is full. Stopped, the float rests at 0.

#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Renderer.h"
#include "toolkit/TweenColor.h"

namespace Game
{
class MaterialPulse : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(MaterialPulse, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Begin();
    void End();
    void Update();

    brisol::Ref<OrvexEngine::Renderer> pulseRenderer;
    brisol::Ref<brisol::String> propertyName;
    float divisor = 2.0f;
    bool running = false;

private:
    void SetProperty(float value);
    // The colour tween under the pulse's parent, looked up once.
    brisol::Ref<Toolkit::TweenColor> source;
};
} // namespace Game
