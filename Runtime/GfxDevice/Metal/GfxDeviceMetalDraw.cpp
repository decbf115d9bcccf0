// Draws: the pass they go into, the pipeline for the bound programs, the
// draw's geometry, and the textures the stages sample.

#include "Runtime/GfxDevice/Metal/BufferMetal.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalPipelineKey.h"
#include "platform/metal/RenderCommandEncoder.h"

#include <algorithm>

namespace
{
constexpr int kVertexStage = 1;
constexpr int kFragmentStage = 2;

// A program that did not compile has no function: its pass draws nothing.
const MetalProgramFunction* PipelineFunction(const GpuProgramMetal* program)
{
    // Null covers both an empty stage and a program without a function, so DrawBuffers has a
    // single case to test.
    return program != nullptr && program->Function() ? &program->PipelineFunction() : nullptr;
}

// Hands out the address of the buffer's own shared pointer, without taking a reference. It must
// not be kept after the buffer is deleted.
const std::shared_ptr<metalkit::Buffer>* StorageOf(GfxBuffer* buffer)
{
    return buffer != nullptr ? &static_cast<BufferMetal*>(buffer)->Storage() : nullptr;
}

const std::shared_ptr<metalkit::RenderPipelineState> kNoPipeline;
} // namespace

MetalTextureBinder GfxDeviceMetal::TextureBinder(metalkit::RenderCommandEncoder* encoder)
{
    return MetalTextureBinder{encoder, m_Textures, m_Samplers, m_MetalDevice};
}

// A pass count other than the last one seen means a new encoder, which knows nothing of the state
// set on the old one. The bindings are therefore forgotten, and textures, raster and depth-stencil
// state are marked to be sent again. A second call within the same pass finds equal counts and
// leaves all this alone.
metalkit::RenderCommandEncoder* GfxDeviceMetal::DrawEncoder()
{
    m_Passes.EnsurePass();
    if (m_Passes.PassCount() != m_EncoderPass)
    {
        m_EncoderPass = m_Passes.PassCount();
        m_EncoderBindings.Forget();
        m_RebindTextures = true;
        m_RasterDirty = true;
        m_DepthStencilDirty = true;
    }
    metalkit::RenderCommandEncoder* encoder = m_Passes.Encoder();
    // With a null encoder the flag stays set, so the first call that does get an encoder binds the
    // textures.
    if (encoder != nullptr && m_RebindTextures)
    {
        m_BoundTextures.Rebind(TextureBinder(encoder));
        m_RebindTextures = false;
    }
    return encoder;
}

void GfxDeviceMetal::SetTextures(int shaderStage, int count, const TextureBinding* textures)
{
    if (textures == nullptr || count <= 0)
        return;
    // Until a draw has taken the open encoder only the table changes: that
    // draw binds it whole.
    const bool encoderTaken = m_Passes.PassState() == MetalRenderPasses::State::Open &&
                              m_Passes.PassCount() == m_EncoderPass && !m_RebindTextures;
    // Say the last draw used pass 4 and pass 5 has opened since: the counts differ, the binder
    // gets a null encoder, and DrawEncoder later binds the table through Rebind.
    m_BoundTextures.Set(TextureBinder(encoderTaken ? m_Passes.Encoder() : nullptr), shaderStage, count,
                        textures);
}

void GfxDeviceMetal::DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                                 const DrawBuffersRange* ranges, int rangeCount,
                                 VertexDeclaration* declaration, const BindingSlotSet& channels)
{
    // This comes before the arguments are checked, so even a draw that is then rejected opens the
    // pass and sends the dirty state.
    metalkit::RenderCommandEncoder* encoder = DrawEncoder();
    if (encoder != nullptr)
        ApplyDirtyState(*encoder);
    if (declaration == nullptr || ranges == nullptr || rangeCount <= 0 ||
        (streamCount > 0 && streams == nullptr))
        return;
    BeforeDrawCall();

    MetalPipelineKeyInputs inputs;
    inputs.vertexProgram = PipelineFunction(m_StagePrograms.Program(kVertexStage));
    inputs.fragmentProgram = PipelineFunction(m_StagePrograms.Program(kFragmentStage));
    inputs.declaration = &static_cast<const VertexDeclarationMetal*>(declaration)->layout;
    // Blend state and depth write reach Metal's pipeline through this key, so a change of either
    // can select another pipeline.
    inputs.blend = m_CurrentBlend != nullptr ? &m_CurrentBlend->source : nullptr;
    inputs.slots = &channels;
    inputs.streams = streams;
    inputs.streamCount = streamCount;
    inputs.targets = &m_Passes.Targets();
    inputs.depthWrite = m_CurrentDepth != nullptr && m_CurrentDepth->source.depthWrite != 0;
    const MetalPipelineKey key = MakeMetalPipelineKey(inputs);

    const MetalDrawContext context{encoder, m_EncoderBindings, m_DefaultAttributeBuffer, m_Stats.counters};
    // Without a vertex function no pipeline can be made: nothing is drawn.
    BindMetalPipeline(context,
                      inputs.vertexProgram != nullptr ? m_Pipelines.GetPipelineState(key) : kNoPipeline);

    MetalDrawStream drawStreams[MetalEncoderBindings::kStreams];
    // The cut keeps the loop inside drawStreams, which has room for kStreams entries.
    const int bound = std::min(streamCount, int(MetalEncoderBindings::kStreams));
    for (int i = 0; i < bound; ++i)
        drawStreams[i] = {StorageOf(streams[i].buffer), streams[i].stride};
    EncodeMetalDrawRanges(context, StorageOf(indexBuffer), drawStreams, bound, ranges, rangeCount,
                          key.missingInput != 0);
}
