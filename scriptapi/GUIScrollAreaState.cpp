/*
 * Registers the record that GUI::BeginScrollArea and GUI::EndScrollArea share with the script
 * runtime, giving scripts its fields under the same names as in C++.
 */
#include "scriptapi/GUIScrollAreaState.h"

namespace OrvexEngine
{

BRISOL_REGISTER(GUIScrollAreaState, "OrvexEngine", "OrvexEngine")
void GUIScrollAreaState::Bind(brisol::ClassBuilder<GUIScrollAreaState>& c)
{
    c.Field("position", &GUIScrollAreaState::position);
    c.Field("visibleRect", &GUIScrollAreaState::visibleRect);
    c.Field("viewRect", &GUIScrollAreaState::viewRect);
    c.Field("scrollPosition", &GUIScrollAreaState::scrollPosition);
    c.Field("apply", &GUIScrollAreaState::apply);
}

} // namespace OrvexEngine
