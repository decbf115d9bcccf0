/*
 * Registers PhysicMaterial as a script class with no bound members.
 */
#include "scriptapi/PhysicMaterial.h"

namespace OrvexEngine
{

BRISOL_REGISTER(PhysicMaterial, "OrvexEngine", "OrvexEngine")
void PhysicMaterial::Bind(brisol::ClassBuilder<PhysicMaterial>&) {}

} // namespace OrvexEngine
