/*
 * Keeps the shader library's script bindings in one X-macro, so that the pairing of a script-side
 * name with its native function is written once and the code that expands the list decides what to
 * do with each pair. RegisterShaderInternalCalls takes the material pass test and enters the pairs
 * in the internal-call table. The headers included here declare the native functions, so a file
 * that expands the list needs no further include for them.
 */
#pragma once

// The internal calls of the shader library (shaders, materials, gradients),
// which the scripting bridge below it cannot name: X(name, native function),
// as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Shaders/GradientInternalCalls.h"
#include "Runtime/Shaders/MaterialInternalCalls.h"
#include "Runtime/Shaders/ShaderInternalCalls.h"

// Entries follow each other without separators, so X must bring its own semicolon or comma. The
// function is a real C++ name and a wrong one fails to build, but the string is only a key: a
// misspelt one still compiles. Every line except the last must end in its backslash, and a line
// comment between entries would swallow all that follow it. With the X used for registration, the
// first entry becomes RegisterInternalCall("OrvexEngine.Shader::Find", ShaderInternalCalls::Find);
#define ORVEX_SHADER_INTERNAL_CALLS(X)                                                                       \
    X("OrvexEngine.Shader::Find", ShaderInternalCalls::Find)                                                 \
    X("OrvexEngine.Shader::SetGlobalFloat", ShaderInternalCalls::SetGlobalFloat)                             \
    X("OrvexEngine.Shader::PropertyToID", ShaderInternalCalls::PropertyToID)                                 \
    X("OrvexEngine.Shader::WarmupAllShaders", ShaderInternalCalls::WarmupAllShaders)                         \
    X("OrvexEngine.Material::get_shader", MaterialInternalCalls::get_shader)                                 \
    X("OrvexEngine.Material::set_shader", MaterialInternalCalls::set_shader)                                 \
    X("OrvexEngine.Material::INTERNAL_CALL_SetColor", MaterialInternalCalls::INTERNAL_CALL_SetColor)         \
    X("OrvexEngine.Material::INTERNAL_CALL_GetColor", MaterialInternalCalls::INTERNAL_CALL_GetColor)         \
    X("OrvexEngine.Material::SetTexture", MaterialInternalCalls::SetTexture)                                 \
    X("OrvexEngine.Material::GetTexture", MaterialInternalCalls::GetTexture)                                 \
    X("OrvexEngine.Material::INTERNAL_CALL_SetTextureOffset",                                                \
      MaterialInternalCalls::INTERNAL_CALL_SetTextureOffset)                                                 \
    X("OrvexEngine.Material::INTERNAL_CALL_SetTextureScale", MaterialInternalCalls::INTERNAL_CALL_SetTextureScale) \
    X("OrvexEngine.Material::SetFloat", MaterialInternalCalls::SetFloat)                                     \
    X("OrvexEngine.Material::GetFloat", MaterialInternalCalls::GetFloat)                                     \
    X("OrvexEngine.Material::HasProperty", MaterialInternalCalls::HasProperty)                               \
    X("OrvexEngine.Material::SetPass", MaterialInternalCalls::SetPass)                                       \
    X("OrvexEngine.Material::get_renderQueue", MaterialInternalCalls::get_renderQueue)                       \
    X("OrvexEngine.Material::set_renderQueue", MaterialInternalCalls::set_renderQueue)                       \
    X("OrvexEngine.Material::Internal_CreateWithString", MaterialInternalCalls::Internal_CreateWithString)   \
    X("OrvexEngine.Material::Internal_CreateWithShader", MaterialInternalCalls::Internal_CreateWithShader)   \
    X("OrvexEngine.Material::Internal_CreateWithMaterial", MaterialInternalCalls::Internal_CreateWithMaterial) \
    X("OrvexEngine.Gradient::Init", GradientInternalCalls::Init)                                             \
    X("OrvexEngine.Gradient::Cleanup", GradientInternalCalls::Cleanup)

// Adds them to the internal-call table; start-up calls it with the player's,
// handing in the quality level's test of a pass a script applies.
void RegisterShaderInternalCalls(MaterialInternalCalls::PassAllowedFunction passAllowed);
