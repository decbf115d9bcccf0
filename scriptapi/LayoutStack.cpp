/*
 * Registers the stack class and binds no members of its own.
 */
#include "scriptapi/LayoutStack.h"

namespace OrvexEngine
{

BRISOL_REGISTER(LayoutStack, "OrvexEngine", "OrvexEngine")
void LayoutStack::Bind(brisol::ClassBuilder<LayoutStack>&) {}

} // namespace OrvexEngine
