/*
 * Maps render target setups to GL framebuffer objects and tracks the bound framebuffer, viewport
 * and scissor. SetRenderTarget records the active setup and finds or builds its framebuffer under
 * a key of object names; BindCurrent then makes the default or the active setup current and sends
 * rectangles that changed. Active and current setups each have a valid flag, because destroying a
 * surface can take away either one. In that case the framebuffers using the surface's objects go
 * first, the bindings are repaired next, and the objects are deleted last.
 */
#include "Runtime/GfxDevice/GLES/FramebufferCacheGLES.h"

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESHooks.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"

#include <algorithm>
#include <tuple>

namespace
{
const RenderSurfaceGLES* AsGLES(const RenderSurfaceBase* surface)
{
    // The downcast is unchecked: every surface put into a setup must really be a
    // RenderSurfaceGLES. Null stays null.
    return static_cast<const RenderSurfaceGLES*>(surface);
}
} // namespace

RenderTargetSetup MakeRenderTargetSetup(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    RenderTargetSetup setup{};
    setup.color[0] = color;
    setup.colorCount = color != nullptr ? 1 : 0;
    setup.depth = depth;
    setup.mipLevel = 0;
    // No particular face. AttachColor clamps the value, so a cube map rendered with -1 gets face 0
    // (+X).
    setup.cubeFace = -1;
    return setup;
}

// The key holds object names, not surface addresses, so setups whose surfaces hold the same
// objects share one framebuffer. Mip level and face belong to it as well: rendering to the six
// faces of a cube map makes six entries.
FramebufferKeyGLES FramebufferKeyGLES::Of(const RenderTargetSetup& setup)
{
    FramebufferKeyGLES key;
    const int count = ColorCountOf(setup);
    // A single colour without storage counts as no colour, which agrees with CreateFramebuffer:
    // its draw buffer list is {GL_NONE} in both cases. With several colours the slots stay,
    // because the index is also the attachment number.
    key.colorCount = count == 1 && !SurfaceHasStorage(setup.color[0]) ? 0 : count;
    for (int i = 0; i < key.colorCount; ++i)
    {
        const RenderSurfaceGLES* color = AsGLES(setup.color[i]);
        if (color != nullptr)
            key.color[i] = {static_cast<uint32_t>(color->textureID), color->renderbuffer};
    }
    key.hasDepth = SurfaceHasStorage(setup.depth);
    if (key.hasDepth)
    {
        const RenderSurfaceGLES* depth = AsGLES(setup.depth);
        key.depthRenderbuffer = depth->renderbuffer;
        key.depthTexture = static_cast<uint32_t>(depth->textureID);
        key.stencilRenderbuffer = depth->stencilRenderbuffer;
    }
    key.mipLevel = setup.mipLevel;
    key.cubeFace = setup.cubeFace;
    return key;
}

SurfaceObjectsGLES SurfaceObjectsGLES::Of(const RenderSurfaceGLES& surface)
{
    return {static_cast<uint32_t>(surface.textureID), surface.renderbuffer, surface.stencilRenderbuffer};
}

// Zero means "no object" and must match nothing. Without the zero tests, a surface with only a
// renderbuffer, say {0, 7, 0}, would match each key that has a colour texture of 0, whatever its
// renderbuffer.
bool FramebufferKeyGLES::Uses(const SurfaceObjectsGLES& objects) const
{
    for (int i = 0; i < colorCount; ++i)
        if ((objects.texture != 0 && color[i].texture == objects.texture) ||
            (objects.renderbuffer != 0 && color[i].renderbuffer == objects.renderbuffer))
            return true;
    if (!hasDepth)
        return false;
    return (objects.texture != 0 && depthTexture == objects.texture) ||
           (objects.renderbuffer != 0 && depthRenderbuffer == objects.renderbuffer) ||
           (objects.stencilRenderbuffer != 0 && stencilRenderbuffer == objects.stencilRenderbuffer);
}

