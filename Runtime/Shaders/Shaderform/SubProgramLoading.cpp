/*
 * Builds the runtime programs of a shader stage from parsed variants, whose data is either inline
 * or a record in the shader's blob. CreateStageProgram walks the variants and LoadSubProgram makes
 * each one, checking its program type and buffers against the device before anything is allocated.
 * Variants the device cannot take are left out, and the stage program is returned even if none
 * remains. The properties used are gathered in one list passed through all the steps.
 */
#include "Runtime/Shaders/Shaderform/SubProgramLoading.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/Shaderform/Program.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "Runtime/Shaders/Shaderform/SubProgramRecord.h"
#include "Runtime/Utilities/FormatString.h"

#include <cstring>
#include <memory>

namespace Shaderform
{
namespace
{
// Renderer of the capture device, which records programs without parameters.
constexpr int kNullRenderer = 15;
// Keyword index of "SHADOWS_NATIVE".
constexpr int kShadowsNativeKeyword = 11;

std::string ShaderNameOf(const SubProgramSource& source)
{
    return source.shaderName.empty() ? "<unknown shader>" : source.shaderName;
}

// The format must contain "%s", since replace throws when find gives npos. The name is inserted as
// plain text, so percent signs in it do no harm.
void ReportLoadProblem(const char* format, const SubProgramSource& source)
{
    std::string message(format);
    message.replace(message.find("%s"), 2, ShaderNameOf(source));
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeWarning, source.instanceID);
}

void CopyChannels(const ParserBindChannels& bindings, BindingSlotSet& channels)
{
    // Channels that are already bound are kept.
    if (channels.slotMask != 0)
        return;
    // Just the low byte is kept, so 0xFF becomes -1 in the signed slot entry.
    for (int target = 0; target < BindingSlotSet::kSlotCount; ++target)
        channels.channelOfSlot[target] = static_cast<int8_t>(bindings.sourceForTarget[target] & 0xFF);
    channels.slotMask = bindings.targetMask;
    channels.channelMask = bindings.sourceMask;
    // Without any declared bindings, channel and slot 0 are still bound, so the set does not stay
    // empty.
    if (channels.slotMask == 0)
        channels.Bind(0, 0);
}

// Serves both loose values, with a constantBuffer of -1, and the members of a constant buffer,
// with the index AddConstantBuffer gave. Matrices are passed with their own row count and a fixed
// 4 columns.
void AddValues(GpuProgramParameters& parameters, const std::vector<ParserSubProgram::VectorParam>& vectors,
               const std::vector<ParserSubProgram::MatrixParam>& matrices, int constantBuffer,
               std::vector<int32_t>* usedProperties)
{
    for (const auto& vector : vectors)
        parameters.AddValueParam(vector.index, vector.baseType, vector.columnCount, vector.name.c_str(),
                                 constantBuffer, usedProperties);
    for (const auto& matrix : matrices)
        parameters.AddMatrixParam(matrix.index, matrix.baseType, matrix.name.c_str(), matrix.rowCount, 4,
                                  constantBuffer, usedProperties);
}

// If a name is bound more than once the last binding counts; -1 means that there is none.
int BindIndexOf(const ParserSubProgram& parsed, const std::string& bufferName)
{
    int bindIndex = -1;
    for (const auto& binding : parsed.constantBufferBindings)
    {
        if (binding.name == bufferName)
            bindIndex = binding.bindIndex;
    }
    return bindIndex;
}

// Sizes are rounded up to whole 16-byte registers; a size no int holds stays
// the largest such multiple.
int RoundedBufferSize(int size)
{
    // Adding in 64 bits keeps sizes near the int limit from overflowing: 20 becomes 35 and then
    // 32, while 2147483647 becomes 2147483648 and is cut to 0x7FFFFFF0.
    int64_t rounded = (static_cast<int64_t>(size) + 15) & ~static_cast<int64_t>(15);
    return rounded > 0x7FFFFFF0 ? 0x7FFFFFF0 : static_cast<int>(rounded);
}

// What the variant asks of its buffers that this device cannot give, or the
// empty text when it can give it all.
std::string BufferProblem(const ParserSubProgram& parsed)
{
    const bool isGL = IsGLRenderer(GetGfxDevice().GetRenderer());
    for (const auto& buffer : parsed.buffers)
    {
        if (!IsBufferBindingSupported(buffer.index, isGL))
            return FormatString("Buffer '%s' names binding point %d, which this device does not have",
                                buffer.name.c_str(), buffer.index);
    }
    for (const auto& buffer : parsed.constantBuffers)
    {
        // The rounded size is what FillParameters registers, so that is the size to test.
        const int size = RoundedBufferSize(buffer.size);
        if (!IsConstantBufferSizeSupported(size, isGL))
            return FormatString("Constant buffer '%s' takes %d bytes, more than this device holds in one",
                                buffer.name.c_str(), size);
    }
    return std::string();
}

// Expects a variant that BufferProblem has passed, as it does not check binding points or sizes
// again.
void FillParameters(const ParserSubProgram& parsed, SubProgram& subProgram,
                    std::vector<int32_t>* usedProperties)
{
    GpuProgramParameters& parameters = subProgram.parameters;
    AddValues(parameters, parsed.vectorParams, parsed.matrixParams, -1, usedProperties);
    for (const auto& buffer : parsed.constantBuffers)
    {
        const int size = RoundedBufferSize(buffer.size);
        // The buffer has to be added before its members, because they refer to it by the returned
        // index.
        const int index =
            parameters.AddConstantBuffer(buffer.name.c_str(), size, BindIndexOf(parsed, buffer.name));
        // The device is told of the buffer by name index, with the same rounded size as the
        // parameters.
        GetGfxDevice().RegisterConstantBuffer(FastPropertyName(buffer.name.c_str()).index, size);
        AddValues(parameters, buffer.vectorParams, buffer.matrixParams, index, usedProperties);
    }
    parameters.MakeReady();
    for (const auto& texture : parsed.textures)
        parameters.AddTextureParam(texture.textureIndex, texture.samplerIndex, texture.name.c_str(),
                                   texture.dimension, usedProperties);
    const bool isGL = IsGLRenderer(GetGfxDevice().GetRenderer());
    for (const auto& buffer : parsed.buffers)
        parameters.AddBufferParam(buffer.index, buffer.name.c_str(), usedProperties, -1, -1, isGL);
}
} // namespace

