/*
 * Opens one EGL display for the process and builds contexts and surfaces on it, either with X11
 * windows or entirely offscreen. Display::Get is the root: contexts, surfaces and event polling go
 * through it, and its first call settles the platform for good. A context picks the pixel
 * configuration, which its surfaces and the contexts sharing with it reuse. A surface keeps a bare
 * pointer to its context, makes it current and presents either by an EGL swap or through a
 * shared-memory image. Injected failures are checked where contexts are created and made current,
 * so callers meet them as ordinary failures.
 */
#include "platform/gles/EGLLayer.h"

#include "platform/gles/SharedMemoryImage.h"

#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <mutex>

namespace gles
{
namespace
{
// Read once, while the display is being opened; a later change has no effect.
bool g_Headless = false;
std::atomic<InjectedFailure> g_InjectedFailure{InjectedFailure::NoFailure};

// eglGetError also resets the stored code, so this must run straight after the failing call,
// before another EGL call replaces it. A typical result is "eglCreateContext failed (EGL error
// 0x3009)".
std::string EGLErrorText(const char* what)
{
    char code[16];
    std::snprintf(code, sizeof(code), "0x%04X", eglGetError());
    return std::string(what) + " failed (EGL error " + code + ")";
}

// Callers that do not want the reason pass null.
void SetError(std::string* error, const std::string& text)
{
    if (error != nullptr)
        *error = text;
}

// Mesa's software rasteriser hands each frame to worker threads, which in
// this Mesa signal a frame's fence after the waiting thread may already have
// destroyed it: now and then a worker writes into freed memory and the heap
// breaks a while later (a fault inside the driver's own allocations, a
// ThreadSanitizer race on the fence's destruction). Rasterising on the
// calling thread has no such worker; the pixels are the same. A value the
// caller gave is kept.
void RasteriseOnTheCallingThread()
{
    setenv("LP_NUM_THREADS", "0", 0);
}

// `native` is the X connection or EGL_DEFAULT_DISPLAY, as the platform demands. Each way of
// failing gives EGL_NO_DISPLAY, on which Display::Get tries the next platform or gives up.
EGLDisplay OpenPlatformDisplay(EGLenum platform, void* native)
{
    RasteriseOnTheCallingThread();
    // The function belongs to an extension, so its address is looked up at run time and may be
    // null.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return EGL_NO_DISPLAY;
    EGLDisplay display = getPlatformDisplay(platform, native, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return EGL_NO_DISPLAY;
    return display;
}
// eglChooseConfig sorts deeper colour first and treats sizes as minimums;
// the engine's formats assume exactly 8/8/8/8 with 24-bit depth and 8-bit
// stencil, so the first config with those exact sizes is taken.
bool ChooseExactConfig(EGLDisplay display, const EGLint* attributes, EGLConfig* chosen)
{
    // With no output array the call only counts the matches. The second call fills the array and
    // sets `count` to the number written.
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, nullptr, 0, &count) || count == 0)
        return false;
    std::vector<EGLConfig> configs(static_cast<size_t>(count));
    if (!eglChooseConfig(display, attributes, configs.data(), count, &count))
        return false;
    const EGLint wanted[][2] = {{EGL_RED_SIZE, 8},   {EGL_GREEN_SIZE, 8}, {EGL_BLUE_SIZE, 8},
                                {EGL_ALPHA_SIZE, 8}, {EGL_DEPTH_SIZE, 24}, {EGL_STENCIL_SIZE, 8}};
    for (EGLint i = 0; i < count; ++i)
    {
        bool exact = true;
        // A 16/16/16/16 configuration meets the minimums of 8 and may be sorted first, but it
        // fails here on red. Once one size differs, `exact` stays false and no more attributes are
        // queried.
        for (const auto& [attribute, size] : wanted)
        {
            EGLint value = 0;
            exact = exact && eglGetConfigAttrib(display, configs[static_cast<size_t>(i)], attribute, &value) &&
                    value == size;
        }
        if (exact)
        {
            *chosen = configs[static_cast<size_t>(i)];
            return true;
        }
    }
    return false;
}

// A whole name in a blank-separated extension list.
bool HasExtension(const char* list, const char* name)
{
    // The name can also occur inside a longer one. Looking for "EGL_KHR_image" in
    // "EGL_KHR_image_base EGL_KHR_image", the first hit is followed by '_' and rejected, and the
    // search goes on to the second.
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name))
    {
        // The test for the list's start comes first, so the character before the list is never
        // read.
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends)
            return true;
    }
    return false;
}
} // namespace

