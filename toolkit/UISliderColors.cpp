/*
 * Recolours a widget every frame from the slider on the same object. Start finds the slider and
 * calls Update at once, so the tint is there before the first regular update; RampColor turns the
 * value into a blend of two neighbouring colours.
 */
#include "toolkit/UISliderColors.h"

#include "platform/brisol/New.h"

#include <cmath>

namespace Toolkit
{

using OrvexEngine::Color;

BRISOL_REGISTER(UISliderColors, "Bilm", "")
void UISliderColors::Bind(brisol::ClassBuilder<UISliderColors>& c)
{
    c.Field("sprite", &UISliderColors::sprite);
    c.Field("colors", &UISliderColors::colors);
    c.Field("slider", &UISliderColors::slider);
    c.Method<&UISliderColors::Start>("Start");
    c.Method<&UISliderColors::Update>("Update");
}

void UISliderColors::ctor()
{
    colors = brisol::NewArray(brisol::ClassOf<Color>(), 3);
    colors->At<Color>(0) = Color::get_red();
    colors->At<Color>(1) = Color::get_yellow();
    colors->At<Color>(2) = Color::get_green();
}

void UISliderColors::Start()
{
    slider = GetComponent<UISlider>();
    Update();
}

// With three colours a value of 0.25 lies at position 0.5, halfway between the first and the
// second.
Color UISliderColors::RampColor(float value) const
{
    const size_t count = colors->GetLength();
    const float position = value * static_cast<float>(count - 1);
    const float index = std::floor(position);
    // Below the ramp (or no number at all): its first colour.
    if (!(index >= 0.0f))
        return colors->At<Color>(0);
    const size_t below = static_cast<size_t>(index);
    // At value 1 there is no colour above to blend with, and the last one is returned as it is.
    // Values beyond 1 end there too.
    if (below + 1 < count)
        return Color::Lerp(colors->At<Color>(below), colors->At<Color>(below + 1), position - index);
    return colors->At<Color>(count - 1);
}

void UISliderColors::Update()
{
    // Without a slider there is no value to show: the widget keeps its colour.
    if (!sprite || colors.IsNull() || colors->GetLength() == 0 || !slider)
        return;
    Color next = RampColor(slider->get_sliderValue());
    next.a = sprite->get_color().a;
    sprite->set_color(next);
}

} // namespace Toolkit
