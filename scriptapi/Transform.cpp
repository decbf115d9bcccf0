#include "scriptapi/Transform.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Transform, "OrvexEngine", "OrvexEngine")
void Transform::Bind(brisol::ClassBuilder<Transform>&) {}

} // namespace OrvexEngine
