#pragma once

// Tweens the colour of every target its object has: the first widget on or
// below it, its renderer's own material and its light (which is switched
// off while the colour is almost black). Without any it reads black.

#include "scriptapi/Color.h"
#include "scriptapi/Light.h"
#include "scriptapi/Material.h"
#include "toolkit/UITweener.h"
#include "toolkit/UIWidget.h"

namespace Toolkit
{

class TweenColor : public UITweener
{
    BRISOL_CLASS(TweenColor, UITweener)

public:
    void ctor();
    void Awake();
    OrvexEngine::Color get_color();
    void set_color(OrvexEngine::Color value);

    static brisol::Ref<TweenColor> Begin(brisol::Ref<OrvexEngine::GameObject> gameObject, float duration,
                                         OrvexEngine::Color color);

    OrvexEngine::Color from;
    OrvexEngine::Color to;
    brisol::Ref<UIWidget> widget;
    brisol::Ref<OrvexEngine::Material> material;
    brisol::Ref<OrvexEngine::Light> light;

protected:
    void ApplyFactor(float value, bool finished) override;
};

} // namespace Toolkit
