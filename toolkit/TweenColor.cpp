/*
 * Blends a colour and writes it to a widget, a material and a light, whichever of them are set.
 * Reading differs from writing: get_color asks one target, while set_color updates each one
 * present. Begin takes the colour read this way as the start.
 */
#include "toolkit/TweenColor.h"

#include "scriptapi/Renderer.h"

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Color;

namespace
{

// A light whose colour sums to this or less is switched off.
constexpr float kDarkLightSum = 0.01f;

} // namespace

BRISOL_REGISTER(TweenColor, "Bilm", "")
void TweenColor::Bind(brisol::ClassBuilder<TweenColor>& c)
{
    c.Field("from", &TweenColor::from);
    c.Field("to", &TweenColor::to);
    c.Field("widget", &TweenColor::widget);
    c.Field("material", &TweenColor::material);
    c.Field("light", &TweenColor::light);
    c.Method<&TweenColor::Awake>("Awake");
}

void TweenColor::ctor()
{
    from = Color(1.0f, 1.0f, 1.0f, 1.0f);
    to = Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void TweenColor::Awake()
{
    widget = GetComponentInChildren<UIWidget>();
    if (Ref<OrvexEngine::Renderer> renderer = GetComponent<OrvexEngine::Renderer>())
        material = renderer->get_material();
    light = GetComponent<OrvexEngine::Light>();
}

// The first target present decides, in the order widget, light, material. With a widget and a
// light, the light's own colour is ignored.
Color TweenColor::get_color()
{
    if (widget)
        return widget->get_color();
    if (light)
        return light->get_color();
    if (material)
        return material->get_color();
    return Color(0.0f, 0.0f, 0.0f, 1.0f);
}

void TweenColor::set_color(Color value)
{
    if (widget)
        widget->set_color(value);
    if (material)
        material->set_color(value);
    if (light)
    {
        light->set_color(value);
        // Alpha does not count. The colour (0.002, 0.003, 0.004, 1) sums to 0.009 and switches the
        // light off; (0.01, 0.01, 0, 1) sums to 0.02 and switches it on.
        light->set_enabled(value.r + value.g + value.b > kDarkLightSum);
    }
}

void TweenColor::ApplyFactor(float value, bool)
{
    set_color(Color::Lerp(from, to, value));
}

Ref<TweenColor> TweenColor::Begin(Ref<OrvexEngine::GameObject> gameObject, float duration, Color color)
{
    Ref<TweenColor> tween = UITweener::Begin<TweenColor>(gameObject, duration);
    tween->from = tween->get_color();
    tween->to = color;
    return tween;
}

} // namespace Toolkit
