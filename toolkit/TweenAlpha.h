#pragma once

// Tweens the alpha of a panel alpha on its object or, without one, of the
// first widget on or below it. Without either it reads 0 and writes nothing.

#include "toolkit/UIPanelAlpha.h"
#include "toolkit/UITweener.h"
#include "toolkit/UIWidget.h"

namespace Toolkit
{

class TweenAlpha : public UITweener
{
    BRISOL_CLASS(TweenAlpha, UITweener)

public:
    void ctor();
    void Awake();
    float get_alpha();
    void set_alpha(float value);

    // Also for a duration of 0 or less: the alpha is then the target at once.
    static brisol::Ref<TweenAlpha> Begin(brisol::Ref<OrvexEngine::GameObject> gameObject, float duration,
                                         float alpha);

    float from;
    float to;
    brisol::Ref<UIWidget> widget;
    brisol::Ref<UIPanelAlpha> panelAlpha;

protected:
    void ApplyFactor(float value, bool finished) override;
};

} // namespace Toolkit
