#pragma once

// Binds the slider on its own object to the toolkit's sound volume: the
// slider starts at the stored volume and every change it reports is stored.

#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UISlider.h"

namespace Toolkit
{

class UISoundVolume : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UISoundVolume, OrvexEngine::MonoBehaviour)

public:
    void Start();
    void OnSliderChange(float value);

    brisol::Ref<UISlider> slider;
};

} // namespace Toolkit