// Colour counts are compared first so that the loop visits the same number of slots in both keys;
// slots past the count take no part. Two keys with one colour each, textures 5 and 7, are decided
// at the texture, and the fields after it are not looked at.
bool operator<(const FramebufferKeyGLES& a, const FramebufferKeyGLES& b)
{
    if (a.colorCount != b.colorCount)
        return a.colorCount < b.colorCount;
    for (int i = 0; i < a.colorCount; ++i)
    {
        if (a.color[i].texture != b.color[i].texture)
            return a.color[i].texture < b.color[i].texture;
        if (a.color[i].renderbuffer != b.color[i].renderbuffer)
            return a.color[i].renderbuffer < b.color[i].renderbuffer;
    }
    return std::tie(a.hasDepth, a.depthRenderbuffer, a.depthTexture, a.stencilRenderbuffer, a.mipLevel,
                    a.cubeFace) < std::tie(b.hasDepth, b.depthRenderbuffer, b.depthTexture,
                                           b.stencilRenderbuffer, b.mipLevel, b.cubeFace);
}

FramebufferCacheGLES::FramebufferCacheGLES(GLApi& api, GfxDeviceGLESHooks& device)
    : m_Api(api), m_Device(device)
{
}

FramebufferCacheGLES::~FramebufferCacheGLES()
{
    DestroyBlitProgram(m_Api, m_BlitProgram);
    // Framebuffers registered as external stay alive because their owner deletes them; the default
    // one is left alone too.
    for (auto& [key, framebuffer] : m_Framebuffers)
        if (framebuffer != m_DefaultFramebuffer && m_ExternalFramebuffers.count(framebuffer) == 0)
            m_Api.DeleteFramebuffer(framebuffer, 0);
}

void FramebufferCacheGLES::SetupDefaultFramebuffer(GLuint framebuffer)
{
    m_BackBufferColor = RenderSurfaceGLES();
    m_BackBufferColor.samples = 1;
    m_BackBufferColor.dim = 2;
    m_BackBufferColor.colorSurface = 1;
    m_BackBufferColor.backBuffer = 1;
    m_BackBufferDepth = RenderSurfaceGLES();
    m_BackBufferDepth.samples = 1;
    m_BackBufferDepth.dim = 2;
    m_BackBufferDepth.backBuffer = 1;
    m_DefaultSetup = MakeRenderTargetSetup(&m_BackBufferColor, &m_BackBufferDepth);
    // kNoName asks for a newly generated framebuffer object; any other name is taken as given.
    if (framebuffer == GLApi::kNoName)
        framebuffer = m_Api.GenFramebuffer();
    // Entered under its key like any other setup, so GetOrCreateFramebuffer finds the default
    // framebuffer instead of building a second one for the back buffer.
    RegisterFramebuffer(m_DefaultSetup, framebuffer);
    m_DefaultFramebuffer = framebuffer;
}

void FramebufferCacheGLES::SetDefaultSurfaces(const RenderSurfaceGLES& color, const RenderSurfaceGLES& depth,
                                              GLuint framebuffer)
{
    // Overwritten in place: setups that point at these two members, such as an active setup
    // redirected by SetRenderTarget, see the new values through the same pointers.
    m_BackBufferColor = color;
    m_BackBufferDepth = depth;
    m_DefaultSetup = MakeRenderTargetSetup(&m_BackBufferColor, &m_BackBufferDepth);
    if (framebuffer == GLApi::kNoName)
        framebuffer = m_Api.GenFramebuffer();
    RegisterFramebuffer(m_DefaultSetup, framebuffer);
    m_DefaultFramebuffer = framebuffer;
}

void FramebufferCacheGLES::RegisterFramebuffer(const RenderTargetSetup& setup, GLuint framebuffer)
{
    m_Framebuffers[FramebufferKeyGLES::Of(setup)] = framebuffer;
}

void FramebufferCacheGLES::RegisterExternalFramebuffer(const RenderTargetSetup& setup, GLuint framebuffer)
{
    RegisterFramebuffer(setup, framebuffer);
    // This mark keeps the destructor and DeleteFramebuffersUsing from deleting a name the cache
    // does not own.
    m_ExternalFramebuffers.insert(framebuffer);
}