void SetHeadless(bool headless)
{
    g_Headless = headless;
}

void InjectFailure(InjectedFailure failure)
{
    g_InjectedFailure = failure;
}

bool IsContextLost()
{
    return g_InjectedFailure == InjectedFailure::ContextLost;
}

// EGL is terminated before the X connection closes, because the EGL display was opened on that
// connection.
Display::~Display()
{
    if (m_Display != EGL_NO_DISPLAY)
        eglTerminate(m_Display);
    if (m_XDisplay != nullptr)
        XCloseDisplay(static_cast<::Display*>(m_XDisplay));
}

Display* Display::Get(std::string* error)
{
    static std::once_flag opened;
    // Never destroyed: surfaces and contexts released at exit still reach it.
    static Display* display = nullptr;
    static std::string openError;
    // The opening runs once even when several threads arrive together; the others wait for it. A
    // failure is final too: later calls return null with the text stored by the first attempt.
    std::call_once(opened,
                   []
                   {
                       std::unique_ptr<Display> made(new Display());
                       const char* name = std::getenv("DISPLAY");
                       // An unset or empty DISPLAY counts as having no X server, and the
                       // surfaceless platform is tried directly.
                       if (!g_Headless && name != nullptr && name[0] != '\0')
                       {
                           ::Display* x = XOpenDisplay(nullptr);
                           if (x != nullptr)
                           {
                               made->m_Display = OpenPlatformDisplay(EGL_PLATFORM_X11_KHR, x);
                               // The connection is stored only once EGL works on it, so
                               // HasWindowSystem implies a usable EGL display. Otherwise it is
                               // closed here, and the destructor has no connection to close a
                               // second time.
                               if (made->m_Display != EGL_NO_DISPLAY)
                                   made->m_XDisplay = x;
                               else
                                   XCloseDisplay(x);
                           }
                       }
                       // Reached when headless, without an X server, or when EGL refused the X
                       // display.
                       if (made->m_Display == EGL_NO_DISPLAY)
                           made->m_Display =
                               OpenPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY);
                       if (made->m_Display == EGL_NO_DISPLAY)
                       {
                           openError = EGLErrorText("eglInitialize");
                           return;
                       }
                       // Giving up ownership keeps the object alive to the end of the process. On
                       // the failure path above, the unique_ptr deletes it instead.
                       display = made.release();
                   });
    if (display == nullptr)
        SetError(error, openError);
    return display;
}

