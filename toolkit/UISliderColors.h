#pragma once

// Tints a widget along a ramp of colours by the value of the slider on its
// own object: value 0 shows the first colour, 1 the last, values between
// blend the two neighbouring colours. The widget keeps its own alpha.

#include "platform/brisol/Array.h"
#include "scriptapi/Color.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UISlider.h"
#include "toolkit/UIWidget.h"

namespace Toolkit
{

class UISliderColors : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UISliderColors, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Start();
    void Update();

    // The ramp's colour at `value` (0 to 1 spans the whole ramp).
    OrvexEngine::Color RampColor(float value) const;

    brisol::Ref<UIWidget> sprite;
    brisol::Ref<brisol::ArrayOf<OrvexEngine::Color>> colors;
    brisol::Ref<UISlider> slider;
};

} // namespace Toolkit
