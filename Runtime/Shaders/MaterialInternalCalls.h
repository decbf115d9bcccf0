#pragma once

// The native side of OrvexEngine.Material's internal calls. `self` must be a
// live material (else NullReferenceException); property ids come from the
// script side except where a call takes the property's name.

#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

class Shader;

namespace MaterialInternalCalls
{

// Whether the current quality level lets a script apply the pass of the
// shader's active sub-shader. The libraries that know the quality level sit
// above this one, so start-up hands the answer in.
using PassAllowedFunction = bool (*)(int passIndex, const Shader& shader);
void SetPassAllowedFunction(PassAllowedFunction allowed);

ScriptingObjectRef get_shader(brisol::Object* self);
void set_shader(brisol::Object* self, brisol::Object* shader);
void INTERNAL_CALL_SetColor(brisol::Object* self, int32_t nameID, const ColorRGBAf* color);
void INTERNAL_CALL_GetColor(brisol::Object* self, int32_t nameID, ColorRGBAf* color);
void SetTexture(brisol::Object* self, int32_t nameID, brisol::Object* texture);
ScriptingObjectRef GetTexture(brisol::Object* self, int32_t nameID);
// Replace one half of the property's (scale, offset) and keep the other.
void INTERNAL_CALL_SetTextureOffset(brisol::Object* self, brisol::String* name, const Vector2f* offset);
void INTERNAL_CALL_SetTextureScale(brisol::Object* self, brisol::String* name, const Vector2f* scale);
void SetFloat(brisol::Object* self, int32_t nameID, float value);
float GetFloat(brisol::Object* self, int32_t nameID);
int32_t HasProperty(brisol::Object* self, int32_t nameID);
// Applies the pass for immediate drawing; false, with an error for an index
// the shader lacks, when nothing was applied.
int32_t SetPass(brisol::Object* self, int32_t pass);
int32_t get_renderQueue(brisol::Object* self);
void set_renderQueue(brisol::Object* self, int32_t queue);
// Make the native material of a script object being constructed.
void Internal_CreateWithString(brisol::Object* self, brisol::String* shaderText);
void Internal_CreateWithShader(brisol::Object* self, brisol::Object* shader);
void Internal_CreateWithMaterial(brisol::Object* self, brisol::Object* source);

} // namespace MaterialInternalCalls
