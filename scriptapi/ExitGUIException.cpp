#include "scriptapi/ExitGUIException.h"

namespace OrvexEngine
{

BRISOL_REGISTER(ExitGUIException, "OrvexEngine", "OrvexEngine")
void ExitGUIException::Bind(brisol::ClassBuilder<ExitGUIException>&) {}

} // namespace OrvexEngine