GLuint FramebufferCacheGLES::GetOrCreateFramebuffer(const RenderTargetSetup& setup)
{
    const FramebufferKeyGLES key = FramebufferKeyGLES::Of(setup);
    auto found = m_Framebuffers.find(key);
    if (found != m_Framebuffers.end())
        return found->second;
    // Reached once per key; the result is reused until a surface it uses is destroyed or
    // ForgetFramebuffers drops the records.
    const GLuint framebuffer = CreateFramebuffer(setup);
    m_Framebuffers.emplace(key, framebuffer);
    return framebuffer;
}

GLuint FramebufferCacheGLES::CreateFramebuffer(const RenderTargetSetup& setup)
{
    const GLuint framebuffer = m_Api.GenFramebuffer();
    // GL edits the attachments of the bound framebuffer, so the new one has to be bound while it
    // is built. The earlier binding is put back at the end, and a cache miss does not change the
    // target of later draws.
    const GLuint previous = m_Api.GetBoundFramebuffer(0);
    m_Api.BindFramebuffer(0, framebuffer);
    const int count = ColorCountOf(setup);
    std::vector<GLenum> drawBuffers;
    for (int i = 0; i < count; ++i)
    {
        const bool stored = SurfaceHasStorage(setup.color[i]);
        if (stored)
            AttachColor(setup, i);
        // GL ES wants entry i to be either attachment i or GL_NONE, so a slot without storage is
        // filled rather than skipped. With storage in slots 0 and 2 only, the list is attachment
        // 0, GL_NONE, attachment 2.
        drawBuffers.push_back(stored ? GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i) : GL_NONE);
    }
    if (SurfaceHasStorage(setup.depth))
        AttachDepth(*AsGLES(setup.depth));
    if (m_Api.GetCaps().gles.hasDrawBuffers)
    {
        if (!drawBuffers.empty())
            m_Api.DrawBuffers(static_cast<int>(drawBuffers.size()), drawBuffers.data());
        else
        {
            // A new framebuffer object draws to colour attachment 0 by default. A depth-only one
            // has nothing there, so colour output is turned off explicitly.
            const GLenum none = GL_NONE;
            m_Api.DrawBuffers(1, &none);
        }
    }
    if (previous != GLApi::kNoName)
        m_Api.BindFramebuffer(0, previous);
    return framebuffer;
}

void FramebufferCacheGLES::AttachColor(const RenderTargetSetup& setup, int index)
{
    const RenderSurfaceGLES& color = *AsGLES(setup.color[index]);
    const GLenum attachment = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index);
    const GLenum target = m_Api.GetTables().FramebufferTarget(0);
    // The surface stores the engine's texture ID, and the GL name is looked up when attaching. If
    // there is none, the colour comes from the renderbuffer.
    const GLuint texture = color.textureID != 0 ? m_Device.GetGLTexture(color.textureID) : 0;
    if (texture == 0)
    {
        m_Api.gl.FramebufferRenderbuffer(target, attachment, GL_RENDERBUFFER, color.renderbuffer);
        return;
    }
    int level = setup.mipLevel;
    // Falls back to level 0 with a warning. The key keeps the level that was asked for, so the
    // warning appears when a framebuffer is built, not on each later use of it.
    if (level != 0 && !m_Api.GetCaps().gles.hasRenderToMipLevels)
    {
        ReportLogMessage(
            "Warning: Rendering to mipmap levels other than zero is not supported on this device", 0, "", 0,
            kLogModeWarning);
        level = 0;
    }
    // Only cube maps (dim 4) use the face. It is clamped to the six valid targets: -1 becomes 0
    // and 7 becomes 5.
    const GLenum textureTarget = color.dim == 4 ? GL_TEXTURE_CUBE_MAP_POSITIVE_X +
                                                      static_cast<GLenum>(std::clamp(setup.cubeFace, 0, 5))
                                                : GL_TEXTURE_2D;
    // With auto-resolve the driver renders multisampled and resolves into the single-sampled
    // texture itself, so no separate resolve blit is needed.
    if (color.samples > 1 && m_Api.GetCaps().hasMultiSampleAutoResolve &&
        m_Api.gl.FramebufferTexture2DMultisample != nullptr)
        m_Api.gl.FramebufferTexture2DMultisample(target, attachment, textureTarget, texture, level,
                                                 color.samples);
    else
        m_Api.gl.FramebufferTexture2D(target, attachment, textureTarget, texture, level);
}

