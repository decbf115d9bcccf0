/*
 * Exposes the material of a GUIText to scripts: get_material asks the native side on every call,
 * keeps nothing, and casts the returned object to Material.
 */
#include "scriptapi/GUIText.h"

#include "scriptapi/InternalCall.h"
#include "scriptapi/ScriptCast.h"

namespace OrvexEngine
{

BRISOL_REGISTER(GUIText, "OrvexEngine", "OrvexEngine")
void GUIText::Bind(brisol::ClassBuilder<GUIText>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&GUIText::get_material>("get_material");
}

Ref<Material> GUIText::get_material()
{
    static InternalCall<brisol::Object*(brisol::Object*)> icall{"OrvexEngine.GUIText::get_material()"};
    return CastTo<Material>(Ref<brisol::Object>(icall(this)));
}

} // namespace OrvexEngine
