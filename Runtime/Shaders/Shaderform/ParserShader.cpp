/*
 * Builds starting values for the parse tree: constant colours, and the default state that
 * ParseShaderText puts at the bottom of its state stack.
 */
#include "Runtime/Shaders/Shaderform/ParserShader.h"

#include "Runtime/Serialize/FastPropertyName.h"

namespace Shaderform
{
ParserColor ParserColor::Constant(float r, float g, float b, float a)
{
    ParserColor color;
    color.channels[0] = ConstantValue(r);
    color.channels[1] = ConstantValue(g);
    color.channels[2] = ConstantValue(b);
    color.channels[3] = ConstantValue(a);
    return color;
}

ParserShaderState ParserShaderState::MakeDefault()
{
    ParserShaderState state;
    state.fogStart = PropertyValueOf(FastPropertyName("orvex_FogStart").index);
    state.fogEnd = PropertyValueOf(FastPropertyName("orvex_FogEnd").index);
    state.fogDensity = PropertyValueOf(FastPropertyName("orvex_FogDensity").index);
    // Only the property is set; the channels keep the constant zeros of the member's initialiser.
    state.fogColor.property = FastPropertyName("orvex_FogColor").index;
    return state;
}
} // namespace Shaderform
