/*
 * Registers the class without members of its own; Bind adds nothing.
 */
#include "scriptapi/GUIElement.h"

namespace OrvexEngine
{

BRISOL_REGISTER(GUIElement, "OrvexEngine", "OrvexEngine")
void GUIElement::Bind(brisol::ClassBuilder<GUIElement>&) {}

} // namespace OrvexEngine
