#pragma once

// Tweens the value of the slider on its object (or the first one below it)
// and keeps the slider enabled only while its value is above 0.01. Without
// a slider it logs, disables itself, reads 0 and writes nothing.

#include "toolkit/UISlider.h"
#include "toolkit/UITweener.h"

namespace Toolkit
{

class TweenSlider : public UITweener
{
    BRISOL_CLASS(TweenSlider, UITweener)

public:
    void ctor();
    float get_value();
    void set_value(float value);

    static brisol::Ref<TweenSlider> Begin(brisol::Ref<OrvexEngine::GameObject> gameObject, float duration,
                                          float value);

    float from;
    float to;
    brisol::Ref<UISlider> slider;

protected:
    void ApplyFactor(float value, bool finished) override;

private:
    bool FindSlider();
};

} // namespace Toolkit
