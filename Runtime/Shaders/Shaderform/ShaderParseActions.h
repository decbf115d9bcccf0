#pragma once

#include "Runtime/Shaders/Shaderform/ParserShader.h"
#include "Runtime/Shaders/Shaderform/ShaderGrammarValues.h"

#include <cstdint>

// What the grammar's rules do to the parse context and the result. Every
// function taking a `char*` token string frees it.
namespace Shaderform::ParseActions
{
// Values
ParsedValue Constant(float value);
ParsedValue PropertyValue(char* bracketName);
ParsedColor MakeColor(ParsedValue r, ParsedValue g, ParsedValue b, ParsedValue a);
ParsedColor PropertyColor(char* bracketName);
ValueOrProperty ToValue(ParsedValue value);
ParserColor ToColor(const ParsedColor& color);
// A number of the text as an integer (saturated; the text has no exponent but
// may have any number of digits).
int ToInt(float number);

// The shader
void SetShaderName(char* name);
void SetFallback(char* name);
void SetFallbackOff();
void AddDependency(char* dependencyName, char* shaderName);
void SetCustomEditor(char* name);

// Properties
void BeginProperties();
void EndProperties();
void AddPropertyAttribute(char* attribute);
void SetPendingVector(float x, float y, float z, float w);
void FinishProperty(char* name, char* description, int type);
void FinishNumberProperty(char* name, char* description, float value);
void FinishRangeProperty(char* name, char* description, float minimum, float maximum, float value);
void FinishTextureProperty(char* name, char* description, int dimension, char* defaultTexture);
void WarnTexGen();
void WarnTextureMatrix(char* name);

// Blocks
void PushState();
void PopState();
void BeginSubShader();
void EndSubShader();
void BeginPass();
void EndPass();
void BeginGrabPass();
void SetGrabPassName(char* name);
void SetGrabPassTexture(char* name);
void AddGrabPassTags();
void EndGrabPass();
void AddUsePass(char* reference);
// Material, Fog and Stencil blocks copy only their own fields back.
void EndMaterialBlock();
void EndFogBlock();
void EndStencilBlock();

// Commands
ParserShaderState& State();
void SetName(char* name);
void BeginTags();
void AddTag(char* key, char* value);
void AddTagsToState();
void BeginBindChannels();
void AddBindChannel(char* sourceName, int target);
void EndBindChannels();
void SetAlphaTest(int function, ParsedValue reference);
void SetBlend(ParsedValue src, ParsedValue dst, ParsedValue srcAlpha, ParsedValue dstAlpha);

// Texture stages
void BeginStage(char* textureProperty);
void SetStageConstantColor(const ParsedColor& color);
void SetStageCombiners(uint32_t color, uint32_t alpha);
void SetStageMatrix(char* name);
void EndStage();
uint32_t Combiner(int first, int operation, int second, int scale);
uint32_t AlphaCombiner(uint32_t combiner);
void WarnRemovedCombiner(const char* combiner);

// Programs
void BeginProgram();
void EndProgram(char* type);
void BeginSubProgram(char* platformName);
void EndSubProgram();
void SetSubProgramCode(char* code);
void SetSubProgramBlobIndex(float index);
void AddSubProgramBinding(char* sourceName, int target);
void AddVectorParam(char* name, int baseType, float index, float columns);
void AddMatrixParam(char* name, int baseType, float index, float rows);
void AddTexture(char* name, float textureIndex, float samplerIndex, int dimension);
void AddTextureAtNextIndex(char* name, int dimension);
void AddKeyword(char* name);
void OpenConstantBuffer(char* name, float size);
void AddConstantBufferBinding(char* name, float bindIndex);
void AddBuffer(char* name, float index);
} // namespace Shaderform::ParseActions
