/*
 * Draws a source texture over a whole destination texture as one quad in a render pass of its own.
 * PrepareFinalBlit has to run first: it makes the shader functions and quad buffers once, builds a
 * pipeline when the current one does not fit the destination's pixel format, and remembers the
 * destination. DoFinalBlit then works only from that remembered state and encodes no draw when the
 * pipeline or the destination is null. Failures to compile or to build the pipeline are printed
 * and leave null members behind.
 */
#include "Runtime/GfxDevice/Metal/MetalFinalBlit.h"

#include "Runtime/GfxDevice/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "Runtime/Logging/Console.h"
#include "platform/metal/Buffer.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/Device.h"
#include "platform/metal/Error.h"
#include "platform/metal/Library.h"
#include "platform/metal/RenderCommandEncoder.h"
#include "platform/metal/StateObjects.h"
#include "platform/metal/Texture.h"

#include <cstdint>

namespace
{
// Position in xy, texture coordinate in zw; the sampler clamps and filters
// linearly so that a smaller target scales up without wrapping at the edges.
constexpr const char* kBlitSource = R"(#include <metal_stdlib>
using namespace metal;
struct BlitInput { float4 in_pos [[attribute(0)]]; };
struct BlitVertex { float4 out_pos [[position]]; float2 texcoord; };
struct BlitOutput { half4 frag_data [[color(0)]]; };
vertex BlitVertex vprog(BlitInput input [[stage_in]])
{
    BlitVertex out;
    out.out_pos = float4(input.in_pos.xy, 0.0, 1.0);
    out.texcoord = input.in_pos.zw;
    return out;
}
constexpr sampler blit_tex_sampler(address::clamp_to_edge, filter::linear);
fragment BlitOutput fshader(BlitVertex input [[stage_in]], texture2d<half> tex [[texture(0)]])
{
    BlitOutput out;
    out.frag_data = tex.sample(blit_tex_sampler, input.texcoord);
    return out;
}
)";

// The quad's corners (x, y, u, v), top-left first, and its two triangles.
constexpr float kQuadVertices[16] = {-1, 1, 0, 0, -1, -1, 0, 1, 1, -1, 1, 1, 1, 1, 1, 0};
// The triangles are top-left, bottom-left, bottom-right and bottom-right, top-right, top-left,
// sharing one diagonal. In the corners v runs against y (y = 1 has v = 0), because clip space
// points up while texture rows count down from the top.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

// The format must hold exactly two %s, filled with the description first and the failure reason
// second.
void PrintError(const char* format, const metalkit::Error& error)
{
    PrintConsole(format, error.localizedDescription.c_str(), error.localizedFailureReason.c_str());
}
} // namespace

MetalFinalBlit::MetalFinalBlit(std::shared_ptr<metalkit::Device> device) : m_Device(std::move(device)) {}

MetalFinalBlit::~MetalFinalBlit() = default;

void MetalFinalBlit::CreateResources()
{
    // Set before the work, so a library that fails to compile is not compiled again on each
    // prepare; both functions then stay null.
    m_ResourcesMade = true;
    metalkit::Error error;
    if (auto library = m_Device->newLibraryWithSourceoptionserror(kBlitSource, nullptr, &error))
    {
        // The names must match the entry points in kBlitSource.
        m_VertexFunction = library->newFunctionWithName("vprog");
        m_FragmentFunction = library->newFunctionWithName("fshader");
    }
    else
        PrintError("Metal: Error compiling the final blit library: %s\n%s\n", error);
    m_QuadVertices = m_Device->newBufferWithByteslengthoptions(kQuadVertices, sizeof(kQuadVertices),
                                                               metalkit::ResourceStorageModeShared);
    m_QuadIndices = m_Device->newBufferWithByteslengthoptions(kQuadIndices, sizeof(kQuadIndices),
                                                              metalkit::ResourceStorageModeShared);
    m_VertexDescriptor = std::make_shared<metalkit::VertexDescriptor>();
    // One attribute, four floats at offset 0 of buffer 0, feeding in_pos, which the shader
    // declares as attribute 0.
    m_VertexDescriptor->attributes[0] = {metalkit::VertexFormat::Float4, 0, 0};
    // The stride is four floats of 4 bytes, 16 in all, so the 64 bytes of kQuadVertices make four
    // vertices.
    m_VertexDescriptor->layouts[0] = {16, metalkit::VertexStepFunction::PerVertex, 1};
}

