#include "Runtime/Camera/RenderLoops/CommandBufferDraws.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/ProceduralDraw.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace
{
// Records draw with their matrix as given: no mirroring, so no flipped winding.
constexpr int kCommandTransformType = 1;

// The scratch sheet of one draw record, read from its block (empty without
// one, or when the bytes do not hold a sheet). The block is copied: the sheet
// borrows what it reads, and the stream is not its to keep.
class ScratchProperties
{
public:
    explicit ScratchProperties(CommandPropertyBlock block) : m_Sheet(kMemTempAlloc), m_Bytes(kMemTempAlloc)
    {
        if (block.size == 0)
            return;
        m_Bytes.assign(block.bytes, block.bytes + block.size);
        m_Sheet.ReadFlat(m_Bytes.data(), m_Bytes.size());
    }
    const ShaderPropertySheet& Get() const { return m_Sheet; }

private:
    ShaderPropertySheet m_Sheet;
    dynamic_array<uint8_t> m_Bytes;
};

// Applies each pass the record draws (every pass for -1) and calls draw with
// the channels of those that apply.
template <class Draw>
void ForEachCommandPass(Material& material, int pass, const char* invalidPassMessage,
                        GlobalShaderState& context, Draw draw)
{
    const int passCount = material.GetPassCount();
    if (pass != -1 && (pass < 0 || pass >= passCount))
    {
        ReportLogMessageOnce(FormatString(invalidPassMessage, pass), kLogModeError);
        return;
    }
    const int subShader = material.GetShader()->GetActiveSubShaderIndex();
    const int first = pass == -1 ? 0 : pass;
    const int end = pass == -1 ? passCount : pass + 1;
    for (int index = first; index < end; ++index)
    {
        if (const BindingSlotSet* channels = material.SetPass(index, context, subShader))
            draw(*channels);
    }
}

// The material of a record, when it names one that has a shader to draw with.
Material* FindDrawMaterial(int32_t instanceID)
{
    Material* material = PPtr<Material>(instanceID).Dereference();
    return material != nullptr && material->GetShader() != nullptr ? material : nullptr;
}

} // namespace

void ExecuteDrawRenderer(const DrawRendererRecord& record, GlobalShaderState& context)
{
    Material* material = FindDrawMaterial(record.material);
    Renderer* renderer = PPtr<Renderer>(record.renderer).Dereference();
    if (material == nullptr || renderer == nullptr)
        return;
    GetGfxDevice().SetWorldMatrixAndType(renderer->GetWorldMatrix().GetPtr(), renderer->GetTransformType());
    const int32_t subset = renderer->GetSubsetIndex(record.subMesh);
    ForEachCommandPass(*material, record.pass,
                       "RenderingCommandBuffer: invalid pass index %i in DrawRenderer", context,
                       [&](const BindingSlotSet& channels) { renderer->Render(subset, channels); });
}

namespace
{
// The passes of a draw record with its matrix and its block: the block's
// values reach the device before each draw.
template <class DrawOne>
void DrawRecordPasses(int32_t materialID, const float matrix[16], int pass, const char* invalidPassMessage,
                      CommandPropertyBlock block, GlobalShaderState& context, DrawOne drawOne)
{
    const ScratchProperties properties(block);
    Material* material = FindDrawMaterial(materialID);
    if (material == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    device.SetWorldMatrixAndType(matrix, kCommandTransformType);
    ForEachCommandPass(*material, pass, invalidPassMessage, context,
                       [&](const BindingSlotSet& channels)
                       {
                           device.SetShaderPropertiesCopied(properties.Get());
                           drawOne(channels);
                       });
}
} // namespace

void ExecuteDrawMesh(const DrawMeshRecord& record, CommandPropertyBlock block, GlobalShaderState& context)
{
    Mesh* mesh = PPtr<Mesh>(record.mesh).Dereference();
    if (mesh == nullptr)
        return;
    DrawRecordPasses(record.material, record.matrix, record.pass,
                     "RenderingCommandBuffer: invalid pass index %i in DrawMesh", block, context,
                     [&](const BindingSlotSet& channels)
                     { DrawMeshSubmesh(channels, *mesh, record.subMesh, nullptr); });
}

void ExecuteDrawProcedural(const DrawProceduralRecord& record, CommandPropertyBlock block,
                           GlobalShaderState& context)
{
    DrawRecordPasses(record.material, record.matrix, record.pass,
                     "RenderingCommandBuffer: invalid pass index %i in DrawProcedural", block, context,
                     [&](const BindingSlotSet&)
                     {
                         DrawProcedural(static_cast<GfxPrimitiveType>(record.topology), record.vertexCount,
                                        record.instanceCount);
                     });
}

void ExecuteDrawProceduralIndirect(const DrawProceduralIndirectRecord& record, CommandPropertyBlock block,
                                   GlobalShaderState& context)
{
    DrawRecordPasses(record.material, record.matrix, record.pass,
                     "RenderingCommandBuffer: invalid pass index %i in DrawProceduralIndirect", block,
                     context,
                     [&](const BindingSlotSet&)
                     {
                         DrawProceduralIndirect(static_cast<GfxPrimitiveType>(record.topology),
                                                record.argumentBuffer, record.argumentOffset);
                     });
}