bool CheckSubProgramType(int programType)
{
    return !IsGpuProgramTypeUnsupported(programType);
}

// Returns null when the variant is left out, otherwise a new object that the caller takes over. An
// unsupported program type is dropped silently; data or buffer trouble is logged as a warning.
SubProgram* LoadSubProgram(const ParserSubProgram& parsed, std::vector<int32_t>* usedProperties,
                           const SubProgramSource& source)
{
    // A blobIndex of -1 means that the data is inline in the parsed variant.
    if (parsed.blobIndex != -1)
    {
        std::optional<std::span<const uint8_t>> record =
            GetSubProgramData(source.blob, static_cast<uint32_t>(parsed.blobIndex));
        // A missing record is not final: after the warning, the inline fields of the parsed
        // variant are tried below.
        if (!record)
            ReportLoadProblem("Failed to find expected binary shader data in '%s'.", source);
        else
        {
            // Looking at the type first spares decoding a record that this device cannot use. A
            // type of 0 does not settle it, so decoding goes ahead.
            const int type = PeekSubProgramType(*record);
            if (type != 0 && !CheckSubProgramType(type))
                return nullptr;
            std::unique_ptr<ParserSubProgram> decoded = DecodeSubProgramRecord(*record);
            // The decoded record goes through this function again as a parsed variant, and so
            // passes the same type and buffer checks.
            if (decoded && BufferProblem(*decoded).empty())
                return LoadSubProgram(*decoded, usedProperties, source);
            // Covers both a record that does not decode and one whose buffers do not fit. The
            // inline data gets its turn here as well.
            ReportLoadProblem("Failed to load GpuProgram from binary shader data in '%s'.", source);
        }
    }
    if (!CheckSubProgramType(parsed.gpuProgramType))
        return nullptr;
    // Checked before the object is made, so there is nothing to free on this way out.
    if (const std::string problem = BufferProblem(parsed); !problem.empty())
    {
        const std::string message =
            FormatString("%s; a variant of '%s' is left out.", problem.c_str(), ShaderNameOf(source).c_str());
        ReportLogMessage(message.c_str(), 0, "", 0, kLogModeWarning, source.instanceID);
        return nullptr;
    }
    SubProgram* subProgram = NewShaderObject<SubProgram>(parsed.gpuProgramType, parsed.code.data(),
                                                         parsed.code.size(), usedProperties);
    subProgram->keywords = parsed.keywords;
    // The null renderer's variants keep their code and keywords but get no channels or parameters.
    if (GetGfxDevice().GetRenderer() == kNullRenderer)
        return subProgram;
    CopyChannels(parsed.bindings, subProgram->channels);
    FillParameters(parsed, *subProgram, usedProperties);
    return subProgram;
}

Program* CreateStageProgram(const ParserProgram& parsed, int stageSlot, int gpuProgramId,
                            std::vector<int32_t>* usedProperties, const SubProgramSource& source)
{
    auto* program = NewShaderObject<Program>(static_cast<int>(parsed.size()), stageSlot);
    program->gpuProgramId = gpuProgramId;
    // While no renderer is selected the capabilities are not consulted, and native shadow variants
    // are kept.
    const bool nativeShadows =
        GetGfxDevice().GetRenderer() == kGfxRendererNoneSelected || GetGraphicsCaps().hasNativeShadowMap;
    for (size_t i = 0; i < parsed.size(); ++i)
    {
        const ParserSubProgram& variant = *parsed[i];
        // Skipped before loading, so such a variant adds nothing to the used properties.
        if (variant.keywords.IsEnabled(kShadowsNativeKeyword) && !nativeShadows)
            continue;
        SubProgram* subProgram = LoadSubProgram(variant, usedProperties, source);
        // The variant is simply missing from the program; the others still load.
        if (subProgram == nullptr)
            continue;
        // The first listed variant gets its GPU program right away, the rest later on demand. The
        // test is on the list position, so if variant 0 was skipped, none is made here.
        if (i == 0)
            subProgram->CreateGpuProgram();
        program->AddSubProgram(subProgram);
    }
    return program;
}
} // namespace Shaderform
