#include "scriptapi/SliderState.h"

namespace OrvexEngine
{

BRISOL_REGISTER(SliderState, "OrvexEngine", "OrvexEngine")
void SliderState::Bind(brisol::ClassBuilder<SliderState>& c)
{
    c.Field("dragStartPos", &SliderState::dragStartPos);
    c.Field("dragStartValue", &SliderState::dragStartValue);
    c.Field("isDragging", &SliderState::isDragging);
}

} // namespace OrvexEngine
