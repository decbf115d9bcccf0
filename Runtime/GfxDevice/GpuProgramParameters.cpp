/*
 * Collects the values, matrices, textures, images and buffers a GPU program reads and finds values
 * by name. Adding a value, texture, image or buffer marks the object as changed; the next
 * FindValueParam then sorts the values and rebuilds one lookup table over the loose values and
 * those in constant buffers. Constant buffers must be added before their contents, because values
 * refer to them by the index AddConstantBuffer returns.
 */
#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <algorithm>

namespace
{
void NoteName(const FastPropertyName& name, std::vector<int32_t>* namesOut)
{
    // Names are added without a check for duplicates, so a name used by two parameters appears
    // twice.
    if (namesOut != nullptr && name.IsValid() && !name.IsBuiltin())
        namesOut->push_back(name.index);
}

bool ByName(const GpuProgramParameters::ValueParameter& a, const GpuProgramParameters::ValueParameter& b)
{
    return a.name.index < b.name.index;
}
} // namespace

GpuProgramParameters::GpuProgramParameters()
{
    // Marks every built-in matrix as not used by the program until AddMatrixParam fills its entry.
    for (GfxDevice::BuiltinMatrixParam& param : m_BuiltinMatrices)
        param = GfxDevice::BuiltinMatrixParam{-1, 0, 0, -1};
}

void GpuProgramParameters::AppendValue(const char* name, int constantBuffer, std::vector<int32_t>* namesOut,
                                       int index, int baseType, int rowCount, int columnCount, bool isMatrix)
{
    // An index that names no constant buffer, such as -1, puts the value among the loose ones
    // instead of failing.
    std::vector<ValueParameter>& values =
        constantBuffer >= 0 && static_cast<size_t>(constantBuffer) < m_ConstantBuffers.size()
            ? m_ConstantBuffers[static_cast<size_t>(constantBuffer)].values
            : m_Values;
    ValueParameter& value = values.emplace_back();
    value.name.Init(name);
    NoteName(value.name, namesOut);
    value.index = index;
    value.arraySize = 1;
    value.baseType = baseType;
    value.rowCount = static_cast<uint8_t>(rowCount);
    value.columnCount = static_cast<uint8_t>(columnCount);
    value.isMatrix = isMatrix ? 1 : 0;
    m_State = kChanged;
}

void GpuProgramParameters::AddValueParam(int index, int baseType, int columnCount, const char* name,
                                         int constantBuffer, std::vector<int32_t>* namesOut)
{
    AppendValue(name, constantBuffer, namesOut, index, baseType, 1, columnCount, false);
}

void GpuProgramParameters::AddMatrixParam(int index, int baseType, const char* name, int rowCount,
                                          int columnCount, int constantBuffer, std::vector<int32_t>* namesOut)
{
    int legacy = 0;
    // A built-in matrix is kept in its own table and returns early: it is neither reported in
    // namesOut nor found by FindValueParam, so the lookup needs no rebuild.
    if (LookupLegacyBuiltinMatrix(name, legacy))
    {
        GfxDevice::BuiltinMatrixParam& param = m_BuiltinMatrices[legacy];
        param.location = index;
        param.rows = static_cast<uint16_t>(rowCount);
        param.columns = static_cast<uint16_t>(columnCount);
        // Packs the buffer's index into the low 16 bits and its size above them: index 2 with size
        // 256 gives 0x01000002. A matrix outside any constant buffer gets -1.
        param.constantBuffer =
            constantBuffer >= 0 && static_cast<size_t>(constantBuffer) < m_ConstantBuffers.size()
                ? constantBuffer | (m_ConstantBuffers[constantBuffer].size << 16)
                : -1;
        return;
    }
    AppendValue(name, constantBuffer, namesOut, index, baseType, rowCount, columnCount, true);
}

void GpuProgramParameters::AddTextureParam(int index, int samplerUnit, const char* name, int dimension,
                                           std::vector<int32_t>* namesOut)
{
    TextureParameter& texture = m_Textures.emplace_back();
    texture.name.Init(name);
    texture.index = index;
    texture.samplerUnit = samplerUnit;
    texture.dimension = dimension;
    NoteName(texture.name, namesOut);
    m_State = kChanged;
}

void GpuProgramParameters::AddImageParam(int unit, const char* name, std::vector<int32_t>* namesOut)
{
    ImageParameter& image = m_Images.emplace_back();
    image.name.Init(name);
    image.unit = unit;
    NoteName(image.name, namesOut);
    m_State = kChanged;
}

bool IsBufferBindingSupported(int index, bool isGL)
{
    return !isGL || index < GetGraphicsCaps().gles.maxStorageBufferBindings;
}

