#pragma once

#include "Runtime/GfxDevice/GLES/BlitProgramGLES.h"
#include "Runtime/GfxDevice/GLES/GLHeaders.h"
#include "Runtime/GfxDevice/GLES/GLRect.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

class GLApi;
class GfxDeviceGLESHooks;

// A render surface as the GL layer stores it: the engine's record plus the
// GL objects behind it.
struct RenderSurfaceGLES : RenderSurfaceBase
{
    // The engine record has no initialisers of its own: start it zeroed.
    RenderSurfaceGLES() : RenderSurfaceBase{} {}

    GLuint renderbuffer = 0;
    int formatRow = 0;
    GLuint stencilRenderbuffer = 0;
    uint8_t discardRequested = 0;
};

enum RenderSurfaceFlagsGLES : uint32_t
{
    kSurfaceNoStorage = 0x40,
    // The GL objects belong to the platform: destroying the surface leaves them.
    kSurfaceExternalObjects = 0x100,
};

inline bool SurfaceHasStorage(const RenderSurfaceBase* surface)
{
    return surface != nullptr && (surface->flags & kSurfaceNoStorage) == 0;
}

// The setup's colour surfaces, its stored count clamped to the table.
inline int ColorCountOf(const RenderTargetSetup& setup)
{
    return std::clamp(setup.colorCount, 0, RenderTargetSetup::kMaxColorSurfaces);
}

// The GL objects a surface contributes to framebuffers: what a context must
// purge when the surface goes away while another context is current.
struct SurfaceObjectsGLES
{
    uint32_t texture = 0;
    GLuint renderbuffer = 0;
    GLuint stencilRenderbuffer = 0;

    static SurfaceObjectsGLES Of(const RenderSurfaceGLES& surface);
};

// What identifies a framebuffer object: the attached objects, level and face.
struct FramebufferKeyGLES
{
    int colorCount = 0;
    struct Color
    {
        uint32_t texture;
        uint32_t renderbuffer;
    } color[RenderTargetSetup::kMaxColorSurfaces] = {};
    bool hasDepth = false;
    uint32_t depthRenderbuffer = 0;
    uint32_t depthTexture = 0;
    uint32_t stencilRenderbuffer = 0;
    int mipLevel = 0;
    int cubeFace = -1;

    static FramebufferKeyGLES Of(const RenderTargetSetup& setup);
    bool Uses(const SurfaceObjectsGLES& objects) const;
    friend bool operator<(const FramebufferKeyGLES& a, const FramebufferKeyGLES& b);
};

// One framebuffer object per distinct setup of one context (framebuffer
// objects are not shared between contexts), the default framebuffer of the
// context's display surface, and the setup the engine renders into.
class FramebufferCacheGLES
{
public:
    FramebufferCacheGLES(GLApi& api, GfxDeviceGLESHooks& device);
    ~FramebufferCacheGLES();
    FramebufferCacheGLES(const FramebufferCacheGLES&) = delete;
    FramebufferCacheGLES& operator=(const FramebufferCacheGLES&) = delete;

    // Resets the back-buffer surfaces, builds the default setup over them and
    // registers `framebuffer` for it (creates one when it is -1).
    void SetupDefaultFramebuffer(GLuint framebuffer);
    // Takes the display's surfaces as the back buffer and registers
    // `framebuffer` for them (creates one when it is -1).
    void SetDefaultSurfaces(const RenderSurfaceGLES& color, const RenderSurfaceGLES& depth,
                            GLuint framebuffer);
    GLuint GetDefaultFramebuffer() const { return m_DefaultFramebuffer; }
    RenderSurfaceGLES& BackBufferColorSurface() { return m_BackBufferColor; }
    RenderSurfaceGLES& BackBufferDepthSurface() { return m_BackBufferDepth; }

    void RegisterFramebuffer(const RenderTargetSetup& setup, GLuint framebuffer);
    // A framebuffer the platform made and keeps: used for the setup, never
    // changed or deleted here.
    void RegisterExternalFramebuffer(const RenderTargetSetup& setup, GLuint framebuffer);
    GLuint GetOrCreateFramebuffer(const RenderTargetSetup& setup);
    // Makes the setup the active one (a pass is open) and returns its framebuffer.
    GLuint SetRenderTarget(const RenderTargetSetup& setup);
    // 0 the default setup, 1 the active one, 2 keeps the current one; binds it
    // for drawing and applies the requested viewport and scissor.
    void BindCurrent(int which);
    void SetViewport(const GLRect& rect);
    void SetScissor(const GLRect& rect);

