/*
 * Lets scripts read a projector's material from the engine. Material.h is included here because
 * the header only forward-declares the type.
 */
#include "scriptapi/Projector.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/Material.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Projector, "OrvexEngine", "OrvexEngine")
void Projector::Bind(brisol::ClassBuilder<Projector>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&Projector::get_material>("get_material");
}

Ref<Material> Projector::get_material()
{
    static InternalCall<ScriptingObjectRef(brisol::Object*)> icall{"OrvexEngine.Projector::get_material()"};
    // The engine returns an untyped object reference, which CastTo turns into a Material
    // reference.
    return CastTo<Material>(icall(this));
}

} // namespace OrvexEngine