std::unique_ptr<Context> Context::Create(int api, std::string* error, Context* share)
{
    // Checked before the API code, so an injected failure gives "no context" even for Metal or an
    // unknown code.
    if (g_InjectedFailure == InjectedFailure::NoContext)
    {
        SetError(error, "no context");
        return nullptr;
    }
    if (api == kRenderingAPIMetal)
    {
        SetError(error, "no device");
        return nullptr;
    }
    if (api != kRenderingAPIOpenGLES2 && api != kRenderingAPIOpenGLES3)
    {
        SetError(error, "unknown rendering API " + std::to_string(api));
        return nullptr;
    }
    Display* display = Display::Get(error);
    if (display == nullptr)
        return nullptr;
    // EGL keeps the bound API per thread, so it is bound before each creation instead of once with
    // the display.
    if (!eglBindAPI(EGL_OPENGL_ES_API))
    {
        SetError(error, EGLErrorText("eglBindAPI"));
        return nullptr;
    }
    // With a window system the configuration must allow both kinds, since a window presenting
    // through shared memory renders into a pbuffer and others into a window surface.
    const EGLint surfaceType =
        display->HasWindowSystem() ? (EGL_WINDOW_BIT | EGL_PBUFFER_BIT) : EGL_PBUFFER_BIT;
    const EGLint renderable = api == kRenderingAPIOpenGLES3 ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_ES2_BIT;
    const EGLint attributes[] = {
        EGL_SURFACE_TYPE, surfaceType, EGL_RENDERABLE_TYPE, renderable, EGL_RED_SIZE,   8,
        EGL_GREEN_SIZE,   8,           EGL_BLUE_SIZE,       8,          EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE,   24,          EGL_STENCIL_SIZE,    8,          EGL_NONE};
    // An early return below destroys this object with no EGL context in it, which the destructor
    // accepts.
    std::unique_ptr<Context> context(new Context());
    // Taking over the configuration skips the search, so `attributes` matters for master contexts
    // only.
    if (share != nullptr)
        context->m_Config = share->m_Config;
    else if (!ChooseExactConfig(display->GetHandle(), attributes, &context->m_Config))
    {
        SetError(error, "no EGL configuration for OpenGL ES " + std::to_string(api));
        return nullptr;
    }
    // The API codes 2 and 3 equal the OpenGL ES major versions, so the code is passed on
    // unchanged.
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, api, EGL_NONE};
    context->m_Context = eglCreateContext(display->GetHandle(), context->m_Config,
                                          share != nullptr ? share->m_Context : EGL_NO_CONTEXT, contextAttributes);
    if (context->m_Context == EGL_NO_CONTEXT)
    {
        SetError(error, EGLErrorText("eglCreateContext"));
        return nullptr;
    }
    context->m_API = api;
    // From here on IsMaster is false, which is what lets MakeCurrentSurfaceless accept the
    // context.
    context->m_Shared = share != nullptr;
    return context;
}

