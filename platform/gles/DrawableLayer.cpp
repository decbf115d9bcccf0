/*
 * Keeps a list of layers whose pixels live in a GL renderbuffer, and ties each layer to that
 * renderbuffer by its name and its EGL context. RenderbufferStorageFromLayer makes the tie, so it
 * has to succeed before PresentRenderbuffer can find a layer for the bound renderbuffer. A present
 * counts up and, for a layer shown in a window, blits the renderbuffer into that window.
 * ReadPresentedImage goes to the same renderbuffer later, through a temporary framebuffer. The
 * list holds bare pointers, which the layer's destructor takes out again.
 */
#include "platform/gles/DrawableLayer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace gles
{
// The header's extern declaration gives this constant external linkage. It is initialised at
// compile time, so a DrawableProperties built during static initialisation already finds its
// default colour format.
const char* const kDrawableColorFormatRGBA8 = "EAGLColorFormatRGBA8";

namespace
{
bool g_StorageFails = false;
// The layers whose storage a renderbuffer holds (main thread only, as layers are).
std::vector<DrawableLayer*> g_LayersWithStorage;

// Asks GL instead of tracking the binding, so it needs a current context; both callers check
// IsCurrent first.
GLuint BoundRenderbuffer()
{
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    return static_cast<GLuint>(bound);
}

// Does nothing for a layer that is not listed, so callers need not check first.
void Forget(DrawableLayer* layer)
{
    g_LayersWithStorage.erase(std::remove(g_LayersWithStorage.begin(), g_LayersWithStorage.end(), layer),
                              g_LayersWithStorage.end());
}
} // namespace

// Without this the list would keep a dangling pointer, which the next storage or present call
// would follow. The GL renderbuffer itself is not deleted here.
DrawableLayer::~DrawableLayer()
{
    Forget(this);
}

int DrawableLayer::GetPixelWidth() const
{
    // Rounds to nearest, with halves away from zero: 100.25 points at scale 2 are 200.5, which
    // gives 201 pixels.
    return static_cast<int>(std::lround(width * contentsScale));
}

int DrawableLayer::GetPixelHeight() const
{
    return static_cast<int>(std::lround(height * contentsScale));
}

bool RenderbufferStorageFromLayer(Context& context, DrawableLayer* layer)
{
    if (!context.IsCurrent())
        return false;
    // Name 0 means that nothing is bound, and glRenderbufferStorage would have no object to work
    // on.
    const GLuint renderbuffer = BoundRenderbuffer();
    if (renderbuffer == 0)
        return false;
    // The bound renderbuffer gives up the layer it held, if any.
    for (DrawableLayer* holder : std::vector<DrawableLayer*>(g_LayersWithStorage))
        if (holder->m_Renderbuffer == renderbuffer && holder->m_StorageContext == context.GetHandle())
        {
            // The old holder keeps its present count and storage size, but with renderbuffer 0 its
            // ReadPresentedImage returns false from now on.
            holder->m_Renderbuffer = 0;
            holder->m_StorageContext = EGL_NO_CONTEXT;
            // Forget erases from the list while this loop runs, which is why the loop walks a copy
            // of it.
            Forget(holder);
        }
    if (layer == nullptr)
    {
        // A size of 0 x 0 drops the pixels while the renderbuffer's name stays valid for a later
        // call with a layer.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 0, 0);
        return true;
    }
    const int pixelWidth = layer->GetPixelWidth();
    const int pixelHeight = layer->GetPixelHeight();
    // A refusal comes after the release above, so the bound renderbuffer is then tied to no layer.
    // A layer tied to a different renderbuffer keeps that tie.
    if (g_StorageFails || pixelWidth <= 0 || pixelHeight <= 0)
        return false;
    // Errors left by earlier GL calls are drained, so that the check after the allocation reports
    // this allocation alone.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pixelWidth, pixelHeight);
    if (glGetError() != GL_NO_ERROR)
        return false;
    // The layer may still be listed for another renderbuffer. Removing it before the push_back
    // keeps one entry for each layer.
    Forget(layer);
    layer->m_Renderbuffer = renderbuffer;
    layer->m_StorageContext = context.GetHandle();
    // The size is recorded because width, height and contentsScale are public and may change
    // later, while the renderbuffer keeps the size allocated here. Reading and copying use the
    // recorded size.
    layer->m_StorageWidth = pixelWidth;
    layer->m_StorageHeight = pixelHeight;
    g_LayersWithStorage.push_back(layer);
    return true;
}

bool PresentRenderbuffer(Context& context)
{
    if (!context.IsCurrent())
        return false;
    const GLuint renderbuffer = BoundRenderbuffer();
    // The first match is enough: giving a renderbuffer to a layer releases its previous holder, so
    // no two layers share a renderbuffer and context.
    for (DrawableLayer* layer : g_LayersWithStorage)
        if (renderbuffer != 0 && layer->m_Renderbuffer == renderbuffer &&
            layer->m_StorageContext == context.GetHandle())
        {
            // What was drawn must be complete before anyone reads the layer.
            glFlush();
            // The present counts whether or not the window copy works; CopyIntoWindow reports
            // nothing back.
            ++layer->m_PresentCount;
            if (layer->m_ShowsInWindow)
                layer->CopyIntoWindow(context);
            return true;
        }
    return false;
}

bool DrawableLayer::ReadPresentedImage(std::vector<uint8_t>& rgba, int& imageWidth, int& imageHeight) const
{
    // The count outlives the storage, so both are tested: a layer that was presented and then
    // released has a count but no renderbuffer to read.
    if (m_PresentCount == 0 || m_Renderbuffer == 0 || eglGetCurrentContext() == EGL_NO_CONTEXT)
        return false;
    // OpenGL ES 3 binds reading and drawing apart: both are put back as they
    // were, or the caller's cached read binding no longer holds.
    EGLint clientVersion = 2;
    // If the query fails the value stays 2, and the separate read binding is neither queried nor
    // restored.
    eglQueryContext(eglGetCurrentDisplay(), eglGetCurrentContext(), EGL_CONTEXT_CLIENT_VERSION,
                    &clientVersion);
    const bool separateBindings = clientVersion >= 3;
    GLint previousFramebuffer = 0;
    GLint previousReadFramebuffer = 0;
    glGetIntegerv(separateBindings ? GL_DRAW_FRAMEBUFFER_BINDING : GL_FRAMEBUFFER_BINDING,
                  &previousFramebuffer);
    if (separateBindings)
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousReadFramebuffer);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    // In OpenGL ES 3 this target sets the draw and the read binding together, which is why both
    // were saved.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Renderbuffer);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    std::vector<uint8_t> bottomUp;
    if (complete)
    {
        bottomUp.resize(static_cast<size_t>(m_StorageWidth) * m_StorageHeight * 4);
        GLint previousAlignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
        // Rows must be packed to match the buffer. Under an alignment of 8, a row of 3 pixels
        // takes 12 bytes but would be padded to 16, and the read would run past the end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, m_StorageWidth, m_StorageHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    // This must follow the bind above, which sets the read binding to the draw framebuffer as
    // well.
    if (separateBindings)
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousReadFramebuffer));
    glDeleteFramebuffers(1, &framebuffer);
    if (!complete)
        return false;
    // GL rows run from the bottom; images run from the top.
    const size_t rowBytes = static_cast<size_t>(m_StorageWidth) * 4;
    // The caller's vector and sizes are written only from here on, so a false return leaves them
    // untouched.
    rgba.resize(bottomUp.size());
    // With a height of 3, image row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int row = 0; row < m_StorageHeight; ++row)
        std::copy_n(bottomUp.data() + (m_StorageHeight - 1 - row) * rowBytes, rowBytes,
                    rgba.data() + row * rowBytes);
    imageWidth = m_StorageWidth;
    imageHeight = m_StorageHeight;
    return true;
}

