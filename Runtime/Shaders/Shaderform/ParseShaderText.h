#pragma once

#include "Runtime/Shaders/Shaderform/ParserShader.h"
#include "Runtime/Shaders/Shaderform/ShaderErrorList.h"

#include <cstddef>
#include <memory>

namespace Shaderform
{
// Parses a shader's text into its parse tree. Platform is the renderer type,
// which decides which SubProgram blocks are kept. Errors and warnings go to
// `errors` with their line; null when the text does not parse. Main thread
// only: the parser's context is process-wide.
std::unique_ptr<ParserShader> ParseShaderText(const char* text, size_t length, int platform,
                                              ShaderErrorList& errors);
} // namespace Shaderform