bool IsConstantBufferSizeSupported(int byteSize, bool isGL)
{
    constexpr int kMaxKeyedBlockBytes = 65536;
    const int deviceLimit = GetGraphicsCaps().gles.maxUniformBlockSize;
    // An unreported limit of 0 counts as 65536, and a larger one is cut to that. A limit of 16384
    // therefore refuses a block of 16385 bytes, while other APIs accept any size.
    return !isGL ||
           byteSize <= std::min(deviceLimit > 0 ? deviceLimit : kMaxKeyedBlockBytes, kMaxKeyedBlockBytes);
}

void GpuProgramParameters::TakeBufferBindings(const GpuProgramParameters& reflected)
{
    // Matches by name and takes the first hit; a buffer without a match keeps its old values. Only
    // the fields change, so an entry keeps its place in the array even when its new index differs.
    for (BufferParameter& buffer : m_Buffers)
    {
        if (!buffer.name.IsValid())
            continue;
        for (const BufferParameter& found : reflected.m_Buffers)
        {
            if (found.name.index != buffer.name.index)
                continue;
            buffer.index = found.index;
            buffer.value1 = found.value1;
            buffer.value2 = found.value2;
            break;
        }
    }
}

bool GpuProgramParameters::AddBufferParam(int index, const char* name, std::vector<int32_t>* namesOut,
                                          int value1, int value2, bool isGL)
{
    // The array grows to the binding point: one a record may name freely
    // would size it at will.
    if (!IsBufferBindingSupported(index, isGL))
        return false;
    BufferParameter buffer;
    buffer.name.Init(name);
    buffer.index = index;
    buffer.value1 = value1;
    buffer.value2 = value2;
    NoteName(buffer.name, namesOut);
    m_State = kChanged;
    // A negative binding point cannot index the array.
    if (!isGL || index < 0)
    {
        // Here the array is a plain list in the order of adding, and its positions say nothing
        // about binding points.
        m_Buffers.push_back(buffer);
        return true;
    }
    // On GL the position equals the binding point. Adding binding 3 to an empty array makes four
    // entries, the first three being unnamed fillers. A second buffer at the same binding replaces
    // the first.
    if (m_Buffers.size() <= static_cast<size_t>(index))
        m_Buffers.resize(static_cast<size_t>(index) + 1, BufferParameter{FastPropertyName(), 0, -1, -1});
    m_Buffers[static_cast<size_t>(index)] = buffer;
    return true;
}

int GpuProgramParameters::AddConstantBuffer(const char* name, int size, int bindIndex)
{
    ConstantBuffer& buffer = m_ConstantBuffers.emplace_back();
    buffer.name.Init(name);
    buffer.size = size;
    buffer.bindIndex = bindIndex;
    m_State = kChanged;
    // The index stays valid as more buffers are added, whereas a reference to the element may not.
    return static_cast<int>(m_ConstantBuffers.size() - 1);
}

void GpuProgramParameters::MakeReady()
{
    if (m_State != kChanged)
        return;
    // Sorting must come before the lookup is built, since the entries store positions in the
    // sorted vectors. A stable sort keeps values of equal name in the order they were added.
    std::stable_sort(m_Values.begin(), m_Values.end(), ByName);
    for (ConstantBuffer& buffer : m_ConstantBuffers)
        std::stable_sort(buffer.values.begin(), buffer.values.end(), ByName);
    m_Lookup.clear();
    // The low 16 bits name the constant buffer, with 0xFFFF for none, and the high bits the
    // position: the loose value at 3 becomes 0x0003FFFF, and the one at 3 in buffer 1 becomes
    // 0x00030001.
    for (size_t i = 0; i < m_Values.size(); ++i)
        m_Lookup.emplace_back(m_Values[i].name.index, static_cast<int32_t>(0xFFFF | (i << 16)));
    for (size_t b = 0; b < m_ConstantBuffers.size(); ++b)
    {
        const std::vector<ValueParameter>& values = m_ConstantBuffers[b].values;
        for (size_t i = 0; i < values.size(); ++i)
            m_Lookup.emplace_back(values[i].name.index, static_cast<int32_t>(b | (i << 16)));
    }
    // Loose values were entered first and the sort is stable, so they win over a constant buffer
    // value of the same name in FindValueParam.
    std::stable_sort(m_Lookup.begin(), m_Lookup.end(),
                     [](const LookupEntry& a, const LookupEntry& b) { return a.first < b.first; });
    m_State = kReady;
}

const GpuProgramParameters::LookupEntry* GpuProgramParameters::FindValueParam(int32_t nameID)
{
    // May rebuild the table, so a pointer from an earlier call must not be used once parameters
    // were added and a new search was made.
    MakeReady();
    const auto found =
        std::lower_bound(m_Lookup.begin(), m_Lookup.end(), nameID,
                         [](const LookupEntry& entry, int32_t id) { return entry.first < id; });
    // lower_bound gives the first entry not below the ID, which can belong to another name, hence
    // the equality test.
    return found != m_Lookup.end() && found->first == nameID ? &*found : nullptr;
}
