/*
 * Runs the life of a render pass as a small state machine around one command buffer and at most
 * one open encoder. Choosing targets only stores them; a clear or the first draw then begins the
 * pass, and ending it may build mipmaps before the back buffers become the targets again. Viewport
 * and scissor are kept in pass coordinates whatever the state, and are sent to the encoder when a
 * pass begins or when they change during one. A pass can be open without an encoder, so the
 * encoder is tested before each use.
 */
#include "Runtime/GfxDevice/Metal/MetalRenderPasses.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "platform/metal/BlitCommandEncoder.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/RenderCommandEncoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace
{
const RenderSurfaceMetal* Color0(const RenderTargetSetup& setup)
{
    return static_cast<const RenderSurfaceMetal*>(setup.color[0]);
}

// [start, start + length) cut to [0, limit), the sum in 64 bits so that it
// cannot wrap: the cut start and length.
std::pair<metalkit::NSUInteger, metalkit::NSUInteger> CutToTarget(int start, int length, int limit)
{
    // A negative limit would reverse the bounds of the clamps below, which std::clamp does not
    // allow.
    const int64_t bound = std::max(limit, 0);
    const int64_t from = std::clamp<int64_t>(start, 0, bound);
    // Start -10, length 50 and limit 100 give from 0 and to 40, a length of 40. Start 120 gives
    // from 100 and length 0.
    const int64_t to = std::clamp<int64_t>(int64_t{start} + length, from, bound);
    return {static_cast<metalkit::NSUInteger>(from), static_cast<metalkit::NSUInteger>(to - from)};
}
} // namespace

MetalRenderPasses::MetalRenderPasses(RenderSurfaceMetal& backBufferColor, RenderSurfaceMetal& backBufferDepth)
    : m_BackBufferColor(backBufferColor), m_BackBufferDepth(backBufferDepth)
{
}

void MetalRenderPasses::SetCommandBuffer(std::shared_ptr<metalkit::CommandBuffer> buffer)
{
    m_CommandBuffer = std::move(buffer);
    if (m_State == State::Open && !m_Encoder)
        m_State = State::TargetsChosen;
}

std::shared_ptr<metalkit::CommandBuffer> MetalRenderPasses::TakeCommandBuffer()
{
    // Metal wants encoding ended before a buffer is committed, and ending the pass may still
    // record mipmap work into this buffer, so it comes before the buffer is handed over.
    EndPass();
    return std::exchange(m_CommandBuffer, nullptr);
}

void MetalRenderPasses::CommitAndWait()
{
    if (m_Encoder)
        m_Encoder->endEncoding();
    // Unlike EndPass, this builds no mipmaps and leaves the targets and rectangles alone, so
    // drawing can resume where it stopped.
    m_Encoder.reset();
    if (m_State == State::Open)
        m_State = State::TargetsChosen;
    // The member is emptied before the commit, so the same buffer cannot be committed a second
    // time from here.
    if (auto buffer = std::exchange(m_CommandBuffer, nullptr))
    {
        buffer->commit();
        buffer->waitUntilCompleted();
    }
}

void MetalRenderPasses::SetTargets(const RenderTargetSetup& setup)
{
    // This must come before the new setup is stored: EndPass reads the old targets for their
    // mipmaps and then overwrites colour 0, depth and mip with the back buffers' values.
    EndPass();
    m_Targets = setup;
    m_State = State::TargetsChosen;
    const RenderSurfaceMetal* color = Color0(setup);
    const int mip = std::max(setup.mipLevel, 0);
    // A 256 x 128 surface at mip 2 gives a 64 x 32 pass.
    if (color != nullptr)
        ToFullTarget(color->width >> mip, color->height >> mip);
    else
        ToFullTarget(0, 0);
}

bool MetalRenderPasses::SelectTargets(const RenderTargetSetup& setup)
{
    // Every colour slot is compared, also those past colorCount. Once a pass has ended the current
    // targets are the back buffers, so naming the earlier render texture again counts as a change.
    const bool same = std::equal(setup.color, setup.color + RenderTargetSetup::kMaxColorSurfaces, m_Targets.color) &&
                      setup.depth == m_Targets.depth && setup.colorCount == m_Targets.colorCount &&
                      setup.mipLevel == m_Targets.mipLevel && setup.cubeFace == m_Targets.cubeFace;
    if (same)
        return false;
    SetTargets(setup);
    return true;
}

bool MetalRenderPasses::ClearAsLoadActions(const MetalPassClear& clear)
{
    if (m_State != State::TargetsChosen)
        return false;
    BeginPass(clear);
    return true;
}

