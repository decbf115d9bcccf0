#pragma once

// The shader library's engine classes (Shader, ScriptMapper), registered
// after the engine's own list and before the manager table is resolved.
#define ORVEX_REGISTERED_SHADER_CLASSES(X) X(Shader) X(ScriptMapper)

void RegisterShaderClasses();
