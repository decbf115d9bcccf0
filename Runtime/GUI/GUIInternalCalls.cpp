/*
 * Each call resolves the script object to its native component and then reads or changes that
 * component; colours and positions cross by pointer.
 */
#include "Runtime/GUI/GUIInternalCalls.h"

#include "Runtime/GUI/GUIElement.h"
#include "Runtime/GUI/GUILayer.h"
#include "Runtime/GUI/GUITexture.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Textures/Texture.h"

namespace GUIInternalCalls
{
void GUITexture_INTERNAL_get_color(brisol::Object* self, ColorRGBAf* value)
{
    *value = ScriptingObjectToNative<GUITexture>(self)->GetColor();
}

void GUITexture_INTERNAL_set_color(brisol::Object* self, const ColorRGBAf* value)
{
    ScriptingObjectToNative<GUITexture>(self)->SetColor(*value);
}

void GUITexture_set_texture(brisol::Object* self, brisol::Object* texture)
{
    GUITexture& element = *ScriptingObjectToNative<GUITexture>(self);
    // The cast gives null for a native object of another type, and null is what clears the
    // element's texture.
    element.SetTexture(dynamic_cast<Texture*>(ScriptingObjectGetNativePtr(texture)));
}

ScriptingObjectRef GUILayer_INTERNAL_CALL_HitTest(brisol::Object* self, const Vector3f* screenPosition)
{
    GUILayer& layer = *ScriptingObjectToNative<GUILayer>(self);
    // Only x and y take part; the z of the script's position is dropped.
    return ScriptingWrapperFor(layer.HitTest(Vector2f(screenPosition->x, screenPosition->y)));
}
} // namespace GUIInternalCalls
