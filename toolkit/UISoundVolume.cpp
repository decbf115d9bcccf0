/*
 * Loads the stored volume into the slider, then writes each value the slider reports back to the
 * toolkit.
 */
#include "toolkit/UISoundVolume.h"

#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UITools.h"

namespace Toolkit
{

BRISOL_REGISTER(UISoundVolume, "Bilm", "")
void UISoundVolume::Bind(brisol::ClassBuilder<UISoundVolume>& c)
{
    c.Field("slider", &UISoundVolume::slider);
    c.Method<&UISoundVolume::Start>("Start");
    c.Method<&UISoundVolume::OnSliderChange>(Literals::kOnSliderChange);
}

void UISoundVolume::Start()
{
    slider = GetComponent<UISlider>();
    if (!slider)
        return;
    slider->set_sliderValue(UITools::get_soundVolume());
    // The slider's default function name is the one OnSliderChange is registered under, so naming
    // this object as receiver is enough.
    slider->eventReceiver = get_gameObject();
}

void UISoundVolume::OnSliderChange(float value)
{
    UITools::set_soundVolume(value);
}

} // namespace Toolkit
