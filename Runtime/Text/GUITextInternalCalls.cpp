/*
 * Hands scripts the element's own material instance, so merely reading the property can create an
 * instance and store it on the element.
 */
#include "Runtime/Text/GUITextInternalCalls.h"

#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/GUIText.h"

namespace TextInternalCalls
{
brisol::Object* GUIText_get_material(brisol::Object* self)
{
    Material* instance = ScriptingObjectToNative<GUIText>(self)->GetInstantiatedMaterial();
    return instance != nullptr ? ScriptingWrapperFor(instance).Get() : nullptr;
}
} // namespace TextInternalCalls