// No window is made here. The flag is only set, and CopyIntoWindow creates the window at the next
// present. The call opens the process's display if nothing has done so yet.
bool DrawableLayer::ShowInWindow()
{
    Display* display = Display::Get(nullptr);
    m_ShowsInWindow = display != nullptr && display->HasWindowSystem();
    return m_ShowsInWindow;
}

void DrawableLayer::CopyIntoWindow(Context& context)
{
    // The copy is a framebuffer blit, which OpenGL ES 2 contexts lack.
    if (context.GetAPI() < kRenderingAPIOpenGLES3)
        return;
    // A window has a fixed size, so new storage of another size replaces it at the next present.
    if (m_Window == nullptr || m_Window->GetWidth() != m_StorageWidth || m_Window->GetHeight() != m_StorageHeight)
    {
        m_Window.reset();
        m_Window = Surface::Create(context, m_StorageWidth, m_StorageHeight, true, nullptr);
        // Surface::Create falls back to an offscreen pbuffer without a window system. Such a
        // surface shows nothing, so it is dropped and the next present tries again.
        if (m_Window == nullptr || !m_Window->IsWindow())
        {
            m_Window.reset();
            return;
        }
    }
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface draw = eglGetCurrentSurface(EGL_DRAW);
    const EGLSurface read = eglGetCurrentSurface(EGL_READ);
    GLint drawFramebuffer = 0, readFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The window's surface becomes the drawable of the same context, so the renderbuffer's name
    // stays valid and framebuffer 0 now means the window.
    if (!m_Window->MakeCurrent())
        return;
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Renderbuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test also clips blits, so a rectangle left by the caller would cut the copied
    // image.
    glDisable(GL_SCISSOR_TEST);
    // A window that presents through shared memory takes its rows top
    // first: the blit turns them, cheaper than the CPU would.
    const bool upsideDown = m_Window->PresentsThroughSharedMemory();
    // Swapping the destination's y bounds flips the image: at a height of 50, source row 0 lands
    // in row 49. Source and destination have the same size, so GL_NEAREST copies pixels unchanged.
    glBlitFramebuffer(0, 0, m_StorageWidth, m_StorageHeight, 0, upsideDown ? m_StorageHeight : 0, m_StorageWidth,
                      upsideDown ? 0 : m_StorageHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (upsideDown)
        m_Window->PresentUpsideDown();
    else
        m_Window->Present();
    glDeleteFramebuffers(1, &framebuffer);
    if (scissored)
        glEnable(GL_SCISSOR_TEST);
    // Binding a window may set the viewport to its size.
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    // The caller's drawables return only after the present, which needs the window's surface to be
    // current.
    eglMakeCurrent(display, draw, read, context.GetHandle());
}

void InjectLayerStorageFailure(bool fail)
{
    g_StorageFails = fail;
}
} // namespace gles
