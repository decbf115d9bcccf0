/*
 * Unwraps script objects and property ids, forwards each call to the native Material and converts
 * the result back for the script side. Most property calls take an id, while texture offset and
 * scale take a name and rewrite half of a shared four-part value. SetPass adds checks of its own:
 * the index range, then an optional callback, and only then is the pass applied and recorded for
 * immediate drawing. The creation calls make a native material first and then bind it to the
 * script object.
 */
#include "Runtime/Shaders/MaterialInternalCalls.h"

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ImmediateModeSetPassRecord.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/FormatString.h"

namespace MaterialInternalCalls
{

namespace
{

// While this is null, SetPass treats every pass in range as allowed.
PassAllowedFunction g_PassAllowed = nullptr;

Material& MaterialOf(brisol::Object* self)
{
    return *ScriptingObjectToNative<Material>(self);
}

// The id becomes the index unchecked and without a name lookup, so it must come from the same
// numbering that FastPropertyName uses.
FastPropertyName PropertyWithID(int32_t nameID)
{
    FastPropertyName name;
    name.index = nameID;
    return name;
}

// The new material of a script object under construction, bound to it.
void BindNewMaterial(brisol::Object* self, Material* material)
{
    BindScriptingWrapper(ScriptingObjectRef(self), material);
}

} // namespace

void SetPassAllowedFunction(PassAllowedFunction allowed)
{
    g_PassAllowed = allowed;
}

ScriptingObjectRef get_shader(brisol::Object* self)
{
    // An unresolved shader reference yields the error shader's wrapper, because GetShader falls
    // back to it.
    return ScriptingWrapperFor(MaterialOf(self).GetShader());
}

void set_shader(brisol::Object* self, brisol::Object* shader)
{
    MaterialOf(self).SetShader(ScriptingObjectToNativeOrNull<Shader>(shader));
}

void INTERNAL_CALL_SetColor(brisol::Object* self, int32_t nameID, const ColorRGBAf* color)
{
    MaterialOf(self).SetColor(PropertyWithID(nameID), *color);
}

void INTERNAL_CALL_GetColor(brisol::Object* self, int32_t nameID, ColorRGBAf* color)
{
    *color = MaterialOf(self).GetColor(PropertyWithID(nameID));
}

void SetTexture(brisol::Object* self, int32_t nameID, brisol::Object* texture)
{
    MaterialOf(self).SetTexture(PropertyWithID(nameID), ScriptingObjectToNativeOrNull<Texture>(texture));
}

ScriptingObjectRef GetTexture(brisol::Object* self, int32_t nameID)
{
    return ScriptingWrapperFor(MaterialOf(self).GetTexture(PropertyWithID(nameID)));
}

void INTERNAL_CALL_SetTextureOffset(brisol::Object* self, brisol::String* nameText, const Vector2f* offset)
{
    const ICallString name(nameText);
    Material& material = MaterialOf(self);
    // A null name is ignored silently, but self has already been resolved above, so a bad material
    // is still noticed first.
    if (name.IsNull())
        return;
    const FastPropertyName property(name.ToUTF8().c_str());
    const Vector4f current = material.GetTextureScaleAndOffset(property);
    // Scale sits in x and y, offset in z and w. With (2, 2, 0, 0) stored, an offset of (0.5, 0)
    // gives (2, 2, 0.5, 0).
    material.SetTextureScaleAndOffset(property, Vector2f(current.x, current.y), *offset);
}

void INTERNAL_CALL_SetTextureScale(brisol::Object* self, brisol::String* nameText, const Vector2f* scale)
{
    const ICallString name(nameText);
    Material& material = MaterialOf(self);
    if (name.IsNull())
        return;
    const FastPropertyName property(name.ToUTF8().c_str());
    const Vector4f current = material.GetTextureScaleAndOffset(property);
    material.SetTextureScaleAndOffset(property, *scale, Vector2f(current.z, current.w));
}

void SetFloat(brisol::Object* self, int32_t nameID, float value)
{
    MaterialOf(self).SetFloat(PropertyWithID(nameID), value);
}

float GetFloat(brisol::Object* self, int32_t nameID)
{
    return MaterialOf(self).GetFloat(PropertyWithID(nameID));
}

int32_t HasProperty(brisol::Object* self, int32_t nameID)
{
    return ScriptingBoolFromNative(MaterialOf(self).HasProperty(PropertyWithID(nameID)));
}

int32_t SetPass(brisol::Object* self, int32_t pass)
{
    Material& material = MaterialOf(self);
    const int passCount = material.GetPassCount();
    // With two passes, 0 and 1 get through, while -1 and 2 are logged against this material and
    // rejected.
    if (pass < 0 || pass >= passCount)
    {
        ReportLogMessage(FormatString("Trying to access pass %d, but material '%s' subshader (0) has only %d "
                                      "valid passes.",
                                      pass, material.GetName(), passCount)
                             .c_str(),
                         0, "", 0, kLogModeError, material.GetInstanceID());
        return 0;
    }
    Shader* shader = material.GetShader();
    // A refused pass returns false without a log message, before any state is applied or recorded.
    if (g_PassAllowed != nullptr && !g_PassAllowed(pass, *shader))
        return 0;
    const BindingSlotSet* channels = material.SetPass(pass, GetGlobalShaderState(), shader->GetActiveSubShaderIndex());
    RecordScriptSetPass(shader, channels);
    // Recording happens even when channels is null. The script sees true only for a non-null
    // result with at least one channel bit set, so an empty mask also reads as false.
    return ScriptingBoolFromNative(channels != nullptr && channels->channelMask != 0);
}

int32_t get_renderQueue(brisol::Object* self)
{
    return MaterialOf(self).GetRenderQueue();
}

void set_renderQueue(brisol::Object* self, int32_t queue)
{
    // Stored without a range check. Assigning a shader afterwards replaces this value, since
    // SetShader takes the shader's queue.
    MaterialOf(self).SetCustomRenderQueue(queue);
}

void Internal_CreateWithString(brisol::Object* self, brisol::String* source)
{
    const ICallString shaderText(source);
    BindNewMaterial(self, Material::CreateWithShaderSource(shaderText.ToUTF8(), 0));
}

void Internal_CreateWithShader(brisol::Object* self, brisol::Object* shader)
{
    // Unlike set_shader, which accepts null, this conversion requires a live shader and runs
    // before any material is created.
    Shader& required = *ScriptingObjectToNative<Shader>(shader);
    BindNewMaterial(self, Material::CreateMaterial(&required, 0));
}

void Internal_CreateWithMaterial(brisol::Object* self, brisol::Object* source)
{
    Material& required = *ScriptingObjectToNative<Material>(source);
    BindNewMaterial(self, Material::CreateCopy(required, 0));
}

} // namespace MaterialInternalCalls