    enum Setup
    {
        kDefaultSetup = 0,
        kActiveSetup = 1,
        kSpareSetup = 2,
    };
    void SetSpareSetup(const RenderTargetSetup& setup) { m_SpareSetup = setup; }
    // Renders into one of the three setups again; with `discardOnLoad` the
    // pass starts without the old contents.
    GLuint ActivateSetup(Setup which, bool discardOnLoad);

    // The pass need not keep the surface's contents: invalidated or cleared
    // when the pass ends, as the device prefers.
    void MarkDiscard(RenderSurfaceGLES& surface);
    // Closes the open pass: regenerates mipmaps where asked and drops the
    // contents nobody needs.
    void EndPass();
    // Invalidates the flagged colour attachments (bit i: attachment i) and,
    // with `depth`, depth and stencil of the bound framebuffer.
    void Discard(uint32_t colorMask, bool depth);
    // At the end of a frame: the back buffer's depth and stencil need not
    // survive it.
    void DiscardDefaultDepth();
    // Engine clear flags: 1 colour, 2 depth, 4 stencil.
    void ClearTarget(uint32_t flags, const float color[4], float depth, int stencil);

    // Deletes every framebuffer that uses the surface, falls back to the
    // default target when the surface was being rendered into, and deletes
    // the surface's texture and renderbuffers.
    void DestroySurface(RenderSurfaceGLES& surface);
    // Another context destroyed the surface: it leaves this context's setups
    // now, and its framebuffers here are deleted once this context is
    // current again (ProcessPendingPurges).
    void ForgetSurfaceOfOtherContext(const RenderSurfaceGLES& surface);
    void ProcessPendingPurges();
    // The context's objects are gone (all contexts invalidated): forget
    // every framebuffer name and the blit program without deleting them.
    void ForgetFramebuffers();

    // This context's blit program (programs are shared between contexts,
    // but the vertex input state a blit sets up is not).
    BlitProgramGLES& GetBlitProgram() { return m_BlitProgram; }

    size_t GetFramebufferCount() const { return m_Framebuffers.size(); }
    bool IsActiveValid() const { return m_ActiveValid; }
    bool IsCurrentValid() const { return m_CurrentValid; }
    GLuint GetCurrentFramebuffer() const { return m_CurrentFramebuffer; }
    // The setup bound for drawing now.
    const RenderTargetSetup& GetCurrentSetup() const { return m_CurrentSetup; }

private:
    GLuint CreateFramebuffer(const RenderTargetSetup& setup);
    void AttachColor(const RenderTargetSetup& setup, int index);
    void AttachDepth(const RenderSurfaceGLES& depth);
    void DeleteFramebuffersUsing(const SurfaceObjectsGLES& objects);
    void RepairBindings();
    void FlushPendingDiscards();
    bool PrefersClearing() const;
    bool CanInvalidate() const;
    static bool SetupUses(const RenderTargetSetup& setup, const RenderSurfaceBase* surface);

    GLApi& m_Api;
    GfxDeviceGLESHooks& m_Device;
    std::map<FramebufferKeyGLES, GLuint> m_Framebuffers;
    std::set<GLuint> m_ExternalFramebuffers;
    RenderSurfaceGLES m_BackBufferColor;
    RenderSurfaceGLES m_BackBufferDepth;
    RenderTargetSetup m_DefaultSetup{};
    GLuint m_DefaultFramebuffer = 0;
    RenderTargetSetup m_CurrentSetup{};
    GLuint m_CurrentFramebuffer = 0;
    RenderTargetSetup m_ActiveSetup{};
    GLuint m_ActiveFramebuffer = 0;
    RenderTargetSetup m_SpareSetup{};
    std::vector<SurfaceObjectsGLES> m_PendingPurges;
    BlitProgramGLES m_BlitProgram;
    bool m_Dirty = false;
    bool m_CurrentValid = false;
    bool m_ActiveValid = false;
    GLRect m_Viewport{0, 0, 0, 0};
    GLRect m_Scissor{0, 0, 0, 0};
    GLRect m_RequestedViewport{0, 0, 0, 0};
    GLRect m_RequestedScissor{0, 0, 0, 0};
    bool m_ViewportKnown = false;
    bool m_ScissorKnown = false;
};

// A setup of one colour and one depth surface: colour count 1 (0 without
// colour), level 0, no cube face.
RenderTargetSetup MakeRenderTargetSetup(RenderSurfaceBase* color, RenderSurfaceBase* depth);
