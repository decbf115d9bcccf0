#pragma once

#include "Runtime/Shaders/ShaderLookup.h"
#include "Runtime/Shaders/Shaderform/ParserShader.h"
#include "Runtime/Shaders/Shaderform/PassConversion.h"
#include "Runtime/Shaders/Shaderform/ShaderErrorList.h"

#include <cstddef>
#include <memory>

class Shader;

// Turning a shader's parse tree into its runtime form.
namespace Shaderform
{
class RuntimeShader;
class SubShader;

// What a conversion reads besides the parse tree: where other shaders are
// looked up (fallback, UsePass, dependencies), where problems are reported,
// and where the variants' compiled code comes from.
struct ShaderConversionContext
{
    ShaderLookup lookup;
    ShaderErrorList* errors = nullptr;
    // The shader being loaded; null for a conversion without an asset.
    Shader* shader = nullptr;
    PassConversionContext pass;
};

// Parses and converts a shader's text. The parse tree goes to `parseTree`
// (null when the text did not parse); null when the text has errors or
// nothing in it runs on this device (then a warning says so, unless the text
// turned its fallback off).
RuntimeShader* ParseShader(const char* text, size_t length, ShaderLookup lookup,
                           std::unique_ptr<ParserShader>& parseTree, ShaderErrorList& errors, int renderer,
                           Shader* shader);

// Never null; holds only the subshaders that could be built, followed by its
// fallback's.
RuntimeShader* ConvertParsedShader(const ParserShader& parsed, ShaderConversionContext& context);

// Null when a UsePass of the subshader names no usable pass: the subshader
// is dropped whole.
SubShader* ConvertParsedSubShader(const ParserSubShader& parsed, ShaderConversionContext& context);
} // namespace Shaderform
