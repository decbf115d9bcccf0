#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Metal/MetalPassDescriptor.h"

#include <cstdint>
#include <memory>

namespace metalkit
{
class CommandBuffer;
class RenderCommandEncoder;
} // namespace metalkit

struct RenderSurfaceMetal;

// The render passes of one command buffer. Passes begin lazily: choosing
// targets opens nothing, so a clear right after it becomes the pass's load
// action and a switch without draws costs nothing.
class MetalRenderPasses
{
public:
    enum class State
    {
        TargetsChosen, // no encoder yet
        Open,          // an encoder records
        Ended,         // pass ended, back buffers chosen again
    };

    // The surfaces that stand for the main display; a pass that ends falls
    // back to them. Both must outlive this object.
    MetalRenderPasses(RenderSurfaceMetal& backBufferColor, RenderSurfaceMetal& backBufferDepth);

    // A pass opened while there was no command buffer recorded nothing: the
    // next draw opens it again on the new buffer.
    void SetCommandBuffer(std::shared_ptr<metalkit::CommandBuffer> buffer);
    const std::shared_ptr<metalkit::CommandBuffer>& CommandBuffer() const { return m_CommandBuffer; }
    std::shared_ptr<metalkit::CommandBuffer> TakeCommandBuffer();
    // Ends the open encoder (the targets stay chosen, so the next draw
    // reopens a pass on them), commits the command buffer and waits for the
    // queue to run it: what reading pixels back needs. No buffer remains.
    void CommitAndWait();

    // Ends any open pass, then makes the setup current with the whole of
    // colour surface 0 (at the setup's mip) as viewport and scissor.
    void SetTargets(const RenderTargetSetup& setup);
    // SetTargets unless the setup names the same surfaces, count, mip and
    // face as the current one (load and store actions alone never re-select).
    // Answers whether the targets changed.
    bool SelectTargets(const RenderTargetSetup& setup);
    const RenderTargetSetup& Targets() const { return m_Targets; }
    RenderTargetSetup& MutableTargets() { return m_Targets; }
    State PassState() const { return m_State; }
    void ForgetPass() { m_State = State::TargetsChosen; }

    void BeginPass(const MetalPassClear& clear);
    // A clear before anything was drawn on the chosen targets becomes the
    // load actions of their pass. Answers false when a pass is open or ended:
    // the caller must clear by drawing a quad.
    bool ClearAsLoadActions(const MetalPassClear& clear);
    // Opens a pass that keeps the targets' contents unless one is open.
    void EnsurePass();
    void EndPass();
    // Ends the open encoder but keeps the targets: the next draw reopens a
    // pass on them (work that needs the command buffer between two passes).
    void EndEncoding();
    // The open encoder, or null (also when Metal refused the pass).
    metalkit::RenderCommandEncoder* Encoder() const { return m_Encoder.get(); }
    // Counts the passes begun: a new count is a new encoder, with nothing bound.
    uint64_t PassCount() const { return m_PassCount; }

    // Rectangles in the engine's bottom-up convention; on a back buffer they
    // are flipped to Metal's top-down one.
    void SetViewport(const int rect[4]);
    void SetScissor(const int rect[4]);
    void ResetScissor();
    const int* PassViewport() const { return m_PassViewport; }
    const int* PassScissor() const { return m_PassScissor; }

private:
    void ToFullTarget(int width, int height);
    void ToPassRect(const int rect[4], int out[4]) const;
    void ApplyViewport();
    void ApplyScissor();

    RenderSurfaceMetal& m_BackBufferColor;
    RenderSurfaceMetal& m_BackBufferDepth;
    std::shared_ptr<metalkit::CommandBuffer> m_CommandBuffer;
    std::shared_ptr<metalkit::RenderCommandEncoder> m_Encoder;
    RenderTargetSetup m_Targets{};
    State m_State = State::TargetsChosen;
    uint64_t m_PassCount = 0;
    int m_PassViewport[4] = {0, 0, 0, 0};
    int m_PassScissor[4] = {0, 0, 0, 0};
    // The size of the targets' pass, which a scissor must not leave.
    int m_PassWidth = 0;
    int m_PassHeight = 0;
};
