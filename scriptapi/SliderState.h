#pragma once

// OrvexEngine.SliderState: a slider's drag, kept per control id in the GUI's
// state store from the press that grabs the thumb to the next press.

#include "platform/brisol/Registration.h"

namespace OrvexEngine
{

class SliderState : public brisol::Object
{
    BRISOL_CLASS(SliderState, brisol::Object)

public:
    float dragStartPos = 0.0f;
    float dragStartValue = 0.0f;
    bool isDragging = false;
};

} // namespace OrvexEngine
