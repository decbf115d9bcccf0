/*
 * Takes the device through a frame: StartFrame counts it, gets a command buffer and selects the
 * back buffers, BeginFrame does the work due once per frame, PresentFrame ends the last pass and
 * EndFrameCommandBuffer hands over the command buffer. Targets, clears, viewport and scissor go to
 * m_Passes, which holds the current setup and the open pass. Read-backs and grabs first mark the
 * targets to keep their contents, then copy on the CPU after waiting for the GPU, or encode a
 * blit. Afterwards the frame needs a command buffer again, and later draws must set their state
 * anew.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include "Runtime/Camera/GraphicsHelper.h"
#include "Runtime/GfxDevice/Metal/MetalGrab.h"
#include "Runtime/GfxDevice/Metal/MetalReadback.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/TextureFormatInfo.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/Texture.h"

#include <algorithm>
#include <cstring>

namespace
{
RenderSurfaceMetal* AsMetal(RenderSurfaceBase* surface)
{
    return static_cast<RenderSurfaceMetal*>(surface);
}

// How far the read-back's cut moved a rectangle's corner into the texture: the
// pixels read keep the place they had in the rectangle.
int CutOffset(int start, metalkit::NSUInteger limit)
{
    // The start is clamped to 0..limit and the shift is returned: on a texture 100 wide, -10 gives
    // 10 and 20 gives 0. Clamping in 64 bits brings the signed start and the unsigned limit to one
    // type.
    return std::clamp<int64_t>(start, 0, static_cast<int64_t>(limit)) - start;
}
} // namespace

void GfxDeviceMetal::EnsureCommandBuffer()
{
    m_Frames.EnsureCommandBuffer(CommandQueue());
}

void GfxDeviceMetal::StartFrame(RenderSurfaceBase* engineColor, RenderSurfaceBase* engineDepth)
{
    // BeginFrame compares this counter with the last one it saw, so counting here is what makes
    // its once-per-frame part run again.
    m_Frames.CountFrame();
    EnsureCommandBuffer();
    SetBackBuffers(engineColor, engineDepth);
    // The load actions are set after SetBackBuffers, which brings the records in line with the
    // display's surfaces, and before the records go into the setup.
    m_BackBufferColorRecord.loadAction = 1;
    m_BackBufferDepthRecord.loadAction = 1;
    RenderSurfaceBase* color = &m_BackBufferColorRecord;
    // SelectTargets has no equality test. The two records are the same objects in each frame, so
    // SetRenderTargets could take the new frame's setup for the current one and skip it.
    SelectTargets(MakeRenderTargetSetup(1, &color, &m_BackBufferDepthRecord, 0, -1, 0));
}

std::shared_ptr<metalkit::CommandBuffer> GfxDeviceMetal::EndFrameCommandBuffer()
{
    return m_Frames.EndFrame();
}

void GfxDeviceMetal::SetBackBuffers(RenderSurfaceBase* engineColor, RenderSurfaceBase* engineDepth)
{
    // Both surfaces are remembered because BeginFrame applies them again after the shell's
    // callback.
    m_DisplayColor = engineColor;
    m_DisplayDepth = engineDepth;
    SetBackBufferColorDepthSurface(engineColor, engineDepth);
}

void GfxDeviceMetal::SelectTargets(const RenderTargetSetup& setup)
{
    m_Passes.SetTargets(setup);
}

void GfxDeviceMetal::BeginFrame()
{
    const uint32_t frame = m_Frames.FrameCounter();
    // BeginFrame can run several times for one counted frame. The callback, the refresh of the
    // back buffers and the step to the next constant slot happen on the first run only.
    if (m_LastFrameSeen != frame)
    {
        if (m_Shell.startFrameRenderingAllDisplays != nullptr)
            m_Shell.startFrameRenderingAllDisplays();
        // The display's surfaces took this frame's drawable: the back-buffer
        // records follow.
        SetBackBufferColorDepthSurface(m_DisplayColor, m_DisplayDepth);
        m_ConstantRing.NextSlot();
        m_LastFrameSeen = frame;
    }
    m_InsideFrame = true;
    EnsureCommandBuffer();
}

void GfxDeviceMetal::EndFrame()
{
    m_InsideFrame = false;
}

void GfxDeviceMetal::PresentFrame()
{
    // The shell presents its displays with the frame's statistics after the
    // player loop (PresentFrameStats); here the frame's last pass ends.
    m_Passes.EndPass();
    InvalidateState();
}

void GfxDeviceMetal::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    MetalPassClear clear;
    clear.flags = clearFlags & (kMetalClearColor | kMetalClearDepth | kMetalClearStencil);
    std::copy(color, color + 4, clear.color);
    clear.depth = depth;
    clear.stencil = static_cast<uint32_t>(stencil);
    // If the pass can take the clear as load actions, nothing has to be drawn. Otherwise a quad
    // clears the targets, and it gets the caller's flags unmasked.
    if (m_Passes.ClearAsLoadActions(clear))
        return;
    GraphicsHelper::ClearWithQuad(clearFlags, ColorRGBAf(color[0], color[1], color[2], color[3]), nullptr);
}

void GfxDeviceMetal::SetRenderTargets(const RenderTargetSetup& setup)
{
    const RenderTargetSetup& current = m_Passes.Targets();
    // All colour slots are compared, not just the first colorCount. Load actions are not compared,
    // so a setup that differs only in those counts as the same and leaves the open pass alone.
    const bool same = std::equal(std::begin(setup.color), std::end(setup.color), std::begin(current.color)) &&
                      setup.depth == current.depth && setup.colorCount == current.colorCount &&
                      setup.mipLevel == current.mipLevel && setup.cubeFace == current.cubeFace;
    if (same)
        return;
    ++m_Stats.counters.renderTargetSwitches;
    InvalidateState();
    m_Passes.SetTargets(setup);
}

RenderSurfaceBase* GfxDeviceMetal::GetActiveRenderColorSurface(int index) const
{
    // An index outside the array gives null, while a slot past colorCount but inside the array is
    // still read.
    return index >= 0 && index < RenderTargetSetup::kMaxColorSurfaces ? m_Passes.Targets().color[index] : nullptr;
}

RenderSurfaceBase* GfxDeviceMetal::GetActiveRenderDepthSurface() const
{
    return m_Passes.Targets().depth;
}

int GfxDeviceMetal::GetActiveRenderTargetCount() const
{
    return m_Passes.Targets().colorCount;
}

void GfxDeviceMetal::SetViewport(const int rect[4])
{
    std::memcpy(m_Viewport, rect, sizeof(m_Viewport));
    m_Passes.SetViewport(rect);
}

void GfxDeviceMetal::SetScissorRect(const int rect[4])
{
    std::memcpy(m_Scissor, rect, sizeof(m_Scissor));
    m_Passes.SetScissor(rect);
}

void GfxDeviceMetal::DisableScissor()
{
    // Only the pass's scissor is reset; m_Scissor keeps the last rectangle that was set.
    m_Passes.ResetScissor();
}

// Works on colour slot 0 and depth, in the surface records and in the setup alike, so that a pass
// reopened after a read-back or grab does not clear what was already drawn.
void GfxDeviceMetal::KeepTargetContents()
{
    RenderTargetSetup& targets = m_Passes.MutableTargets();
    if (targets.color[0] != nullptr)
        targets.color[0]->loadAction = 0;
    if (targets.depth != nullptr)
        targets.depth->loadAction = 0;
    targets.colorLoadAction[0] = 0;
    targets.depthLoadAction = 0;
}

std::shared_ptr<metalkit::Texture> GfxDeviceMetal::PrepareReadback(RenderSurfaceMetal& surface)
{
    KeepTargetContents();
    // The wait must come before any CPU read, or the pixels could miss work the GPU has not
    // finished. A surface with a second texture is read from that one.
    m_Passes.CommitAndWait();
    return surface.secondTexture ? surface.secondTexture : surface.texture;
}

bool GfxDeviceMetal::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    // Reads the back buffer, whatever targets are current. The method returns true even when
    // nothing was copied, and rgba32 is then left as it was.
    const std::shared_ptr<metalkit::Texture> texture = PrepareReadback(m_BackBufferColorRecord);
    if (texture && rgba32 != nullptr && width > 0 && height > 0)
    {
        MetalReadback pixels = ReadBackTextureRegion(*texture, left, bottom, width, height);
        // Wraps the caller's memory without copying, so it must hold width * height * 4 bytes: 100
        // by 50 pixels take 20000.
        ImageReference destination(width, height, width * 4, kTexFormatRGBA32, rgba32);
        ImageReference::BlitImageAt(destination, CutOffset(left, texture->width()),
                                    CutOffset(bottom, texture->height()), pixels.Image());
    }
    EnsureCommandBuffer();
    return true;
}

bool GfxDeviceMetal::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                   int destY)
{
    RenderSurfaceMetal* surface = AsMetal(m_Passes.Targets().color[0]);
    if (surface != nullptr)
    {
        if (const std::shared_ptr<metalkit::Texture> texture = PrepareReadback(*surface))
        {
            // With destX 5 and left -3, the first pixel read is column 0 of the texture, and it
            // lands in column 8 of the image.
            MetalReadback pixels = ReadBackTextureRegion(*texture, left, bottom, width, height);
            // Clipped to the image: a destination past its edge writes nothing there.
            ImageReference::BlitImageAt(image, destX + CutOffset(left, texture->width()),
                                        destY + CutOffset(bottom, texture->height()), pixels.Image());
        }
    }
    // These three run even if there was no surface to read, so the next draw starts from a new
    // pass with its state sent again.
    m_Passes.ForgetPass();
    EnsureCommandBuffer();
    InvalidateState();
    return true;
}

void GfxDeviceMetal::GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase*, int x, int y, int width,
                                           int height)
{
    RenderSurfaceMetal* source = AsMetal(m_Passes.Targets().color[0]);
    RenderSurfaceMetal* destination = AsMetal(color);
    if (m_Passes.PassState() != MetalRenderPasses::State::Open || source == nullptr || destination == nullptr ||
        !destination->texture)
        return;
    KeepTargetContents();
    const std::shared_ptr<metalkit::Texture> sourceTexture = source->secondTexture ? source->secondTexture
                                                                                   : source->texture;
    if (sourceTexture && sourceTexture->pixelFormat() == destination->texture->pixelFormat())
    {
        // With equal formats the copy stays on the GPU and needs no wait. Metal allows one open
        // encoder per command buffer, so the render encoder has to end before the blit begins.
        m_Passes.EndEncoding();
        if (m_Passes.CommandBuffer())
            EncodeGrabBlit(*m_Passes.CommandBuffer(), sourceTexture, destination->texture, x, y, width, height);
    }
    else if (sourceTexture)
    {
        // A blit does not convert between formats, so here the pixels go through the CPU, which
        // has to wait for the GPU first.
        m_Passes.CommitAndWait();
        MetalReadback pixels = ReadBackTextureRegion(*sourceTexture, x, y, width, height);
        // The region is cut to the destination's size: 256 columns read for a texture 128 wide
        // leave 128.
        const int cutWidth = std::min(pixels.width, static_cast<int>(destination->texture->width()));
        const int cutHeight = std::min(pixels.height, static_cast<int>(destination->texture->height()));
        if (cutWidth > 0 && cutHeight > 0)
        {
            Image half(cutWidth, cutHeight, kTexFormatRGBAHalf);
            ImageReference::BlitImage(half, pixels.Image(), 0);
            const int rowBytes = half.GetRowBytes();
            destination->texture->replaceRegionmipmapLevelslicewithBytesbytesPerRowbytesPerImage(
                metalkit::RegionMake2D(0, 0, cutWidth, cutHeight), 0, 0, half.GetImageData(), rowBytes,
                static_cast<metalkit::NSUInteger>(rowBytes) * cutHeight);
        }
        EnsureCommandBuffer();
    }
    // Both routes have ended the encoder, so the pass is dropped and the cached state with it.
    m_Passes.ForgetPass();
    InvalidateState();
}
