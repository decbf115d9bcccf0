/*
 * Expands the shader class list into one RegisterEngineClassOf call per class, in list order:
 * Shader, Material, then ScriptMapper.
 */
#include "Runtime/Shaders/ShaderClassList.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

void RegisterShaderClasses()
{
#define ORVEX_REGISTER_SHADER_CLASS(name) RegisterEngineClassOf<name>();
    ORVEX_REGISTERED_SHADER_CLASSES(ORVEX_REGISTER_SHADER_CLASS)
#undef ORVEX_REGISTER_SHADER_CLASS
}
