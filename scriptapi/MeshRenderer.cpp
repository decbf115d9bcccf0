/*
 * Registers MeshRenderer as a sealed script class without members of its own.
 */
#include "scriptapi/MeshRenderer.h"

namespace OrvexEngine
{

BRISOL_REGISTER(MeshRenderer, "OrvexEngine", "OrvexEngine")
void MeshRenderer::Bind(brisol::ClassBuilder<MeshRenderer>& c)
{
    c.Flags(brisol::kClassSealed);
}

} // namespace OrvexEngine
