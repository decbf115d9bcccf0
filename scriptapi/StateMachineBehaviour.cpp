#include "scriptapi/StateMachineBehaviour.h"

namespace OrvexEngine
{

BRISOL_REGISTER(StateMachineBehaviour, "OrvexEngine", "OrvexEngine")
void StateMachineBehaviour::Bind(brisol::ClassBuilder<StateMachineBehaviour>&) {}

} // namespace OrvexEngine
