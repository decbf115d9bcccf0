/*
 * Hands the hit test to native code and returns its answer as a GUIElement.
 */
#include "scriptapi/GUILayer.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(GUILayer, "OrvexEngine", "OrvexEngine")
void GUILayer::Bind(brisol::ClassBuilder<GUILayer>& c)
{
    c.Method<&GUILayer::HitTest>("HitTest");
}

Ref<GUIElement> GUILayer::HitTest(Vector3 screenPosition)
{
    static InternalCall<ScriptingObjectRef(brisol::Object*, const Vector3*)> icall{
        "OrvexEngine.GUILayer::INTERNAL_CALL_HitTest(OrvexEngine.GUILayer,OrvexEngine.Vector3&)"};
    // The layer itself goes first, as the native function takes its instance as an ordinary
    // argument; the point goes by address.
    return CastTo<GUIElement>(icall(this, &screenPosition));
}

} // namespace OrvexEngine