void MetalRenderPasses::BeginPass(const MetalPassClear& clear)
{
    if (m_State == State::Open)
        EndPass();
    const metalkit::RenderPassDescriptor pass = MakeMetalPassDescriptor(m_Targets, clear);
    // Metal ignores messages to nil: with no command buffer the pass records
    // nothing, and the frame renders nothing.
    m_Encoder = m_CommandBuffer ? m_CommandBuffer->renderCommandEncoderWithDescriptor(pass) : nullptr;
    // The state is Open even when no encoder was made, so later draws do not try again one by one;
    // SetCommandBuffer resets it when a buffer arrives.
    m_State = State::Open;
    ++m_PassCount;
    // A new encoder knows nothing of rectangles set before it existed, so the stored ones are sent
    // again.
    ApplyViewport();
    ApplyScissor();
}

void MetalRenderPasses::EnsurePass()
{
    if (m_State != State::Open)
        BeginPass(MetalPassClear{});
}

void MetalRenderPasses::EndEncoding()
{
    if (m_Encoder)
        m_Encoder->endEncoding();
    m_Encoder.reset();
    m_State = State::TargetsChosen;
}

void MetalRenderPasses::EndPass()
{
    if (m_State != State::Open)
        return;
    if (m_Encoder)
        m_Encoder->endEncoding();
    m_Encoder.reset();
    // Read before the targets are replaced below. Both flags have to be set, since a mipmapped
    // surface without automatic generation keeps the levels it has. The blit encoder can open here
    // because the render encoder has already ended: a command buffer takes one encoder at a time.
    const RenderSurfaceMetal* color = Color0(m_Targets);
    const uint32_t autoMips = kSurfaceMipmapped | kSurfaceAutoGenerateMips;
    if (color != nullptr && color->texture && (color->flags & autoMips) == autoMips && m_CommandBuffer)
    {
        if (auto blit = m_CommandBuffer->blitCommandEncoder())
        {
            blit->generateMipmapsForTexture(color->texture);
            blit->endEncoding();
        }
    }
    m_Targets.color[0] = &m_BackBufferColor;
    m_Targets.depth = &m_BackBufferDepth;
    m_Targets.mipLevel = 0;
    m_State = State::Ended;
    ToFullTarget(m_BackBufferColor.width, m_BackBufferColor.height);
}

void MetalRenderPasses::SetViewport(const int rect[4])
{
    ToPassRect(rect, m_PassViewport);
    if (m_State == State::Open)
        ApplyViewport();
}

void MetalRenderPasses::SetScissor(const int rect[4])
{
    ToPassRect(rect, m_PassScissor);
    if (m_State == State::Open)
        ApplyScissor();
}

void MetalRenderPasses::ResetScissor()
{
    const RenderSurfaceMetal* color = Color0(m_Targets);
    // This is the size of level 0. At a smaller mip ApplyScissor cuts it down: 256 wide at mip 2
    // is sent as 64.
    const int full[4] = {0, 0, color != nullptr ? color->width : 0, color != nullptr ? color->height : 0};
    std::memcpy(m_PassScissor, full, sizeof(full));
    if (m_State == State::Open)
        ApplyScissor();
}

void MetalRenderPasses::ToFullTarget(int width, int height)
{
    const int full[4] = {0, 0, width, height};
    m_PassWidth = width;
    m_PassHeight = height;
    std::memcpy(m_PassViewport, full, sizeof(full));
    std::memcpy(m_PassScissor, full, sizeof(full));
}

void MetalRenderPasses::ToPassRect(const int rect[4], int out[4]) const
{
    std::memcpy(out, rect, 4 * sizeof(int));
    const RenderSurfaceMetal* color = Color0(m_Targets);
    // Back buffers are presented top-down; render textures keep the engine's
    // bottom-up rows so that sampling them needs no flip.
    if (color != nullptr && color->backBuffer != 0)
        FlipRectY(out, color->height);
}

void MetalRenderPasses::ApplyViewport()
{
    // An open pass has no encoder when there was no command buffer or Metal refused the pass. The
    // rectangle stays stored for the next one.
    if (!m_Encoder)
        return;
    m_Encoder->setViewport(metalkit::Viewport{static_cast<double>(m_PassViewport[0]),
                                              static_cast<double>(m_PassViewport[1]),
                                              static_cast<double>(m_PassViewport[2]),
                                              static_cast<double>(m_PassViewport[3]), 0.0, 1.0});
}

void MetalRenderPasses::ApplyScissor()
{
    if (!m_Encoder)
        return;
    // Metal refuses a scissor that leaves the pass, and draws would keep
    // the previous one: the engine's rectangle is cut to the target.
    const auto [x, width] = CutToTarget(m_PassScissor[0], m_PassScissor[2], m_PassWidth);
    const auto [y, height] = CutToTarget(m_PassScissor[1], m_PassScissor[3], m_PassHeight);
    m_Encoder->setScissorRect(metalkit::ScissorRect{x, y, width, height});
}
