#pragma once

#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/Shaders/Shaderform/ParserBindChannels.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Shaderform
{
// One compiled variant of one stage program as the text or a binary record
// describes it, before it becomes a runtime sub-program.
struct ParserSubProgram
{
    struct VectorParam
    {
        std::string name;
        int baseType = 0;
        int index = 0;
        int columnCount = 1;
    };
    struct MatrixParam
    {
        std::string name;
        int baseType = 0;
        int index = 0;
        int rowCount = 4;
    };
    struct Texture
    {
        std::string name;
        int textureIndex = 0;
        int samplerIndex = -1;
        int dimension = 0;
    };
    struct Buffer
    {
        std::string name;
        int index = 0;
    };
    struct ConstantBuffer
    {
        std::string name;
        std::vector<MatrixParam> matrixParams;
        std::vector<VectorParam> vectorParams;
        int size = 0;
    };
    struct ConstantBufferBinding
    {
        std::string name;
        int bindIndex = 0;
    };

    int gpuProgramType = 0;
    std::vector<uint8_t> code;
    // The text line where the code string starts (0 for a binary record), for
    // tools that report on the code.
    int codeLine = 0;
    int blobIndex = -1;
    ParserBindChannels bindings;
    ShaderKeywordSet keywords;
    std::vector<VectorParam> vectorParams;
    std::vector<MatrixParam> matrixParams;
    std::vector<Texture> textures;
    std::vector<Buffer> buffers;
    std::vector<ConstantBuffer> constantBuffers;
    std::vector<ConstantBufferBinding> constantBufferBindings;

    // Parameters go to the last constant buffer opened, else to the global scope.
    void AddVectorParam(std::string name, int baseType, int index, int columnCount);
    void AddMatrixParam(std::string name, int baseType, int index, int rowCount);
    void AddTexture(std::string name, int textureIndex, int samplerIndex, int dimension);
    void AddBuffer(std::string name, int index);
    void OpenConstantBuffer(std::string name, int size);
    void AddConstantBufferBinding(std::string name, int bindIndex);
};
} // namespace Shaderform
