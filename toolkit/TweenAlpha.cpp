/*
 * Fades a single target between two alpha values. Awake picks the target, get_alpha and set_alpha
 * work on it, and ApplyFactor blends from and to by the factor it is given. Begin sets up a tween
 * that starts at the current alpha.
 */
#include "toolkit/TweenAlpha.h"

#include "scriptapi/Mathf.h"

namespace Toolkit
{

using brisol::Ref;

BRISOL_REGISTER(TweenAlpha, "Bilm", "")
void TweenAlpha::Bind(brisol::ClassBuilder<TweenAlpha>& c)
{
    c.Field("from", &TweenAlpha::from);
    c.Field("to", &TweenAlpha::to);
    c.Field("widget", &TweenAlpha::widget);
    c.Field("panelAlpha", &TweenAlpha::panelAlpha);
    c.Method<&TweenAlpha::Awake>("Awake");
}

void TweenAlpha::ctor()
{
    from = 1.0f;
    to = 1.0f;
}

void TweenAlpha::Awake()
{
    panelAlpha = GetComponent<UIPanelAlpha>();
    // A panel alpha found here stops the search for a widget; the accessors would prefer the
    // widget if both were set.
    if (!panelAlpha)
        widget = GetComponentInChildren<UIWidget>();
}

float TweenAlpha::get_alpha()
{
    if (widget)
        return widget->get_alpha();
    if (panelAlpha)
        return panelAlpha->alpha;
    return 0.0f;
}

void TweenAlpha::set_alpha(float value)
{
    if (widget)
        widget->set_alpha(value);
    else if (panelAlpha)
        panelAlpha->alpha = value;
}

void TweenAlpha::ApplyFactor(float value, bool)
{
    set_alpha(OrvexEngine::Mathf::Lerp(from, to, value));
}

Ref<TweenAlpha> TweenAlpha::Begin(Ref<OrvexEngine::GameObject> gameObject, float duration, float alpha)
{
    Ref<TweenAlpha> tween = UITweener::Begin<TweenAlpha>(gameObject, duration);
    tween->from = tween->get_alpha();
    tween->to = alpha;
    // Both ends must be set before this point, because sampling at factor 1 writes the target
    // alpha, and only then is the tween switched off.
    if (duration <= 0.0f)
    {
        tween->Sample(1.0f, true);
        tween->set_enabled(false);
    }
    return tween;
}

} // namespace Toolkit
