#pragma once

#include <cstdint>

class Shader;
struct BindingSlotSet;

// The last pass a script applied through a material: the shader it used and
// the vertex channels that call returned. Immediate-mode drawing begun by a
// script hands those channels to the device. The channels live in the
// shader's runtime form, so a shader forgets them when that form goes away.
// Main thread only.
struct ImmediateModeSetPassRecord
{
    int32_t shaderInstanceID = 0;
    const BindingSlotSet* channels = nullptr;
};

ImmediateModeSetPassRecord& GetImmediateModeSetPassRecord();
// Called by the scripting API after each script-level set-pass.
void RecordScriptSetPass(const Shader* shader, const BindingSlotSet* channels);
// Drops the channels when the record names the shader: the runtime form
// they live in is about to change or go.
void ForgetScriptSetPassChannels(const Shader& shader);
