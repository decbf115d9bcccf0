/*
 * Blends a slider's value and switches the slider on or off to match. Both accessors call
 * FindSlider first, which keeps the slider it finds and disables the tween when there is none.
 */
#include "toolkit/TweenSlider.h"

#include "scriptapi/Debug.h"
#include "toolkit/ToolkitLiterals.h"

namespace Toolkit
{

using brisol::Ref;

namespace
{

// A slider at this value or below is switched off.
constexpr float kEmptyValue = 0.01f;

} // namespace

BRISOL_REGISTER(TweenSlider, "Bilm", "")
void TweenSlider::Bind(brisol::ClassBuilder<TweenSlider>& c)
{
    c.Field("from", &TweenSlider::from);
    c.Field("to", &TweenSlider::to);
    c.Field("slider", &TweenSlider::slider);
}

void TweenSlider::ctor()
{
    to = 1.0f;
}

// A slider on the object itself wins over one below it. A failed search is not remembered, so each
// further call searches and logs again.
bool TweenSlider::FindSlider()
{
    if (slider)
        return true;
    slider = GetComponent<UISlider>();
    if (!slider)
        slider = GetComponentInChildren<UISlider>();
    if (slider)
        return true;
    OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(Literals::kMissingSliderMessage),
                                 Ref<TweenSlider>(this));
    set_enabled(false);
    return false;
}

float TweenSlider::get_value()
{
    return FindSlider() ? slider->get_sliderValue() : 0.0f;
}

void TweenSlider::set_value(float value)
{
    if (!FindSlider())
        return;
    slider->set_sliderValue(value);
    // The test uses the value the slider reports after the write, not the one passed in. A
    // reported 0.01 switches it off, 0.02 leaves it on.
    slider->set_enabled(slider->get_sliderValue() > kEmptyValue);
}

void TweenSlider::ApplyFactor(float value, bool)
{
    set_value(from * (1.0f - value) + to * value);
}

Ref<TweenSlider> TweenSlider::Begin(Ref<OrvexEngine::GameObject> gameObject, float duration, float value)
{
    Ref<TweenSlider> tween = UITweener::Begin<TweenSlider>(gameObject, duration);
    tween->from = tween->get_value();
    tween->to = value;
    return tween;
}

} // namespace Toolkit