void FramebufferCacheGLES::AttachDepth(const RenderSurfaceGLES& depth)
{
    const GLenum target = m_Api.GetTables().FramebufferTarget(0);
    const bool formatHasStencil = m_Api.GetTables().FormatHasStencil(depth.formatRow);
    const GLuint texture = depth.textureID != 0 ? m_Device.GetGLTexture(depth.textureID) : 0;
    if (texture != 0)
    {
        m_Api.gl.FramebufferTexture2D(target, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        // A separate stencil renderbuffer takes precedence. Otherwise the depth texture also
        // serves as stencil, provided its format has stencil bits and the device can attach them
        // from a texture; failing both, no stencil is attached.
        if (depth.stencilRenderbuffer != 0)
            m_Api.gl.FramebufferRenderbuffer(target, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                             depth.stencilRenderbuffer);
        else if (formatHasStencil && m_Api.GetCaps().hasStencilInDepthTexture)
            m_Api.gl.FramebufferTexture2D(target, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        return;
    }
    m_Api.gl.FramebufferRenderbuffer(target, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.renderbuffer);
    // A packed depth-stencil renderbuffer is attached to both points. Name 0 leaves the stencil
    // point empty.
    const GLuint stencil = depth.stencilRenderbuffer != 0 ? depth.stencilRenderbuffer
                           : formatHasStencil             ? depth.renderbuffer
                                                          : 0;
    m_Api.gl.FramebufferRenderbuffer(target, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
}

// Chooses the target without making it current; BindCurrent(1) does that. Both requested
// rectangles are reset to the full target here, so a custom viewport or scissor has to be set
// after this call.
GLuint FramebufferCacheGLES::SetRenderTarget(const RenderTargetSetup& setup)
{
    FlushPendingDiscards();
    m_ActiveSetup = setup;
    // A surface of width 0 is taken to mean the back buffer. It is replaced before the size and
    // the framebuffer key are read, so both come from the cache's own surfaces.
    for (int i = 0; i < ColorCountOf(m_ActiveSetup); ++i)
        if (m_ActiveSetup.color[i] != nullptr && m_ActiveSetup.color[i]->width == 0)
            m_ActiveSetup.color[i] = &m_BackBufferColor;
    if (m_ActiveSetup.depth != nullptr && m_ActiveSetup.depth->width == 0)
        m_ActiveSetup.depth = &m_BackBufferDepth;
    m_ActiveValid = true;
    m_Dirty = true;
    // The first colour decides the size, or the depth surface when there is no colour. A 1024 by
    // 512 target gives {0, 0, 1024, 512}; with neither surface the rectangle is empty.
    const RenderSurfaceBase* color =
        m_ActiveSetup.colorCount > 0 ? m_ActiveSetup.color[0] : m_ActiveSetup.depth;
    const int width = color != nullptr ? color->width : 0;
    const int height = color != nullptr ? color->height : 0;
    m_RequestedViewport = m_RequestedScissor = GLRect{0, 0, width, height};
    m_ActiveFramebuffer = GetOrCreateFramebuffer(m_ActiveSetup);
    return m_ActiveFramebuffer;
}

// 0 selects the default setup and 1 the active one. Any other value, like the 2 passed by the
// setters, keeps the current setup and just brings GL up to date; so does 1 when no active setup
// is valid.
void FramebufferCacheGLES::BindCurrent(int which)
{
    if (which == 0)
    {
        m_CurrentSetup = m_DefaultSetup;
        m_CurrentFramebuffer = m_DefaultFramebuffer;
        m_CurrentValid = true;
    }
    else if (which == 1 && m_ActiveValid)
    {
        m_CurrentSetup = m_ActiveSetup;
        m_CurrentFramebuffer = m_ActiveFramebuffer;
        m_CurrentValid = true;
    }
    m_Api.BindFramebuffer(0, m_CurrentFramebuffer);
    // Rectangles are sent only when they differ from the last ones sent, or when it is not known
    // what GL holds.
    if (!m_ViewportKnown || !(m_Viewport == m_RequestedViewport))
    {
        m_Api.gl.Viewport(m_RequestedViewport.x, m_RequestedViewport.y, m_RequestedViewport.width,
                          m_RequestedViewport.height);
        m_Viewport = m_RequestedViewport;
        m_ViewportKnown = true;
    }
    if (!m_ScissorKnown || !(m_Scissor == m_RequestedScissor))
    {
        m_Api.gl.Scissor(m_RequestedScissor.x, m_RequestedScissor.y, m_RequestedScissor.width,
                         m_RequestedScissor.height);
        m_Scissor = m_RequestedScissor;
        m_ScissorKnown = true;
    }
}

void FramebufferCacheGLES::SetViewport(const GLRect& rect)
{
    m_RequestedViewport = rect;
    // While m_Dirty is set the rectangle is only recorded, and the next BindCurrent sends it.
    // Binding now would apply it to the previous target.
    if (!m_Dirty)
        BindCurrent(2);
}

void FramebufferCacheGLES::SetScissor(const GLRect& rect)
{
    m_RequestedScissor = rect;
    if (!m_Dirty)
        BindCurrent(2);
}

// Compares surface addresses, unlike FramebufferKeyGLES::Uses, which compares object names. A copy
// of a surface therefore does not count as the same one.
bool FramebufferCacheGLES::SetupUses(const RenderTargetSetup& setup, const RenderSurfaceBase* surface)
{
    for (int i = 0; i < ColorCountOf(setup); ++i)
        if (setup.color[i] == surface)
            return true;
    return setup.depth == surface;
}

void FramebufferCacheGLES::DeleteFramebuffersUsing(const SurfaceObjectsGLES& objects)
{
    const GLuint previous = m_Api.GetBoundFramebuffer(0);
    bool previousDeleted = false;
    const GLenum target = m_Api.GetTables().FramebufferTarget(0);
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();)
    {
        // The default framebuffer is kept even if its key names one of the objects, since the
        // bindings fall back to it.
        if (!it->first.Uses(objects) || it->second == m_DefaultFramebuffer)
        {
            ++it;
            continue;
        }
        GLuint framebuffer = it->second;
        if (m_ExternalFramebuffers.count(framebuffer) != 0)
        {
            // Its owner deletes it; the name may come back for other objects.
            m_ExternalFramebuffers.erase(framebuffer);
            it = m_Framebuffers.erase(it);
            continue;
        }
        previousDeleted = previousDeleted || framebuffer == previous;
        // Bound because attachments can only be changed on the bound framebuffer. Attaching
        // renderbuffer 0 detaches whatever image is there, textures included, so the objects are
        // released before the framebuffer is deleted.
        m_Api.BindFramebuffer(0, framebuffer);
        for (int i = 0; i < it->first.colorCount; ++i)
            m_Api.gl.FramebufferRenderbuffer(target, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i),
                                             GL_RENDERBUFFER, 0);
        m_Api.gl.FramebufferRenderbuffer(target, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        m_Api.gl.FramebufferRenderbuffer(target, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        m_Api.DeleteFramebuffer(framebuffer, m_DefaultFramebuffer);
        it = m_Framebuffers.erase(it);
    }
    // If the framebuffer bound on entry was among those deleted, its name must not be bound again.
    if (!previousDeleted && previous != GLApi::kNoName)
        m_Api.BindFramebuffer(0, previous);
}

void FramebufferCacheGLES::DestroySurface(RenderSurfaceGLES& surface)
{
    // Has to run while the surface still holds its names; they are zeroed below, and zero names
    // match no framebuffer.
    DeleteFramebuffersUsing(SurfaceObjectsGLES::Of(surface));
    if (m_ActiveValid && SetupUses(m_ActiveSetup, &surface))
    {
        m_ActiveValid = false;
        ReportLogMessage(
            "RenderTexture warning: Destroying active render texture. Switching to main context.", 0, "", 0,
            kLogModeError);
    }
    if (m_CurrentValid && SetupUses(m_CurrentSetup, &surface))
        m_CurrentValid = false;
    // Comes before the objects are deleted, so the setups in use no longer refer to this surface
    // when its storage goes.
    RepairBindings();
    // The surface forgets what it held, so destroying it again deletes
    // nothing that may by then belong to someone else.
    const bool owned = (surface.flags & kSurfaceExternalObjects) == 0;
    // Objects owned elsewhere are only let go: the texture ID is unregistered and the renderbuffer
    // names are forgotten, with no GL deletion.
    if (surface.textureID != 0 && owned)
        m_Device.GetDevice().DeleteTexture(surface.textureID);
    else if (surface.textureID != 0)
        m_Device.GetDevice().UnregisterNativeTexture(surface.textureID);
    surface.textureID = 0;
    for (GLuint* renderbuffer : {&surface.renderbuffer, &surface.stencilRenderbuffer})
    {
        if (*renderbuffer != 0 && owned)
            m_Api.DeleteRenderbuffer(*renderbuffer);
        *renderbuffer = 0;
    }
}

// If only the current setup was lost, the active one is bound. If both were lost, the default is
// bound and the active setup stays invalid until the next SetRenderTarget. If only the active one
// was lost, the default setup becomes active and the binding stays.
void FramebufferCacheGLES::RepairBindings()
{
    if (!m_CurrentValid && m_ActiveValid)
        BindCurrent(1);
    else if (!m_CurrentValid && !m_ActiveValid)
        BindCurrent(0);
    else if (m_CurrentValid && !m_ActiveValid)
        SetRenderTarget(m_DefaultSetup);
}

void FramebufferCacheGLES::ForgetSurfaceOfOtherContext(const RenderSurfaceGLES& surface)
{
    if (SetupUses(m_ActiveSetup, &surface))
        m_ActiveValid = false;
    if (SetupUses(m_CurrentSetup, &surface))
        m_CurrentValid = false;
    // GL contexts do not share framebuffer objects, so the deletion waits for ProcessPendingPurges
    // and no GL call is made here. The names are copied, which lets the surface go away before
    // then.
    m_PendingPurges.push_back(SurfaceObjectsGLES::Of(surface));
}

void FramebufferCacheGLES::ProcessPendingPurges()
{
    // Taken out first: deleting rebinds, and nothing here may add to the list.
    std::vector<SurfaceObjectsGLES> purges;
    purges.swap(m_PendingPurges);
    // Makes GL calls on this cache's framebuffers, so their context has to be current.
    for (const SurfaceObjectsGLES& objects : purges)
        DeleteFramebuffersUsing(objects);
}

// Drops the records without deleting any GL object, so names that are no longer valid never reach
// GL. The default setup and its framebuffer name survive and are registered again below.
void FramebufferCacheGLES::ForgetFramebuffers()
{
    m_Framebuffers.clear();
    const bool defaultIsExternal = m_ExternalFramebuffers.count(m_DefaultFramebuffer) != 0;
    m_ExternalFramebuffers.clear();
    // The default framebuffer keeps its external mark, so it is still not deleted if another one
    // becomes the default later.
    if (defaultIsExternal)
        m_ExternalFramebuffers.insert(m_DefaultFramebuffer);
    m_PendingPurges.clear();
    m_BlitProgram = BlitProgramGLES();
    RegisterFramebuffer(m_DefaultSetup, m_DefaultFramebuffer);
    m_CurrentValid = m_ActiveValid = false;
    // Forces the next BindCurrent to send both rectangles, even if they equal the last ones sent.
    m_ViewportKnown = m_ScissorKnown = false;
    m_Dirty = false;
}
