#include "scriptapi/AnimatorControllerPlayable.h"

namespace OrvexEngine::Experimental::Director
{

BRISOL_REGISTER(AnimatorControllerPlayable, "OrvexEngine", "OrvexEngine.Experimental.Director")
void AnimatorControllerPlayable::Bind(brisol::ClassBuilder<AnimatorControllerPlayable>& c)
{
    c.Flags(brisol::kClassSealed);
}

} // namespace OrvexEngine::Experimental::Director
