#pragma once

#include <memory>

namespace metalkit
{
class Buffer;
class Device;
class Function;
class RenderPipelineState;
class Texture;
struct VertexDescriptor;
} // namespace metalkit

class MetalRenderPasses;
struct RenderSurfaceMetal;

// Copies the engine's offscreen target into a display's drawable with a
// scaling full-screen quad while presenting. One pipeline serves every
// destination of one pixel format; a destination of another format rebuilds
// it. The library, quad and functions are made on first use.
class MetalFinalBlit
{
public:
    explicit MetalFinalBlit(std::shared_ptr<metalkit::Device> device);
    ~MetalFinalBlit();

    // Chooses the surface the next blit draws into. Answers whether the
    // blit's vertex function exists (false: the library did not compile).
    bool PrepareFinalBlit(const RenderSurfaceMetal& destination);
    // Ends any open pass, then draws the source over the whole destination
    // in a pass of its own on the passes' command buffer.
    void DoFinalBlit(MetalRenderPasses& passes, const std::shared_ptr<metalkit::Texture>& source);

    const std::shared_ptr<metalkit::RenderPipelineState>& Pipeline() const { return m_Pipeline; }

private:
    void CreateResources();
    void CreatePipeline(const metalkit::Texture& destination);

    std::shared_ptr<metalkit::Device> m_Device;
    bool m_ResourcesMade = false;
    std::shared_ptr<metalkit::Function> m_VertexFunction;
    std::shared_ptr<metalkit::Function> m_FragmentFunction;
    std::shared_ptr<metalkit::Buffer> m_QuadVertices;
    std::shared_ptr<metalkit::Buffer> m_QuadIndices;
    std::shared_ptr<metalkit::VertexDescriptor> m_VertexDescriptor;
    std::shared_ptr<metalkit::RenderPipelineState> m_Pipeline;
    std::shared_ptr<metalkit::Texture> m_Destination;
};
