#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/FastPropertyName.h"

#include <cstdint>
#include <utility>
#include <vector>

// The named values, textures, buffers and constant buffers a GPU program
// reads, with a sorted name lookup built on demand.
class GpuProgramParameters
{
public:
    struct ValueParameter
    {
        FastPropertyName name;
        int32_t index; // the program's location or offset
        int32_t arraySize;
        int32_t baseType; // 0 float, 1 int, 2 bool, 3 half, 4 short
        uint8_t rowCount;
        uint8_t columnCount;
        uint8_t isMatrix;
    };
    struct TextureParameter
    {
        FastPropertyName name;
        int32_t index;
        int32_t samplerUnit;
        int32_t dimension;
    };
    // A shader image the program reads or writes at a fixed image unit.
    struct ImageParameter
    {
        FastPropertyName name;
        int32_t unit;
    };
    struct BufferParameter
    {
        FastPropertyName name;
        int32_t index;
        int32_t value1;
        int32_t value2;
    };
    struct ConstantBuffer
    {
        std::vector<ValueParameter> values;
        FastPropertyName name;
        int32_t size;
        // The binding point the program declares for it, -1 none.
        int32_t bindIndex = -1;
    };
    enum State : int32_t
    {
        kEmpty = 0,
        kChanged = 1,
        kReady = 2,
    };
    // In the lookup: the constant buffer (-1 top level) in the low 16 bits,
    // the parameter index above them.
    using LookupEntry = std::pair<int32_t, int32_t>;

    GpuProgramParameters();

    // Each interns the name, appends the record and marks the lookup stale;
    // an ordinary (untagged) name is added to namesOut when one is given.
    // constantBuffer: an index into the constant buffers, or -1.
    void AddValueParam(int index, int baseType, int columnCount, const char* name, int constantBuffer,
                       std::vector<int32_t>* namesOut);
    // Only the six legacy built-in matrices fill the built-in table; every
    // other name becomes a value parameter.
    void AddMatrixParam(int index, int baseType, const char* name, int rowCount, int columnCount,
                        int constantBuffer, std::vector<int32_t>* namesOut);
    void AddTextureParam(int index, int samplerUnit, const char* name, int dimension,
                         std::vector<int32_t>* namesOut);
    void AddImageParam(int unit, const char* name, std::vector<int32_t>* namesOut);
    // On GL renderers (isGL) the array is indexed by binding point, grown with
    // empty records. False, and nothing added, for a binding point the device
    // does not have (IsBufferBindingSupported).
    bool AddBufferParam(int index, const char* name, std::vector<int32_t>* namesOut, int value1, int value2,
                        bool isGL);
    // Returns the new buffer's index.
    int AddConstantBuffer(const char* name, int size, int bindIndex = -1);
    // Each buffer held here takes the binding and values of the buffer of the
    // same name in `reflected`; the others, and everything else, stay.
    void TakeBufferBindings(const GpuProgramParameters& reflected);

    // Rebuilds the lookup and sorts every value list by name id when stale.
    void MakeReady();
    // The lookup entry of a value parameter's name, or null.
    const LookupEntry* FindValueParam(int32_t nameID);

    const std::vector<ValueParameter>& GetValueParams() const { return m_Values; }
    // The values a pass gathers for the program, in order: its top-level
    // values; a program that keeps every value in constant buffers (a Metal
    // program reads all of them from its first) has that buffer's instead.
    const std::vector<ValueParameter>& GetGatheredValueParams() const
    {
        return m_Values.empty() && !m_ConstantBuffers.empty() ? m_ConstantBuffers.front().values : m_Values;
    }
    const std::vector<TextureParameter>& GetTextureParams() const { return m_Textures; }
    const std::vector<ImageParameter>& GetImageParams() const { return m_Images; }
    const std::vector<BufferParameter>& GetBufferParams() const { return m_Buffers; }
    const std::vector<ConstantBuffer>& GetConstantBuffers() const { return m_ConstantBuffers; }
    const GfxDevice::BuiltinMatrixParam* GetBuiltinMatrixParams() const { return m_BuiltinMatrices; }
    State GetState() const { return m_State; }

private:
    void AppendValue(const char* name, int constantBuffer, std::vector<int32_t>* namesOut, int index,
                     int baseType, int rowCount, int columnCount, bool isMatrix);

    std::vector<ValueParameter> m_Values;
    std::vector<TextureParameter> m_Textures;
    std::vector<ImageParameter> m_Images;
    std::vector<BufferParameter> m_Buffers;
    std::vector<ConstantBuffer> m_ConstantBuffers;
    GfxDevice::BuiltinMatrixParam m_BuiltinMatrices[GfxDevice::kLegacyMatrixCount];
    std::vector<LookupEntry> m_Lookup;
    State m_State = kEmpty;
};

// Whether a buffer parameter may name this binding point on the current
// device. GL renderers index their buffer parameters by binding point, so
// there it must lie below the device's storage-buffer binding count; a
// negative one names no binding point and is kept as a plain entry, as every
// binding is on the other renderers, which hold buffer parameters as a list.
bool IsBufferBindingSupported(int index, bool isGL);

// Whether the current device holds a constant buffer of this many bytes. GL
// renderers keep a zeroed copy and a uniform block of each: at most the
// device's largest uniform block where it reports one, and never more than
// 64 KB: the device's buffer set tells blocks apart by 16 bits of their size.
bool IsConstantBufferSizeSupported(int byteSize, bool isGL);

// The bytes a value parameter takes in a pass's value buffer: 16 floats for a
// matrix, one float for a scalar (and an array's own entry), the column count
// of floats (at most 4) for a vector.
inline size_t GetValueParameterByteSize(const GpuProgramParameters::ValueParameter& parameter)
{
    if (parameter.isMatrix)
        return 16 * sizeof(float);
    if (parameter.columnCount <= 1 && parameter.rowCount <= 1)
        return sizeof(float);
    return (parameter.columnCount < 4 ? parameter.columnCount : 4) * sizeof(float);
}
