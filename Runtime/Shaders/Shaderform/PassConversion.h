#pragma once

#include "Runtime/Shaders/Shaderform/ParserShader.h"
#include "Runtime/Shaders/Shaderform/SubProgramLoading.h"

#include <cstdint>
#include <string>
#include <vector>

class ShaderPropertySheet;

// Turning parsed passes into runtime passes.
namespace Shaderform
{
class Pass;
class PassState;

// What pass conversion needs besides the parse tree: where variants come
// from, and the global property sheet the first state objects are made with.
struct PassConversionContext
{
    SubProgramSource source;
    const ShaderPropertySheet* globalProperties = nullptr;
};

// Copies the render-state values of a parsed state into a pass state, then
// makes its state objects for key 0. Fixed-function values are not carried.
void ConvertParsedState(const ParserShaderState& parsed, PassState& state,
                        std::vector<int32_t>& usedProperties, const ShaderPropertySheet* globalProperties);

// A normal pass with its state and stage programs; null when the device cannot
// use it (a deferred pass without deferred shading). One reference, the caller's.
Pass* ConvertParsedPass(const ParserPass& parsed, const PassConversionContext& context);

// A grab pass, named when the text gave its texture a name.
Pass* ConvertParsedGrabPass(const ParserGrabPass& parsed);

// Splits a UsePass reference "shader/pass" at its last '/'. False, with
// `error` set, when there is no '/', it comes first, or the shader part is 256
// bytes or longer.
bool SplitUsePassReference(const std::string& reference, std::string& shaderName, std::string& passName,
                           std::string& error);
} // namespace Shaderform
