#pragma once

#include "Runtime/BaseClasses/PPtr.h"

#include <string>
#include <vector>

class Shader;

// Where a shader being loaded looks for the shaders it names (fallback,
// UsePass, dependencies): a baked shader only among the dependencies it
// recorded when it was baked; any other globally, recording each shader it
// finds as a dependency.
struct ShaderLookup
{
    std::vector<PPtr<Shader>>* dependencies = nullptr;
    bool baked = false;
};

// The shader named `name`, parsed if it needed to be, or null.
Shader* FindShaderByName(const std::string& name, const ShaderLookup& lookup);

// The current name of a renamed built-in shader, or null.
const char* GetCurrentBuiltinShaderName(const char* name);