void Context::ClearCurrent()
{
    Display* display = Display::Get(nullptr);
    if (display != nullptr)
        eglMakeCurrent(display->GetHandle(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// Currency is per thread: a context current on another thread gives false here. The first test
// keeps an empty handle from matching a thread with no context.
bool Context::IsCurrent() const
{
    return m_Context != EGL_NO_CONTEXT && eglGetCurrentContext() == m_Context;
}

bool Context::MakeCurrentSurfaceless()
{
    Display* display = Display::Get(nullptr);
    if (display == nullptr || IsMaster() || IsContextLost())
        return false;
    // EGL accepts a context without surfaces only with this extension, so its absence is reported
    // as false before trying.
    const char* extensions = eglQueryString(display->GetHandle(), EGL_EXTENSIONS);
    if (extensions == nullptr || !HasExtension(extensions, "EGL_KHR_surfaceless_context"))
        return false;
    return eglMakeCurrent(display->GetHandle(), EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context) == EGL_TRUE;
}

Context::~Context()
{
    Display* display = Display::Get(nullptr);
    if (display == nullptr || m_Context == EGL_NO_CONTEXT)
        return;
    // EGL puts off destroying a context while it is current, so it is released from this thread
    // first.
    if (eglGetCurrentContext() == m_Context)
        eglMakeCurrent(display->GetHandle(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display->GetHandle(), m_Context);
}

std::unique_ptr<Surface> Surface::Create(Context& context, int width, int height, bool windowed,
                                         std::string* error)
{
    Display* display = Display::Get(error);
    if (display == nullptr)
        return nullptr;
    if (width <= 0 || height <= 0)
    {
        SetError(error, "empty surface");
        return nullptr;
    }
    std::unique_ptr<Surface> surface(new Surface());
    // The context is not owned. It must outlive each MakeCurrent of this surface, which reads its
    // handle.
    surface->m_Context = &context;
    surface->m_Width = width;
    surface->m_Height = height;
    // A windowed request without a window system is no error: it gets a pbuffer, and callers can
    // tell by IsWindow.
    if (windowed && display->HasWindowSystem())
    {
        ::Display* x = static_cast<::Display*>(display->GetXDisplay());
        const Window window = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, static_cast<unsigned>(width),
                                                  static_cast<unsigned>(height), 0, 0, 0);
        XStoreName(x, window, "Bilm");
        // X sends only the kinds of event selected here, so a new case in PollWindowEvents may
        // need its mask added. Client messages, such as a close request, arrive without one.
        XSelectInput(x, window,
                     FocusChangeMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                         PointerMotionMask | StructureNotifyMask);
        // Taking part in this protocol makes the window manager send a message when the user
        // closes the window, instead of cutting the X connection. PollWindowEvents turns it into
        // Closed.
        Atom deleteWindow = XInternAtom(x, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(x, window, &deleteWindow, 1);
        XMapWindow(x, window);
        // Xlib buffers requests, so the window is pushed to the server now instead of at some
        // later call.
        XFlush(x);
        // Stored before the steps that can fail, so that the destructor removes the window if no
        // EGL surface can be made.
        surface->m_Window = window;
        surface->m_SharedImage = SharedMemoryImage::Create(x, window, width, height);
        // With a shared image, GL draws into a pbuffer of the window's size and presenting puts
        // its pixels into the window. Without one, GL renders to the window directly.
        if (surface->m_SharedImage != nullptr)
        {
            const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
            surface->m_Surface = eglCreatePbufferSurface(display->GetHandle(), context.GetConfig(), attributes);
        }
        else
        {
            surface->m_Surface = eglCreateWindowSurface(display->GetHandle(), context.GetConfig(),
                                                        static_cast<EGLNativeWindowType>(window), nullptr);
        }
    }
    else
    {
        const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        surface->m_Surface = eglCreatePbufferSurface(display->GetHandle(), context.GetConfig(), attributes);
    }
    if (surface->m_Surface == EGL_NO_SURFACE)
    {
        // Names the call that was really made: only a window without a shared image used
        // eglCreateWindowSurface.
        SetError(error, EGLErrorText(surface->m_Window != 0 && surface->m_SharedImage == nullptr
                                         ? "eglCreateWindowSurface"
                                         : "eglCreatePbufferSurface"));
        return nullptr;
    }
    return surface;
}

// Teardown runs against creation: the EGL surface goes first, then the shared image, and last the
// window that both may refer to.
Surface::~Surface()
{
    Display* display = Display::Get(nullptr);
    if (display == nullptr)
        return;
    if (m_Surface != EGL_NO_SURFACE)
    {
        // A current surface would only be marked for deletion, so this thread lets go of it, and
        // of its context, before it is destroyed.
        if (eglGetCurrentSurface(EGL_DRAW) == m_Surface)
            eglMakeCurrent(display->GetHandle(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroySurface(display->GetHandle(), m_Surface);
    }
    m_SharedImage.reset();
    if (m_Window != 0)
        XDestroyWindow(static_cast<::Display*>(display->GetXDisplay()), m_Window);
}

// An injected ContextLost fails here before EGL is asked, so whatever was current stays current.
bool Surface::MakeCurrent()
{
    Display* display = Display::Get(nullptr);
    return display != nullptr && !IsContextLost() &&
           eglMakeCurrent(display->GetHandle(), m_Surface, m_Surface, m_Context->GetHandle()) == EGL_TRUE;
}

bool Surface::Present()
{
    return PresentAs(false);
}

bool Surface::PresentUpsideDown()
{
    return PresentAs(true);
}

// Both public present calls end here. The flag matters only with a shared image; an EGL swap shows
// the buffer as it was drawn.
bool Surface::PresentAs(bool drawnUpsideDown)
{
    Display* display = Display::Get(nullptr);
    if (display == nullptr)
        return false;
    if (m_SharedImage != nullptr)
    {
        // The pixels come from the current read surface, so with another one current the wrong
        // image would reach the window.
        if (eglGetCurrentSurface(EGL_READ) != m_Surface)
            return false;
        GLint readFramebuffer = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
        // Framebuffer 0 is this surface's own buffer. The caller may have another framebuffer
        // bound for reading, so that binding is saved and put back.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        const bool put = m_SharedImage->PutCurrentFramebuffer(drawnUpsideDown);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
        return put;
    }
    return eglSwapBuffers(display->GetHandle(), m_Surface) == EGL_TRUE;
}

bool Surface::ReadPixels(std::vector<uint8_t>& rgba) const
{
    // Framebuffer 0 belongs to whichever surface is current, so for any other surface this refuses
    // instead of returning foreign pixels.
    if (eglGetCurrentSurface(EGL_DRAW) != m_Surface)
        return false;
    const size_t rowBytes = static_cast<size_t>(m_Width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(m_Height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR)
        return false;
    // The output is resized only after the read succeeded, so a failure leaves the caller's vector
    // as it was.
    rgba.resize(bottomUp.size());
    // GL delivers the bottom row first: with a height of 480, image row 0 is taken from GL row
    // 479.
    for (int row = 0; row < m_Height; ++row)
        std::memcpy(rgba.data() + static_cast<size_t>(row) * rowBytes,
                    bottomUp.data() + static_cast<size_t>(m_Height - 1 - row) * rowBytes, rowBytes);
    return true;
}

std::vector<WindowEvent> PollWindowEvents(const Surface& surface)
{
    std::vector<WindowEvent> events;
    Display* display = Display::Get(nullptr);
    if (display == nullptr || !surface.IsWindow())
        return events;
    ::Display* x = static_cast<::Display*>(display->GetXDisplay());
    const Atom deleteWindow = XInternAtom(x, "WM_DELETE_WINDOW", False);
    // XNextEvent blocks on an empty queue, so it is called only while XPending reports events. The
    // poll therefore returns at once when there are none.
    while (XPending(x) > 0)
    {
        XEvent event;
        XNextEvent(x, &event);
        if (event.xany.window != surface.GetWindow())
            continue;
        switch (event.type)
        {
        case FocusIn:
            events.push_back({WindowEvent::Kind::GainedFocus, std::string()});
            break;
        case FocusOut:
            events.push_back({WindowEvent::Kind::LostFocus, std::string()});
            break;
        case ClientMessage:
            // Client messages can carry other protocols, so the first data word is compared with
            // the atom registered when the window was made.
            if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow)
                events.push_back({WindowEvent::Kind::Closed, std::string()});
            break;
        case KeyPress:
        case KeyRelease:
        {
            // Index 0 picks the unshifted symbol, so Shift with A still reports "a", and the
            // Return key becomes "return". A key without a name is reported with an empty string.
            const char* name = XKeysymToString(XLookupKeysym(&event.xkey, 0));
            std::string key = name != nullptr ? name : "";
            // std::tolower is undefined for negative values, which a plain char may hold, hence
            // the cast to unsigned char.
            for (char& ch : key)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            events.push_back(
                {event.type == KeyPress ? WindowEvent::Kind::KeyPressed : WindowEvent::Kind::KeyReleased,
                 key});
            break;
        }
        case ButtonPress:
        case ButtonRelease:
            // Other buttons are ignored, including the wheel, which X reports as further button
            // numbers.
            if (event.xbutton.button == Button1)
                events.push_back({event.type == ButtonPress ? WindowEvent::Kind::PointerPressed
                                                            : WindowEvent::Kind::PointerReleased,
                                  std::string(), event.xbutton.x, event.xbutton.y});
            break;
        case MotionNotify:
            // The event's state tells which buttons are held, so movement without the first button
            // gives no event.
            if ((event.xmotion.state & Button1Mask) != 0)
                events.push_back(
                    {WindowEvent::Kind::PointerMoved, std::string(), event.xmotion.x, event.xmotion.y});
            break;
        default:
            break;
        }
    }
    return events;
}

// The initialisers record what is current before the body switches. A null surface switches
// nothing, but the destructor still restores the recorded state.
ContextCurrentGuard::ContextCurrentGuard(Surface* surface)
    : m_Display(eglGetCurrentDisplay()), m_Context(eglGetCurrentContext()),
      m_Draw(eglGetCurrentSurface(EGL_DRAW)), m_Read(eglGetCurrentSurface(EGL_READ))
{
    if (surface != nullptr)
        surface->MakeCurrent();
}

ContextCurrentGuard::~ContextCurrentGuard()
{
    Display* display = Display::Get(nullptr);
    // With no context current at construction the recorded display is EGL_NO_DISPLAY, which cannot
    // be passed back. The process's display is then used to leave the thread without a context
    // again.
    if (m_Display != EGL_NO_DISPLAY)
        eglMakeCurrent(m_Display, m_Draw, m_Read, m_Context);
    else if (display != nullptr)
        eglMakeCurrent(display->GetHandle(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}
} // namespace gles
