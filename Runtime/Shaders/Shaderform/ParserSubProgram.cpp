/*
 * Fills in the description of one variant, one call per item; the order of the calls decides which
 * scope a vector or matrix parameter lands in.
 */
#include "Runtime/Shaders/Shaderform/ParserSubProgram.h"

#include <utility>

namespace Shaderform
{
// A parameter `a` added before OpenConstantBuffer("B") goes to the global list, while `b` added
// after it goes to B.
void ParserSubProgram::AddVectorParam(std::string name, int baseType, int index, int columnCount)
{
    auto& target = constantBuffers.empty() ? vectorParams : constantBuffers.back().vectorParams;
    target.push_back({std::move(name), baseType, index, columnCount});
}

void ParserSubProgram::AddMatrixParam(std::string name, int baseType, int index, int rowCount)
{
    auto& target = constantBuffers.empty() ? matrixParams : constantBuffers.back().matrixParams;
    target.push_back({std::move(name), baseType, index, rowCount});
}

// Textures, like buffers and buffer bindings, stay on the sub-program itself even while a constant
// buffer is open.
void ParserSubProgram::AddTexture(std::string name, int textureIndex, int samplerIndex, int dimension)
{
    textures.push_back({std::move(name), textureIndex, samplerIndex, dimension});
}

void ParserSubProgram::AddBuffer(std::string name, int index)
{
    buffers.push_back({std::move(name), index});
}

// Nothing closes a buffer except opening the next, so global parameters must be added before the
// first one.
void ParserSubProgram::OpenConstantBuffer(std::string name, int size)
{
    ConstantBuffer buffer;
    buffer.name = std::move(name);
    buffer.size = size;
    constantBuffers.push_back(std::move(buffer));
}

void ParserSubProgram::AddConstantBufferBinding(std::string name, int bindIndex)
{
    constantBufferBindings.push_back({std::move(name), bindIndex});
}
} // namespace Shaderform
