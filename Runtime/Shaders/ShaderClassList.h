#pragma once

// The shader library's engine classes (Shader, Material, ScriptMapper), registered
// after the engine's own list and before the manager table is resolved.
#define ORVEX_REGISTERED_SHADER_CLASSES(X) X(Shader) X(Material) X(ScriptMapper)

void RegisterShaderClasses();