void MetalFinalBlit::CreatePipeline(const metalkit::Texture& destination)
{
    metalkit::RenderPipelineDescriptor descriptor;
    // Metal wants the pipeline's sample count to match the attachment's, so the destination has to
    // be single-sampled.
    descriptor.sampleCount = 1;
    descriptor.colorAttachments[0].pixelFormat = destination.pixelFormat();
    // The source replaces the destination outright, alpha included.
    descriptor.colorAttachments[0].blendingEnabled = false;
    descriptor.vertexFunction = m_VertexFunction;
    descriptor.fragmentFunction = m_FragmentFunction;
    descriptor.vertexDescriptor = m_VertexDescriptor;
    descriptor.label = "Final Blit";
    metalkit::Error error;
    // A refused pipeline overwrites the earlier one with null, so DoFinalBlit draws nothing and
    // the next prepare with a texture tries again.
    m_Pipeline = m_Device->newRenderPipelineStateWithDescriptorerror(descriptor, &error);
    if (!m_Pipeline)
        PrintError("Metal: Error creating pipeline state: %s\n%s\n", error);
}

bool MetalFinalBlit::PrepareFinalBlit(const RenderSurfaceMetal& destination)
{
    if (!m_ResourcesMade)
        CreateResources();
    // The pipeline was built for the format of m_Destination, so this comparison must come before
    // m_Destination is replaced below. Two displays of one format share the pipeline in turn;
    // after a prepare without a texture the next one builds it anew.
    const bool sameFormat = m_Pipeline && m_Destination && destination.texture &&
                            m_Destination->pixelFormat() == destination.texture->pixelFormat();
    if (!sameFormat && destination.texture)
        CreatePipeline(*destination.texture);
    // Holds a reference to the texture until the next prepare. A null texture is stored too, which
    // turns the next blit into a no-op.
    m_Destination = destination.texture;
    return m_VertexFunction != nullptr;
}

void MetalFinalBlit::DoFinalBlit(MetalRenderPasses& passes, const std::shared_ptr<metalkit::Texture>& source)
{
    // Metal allows one open encoder per command buffer, so the open pass must end before the
    // blit's own encoder is made. This happens even when the blit is then skipped.
    passes.EndPass();
    // Without a pipeline or a destination texture the drawable keeps what it
    // held: a pass that does not load would leave it undefined.
    if (!passes.CommandBuffer() || !m_Pipeline || !m_Destination)
        return;
    metalkit::RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = m_Destination;
    // The quad covers every pixel, so loading the old contents would be wasted work.
    pass.colorAttachments[0].loadAction = metalkit::LoadAction::DontCare;
    pass.colorAttachments[0].storeAction = metalkit::StoreAction::Store;
    auto encoder = passes.CommandBuffer()->renderCommandEncoderWithDescriptor(pass);
    if (!encoder)
        return;
    encoder->setRenderPipelineState(m_Pipeline);
    // With culling off, the winding of the quad's triangles does not matter.
    encoder->setCullMode(metalkit::CullMode::None);
    // Index 0 is the buffer index that the vertex descriptor's attribute names.
    encoder->setVertexBufferoffsetatIndex(m_QuadVertices, 0, 0);
    encoder->setFragmentTextureatIndex(source, 0);
    encoder->drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset(
        metalkit::PrimitiveType::Triangle, 6, metalkit::IndexType::UInt16, m_QuadIndices, 0);
    encoder->endEncoding();
}
