#include "platform/gles/EGLLayer.h"

#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace gles
{
namespace
{
bool g_Headless = false;

std::string EGLErrorText(const char* what)
{
    char code[16];
    std::snprintf(code, sizeof(code), "0x%04X", eglGetError());
    return std::string(what) + " failed (EGL error " + code + ")";
}

void SetError(std::string* error, const std::string& text)
{
    if (error != nullptr)
        *error = text;
}

EGLDisplay OpenPlatformDisplay(EGLenum platform, void* native)
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return EGL_NO_DISPLAY;
    EGLDisplay display = getPlatformDisplay(platform, native, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return EGL_NO_DISPLAY;
    return display;
}
} // namespace

void SetHeadless(bool headless)
{
    g_Headless = headless;
}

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
    std::call_once(opened,
                   []
                   {
                       std::unique_ptr<Display> made(new Display());
                       const char* name = std::getenv("DISPLAY");
                       if (!g_Headless && name != nullptr && name[0] != '\0')
                       {
                           ::Display* x = XOpenDisplay(nullptr);
                           if (x != nullptr)
                           {
                               made->m_Display = OpenPlatformDisplay(EGL_PLATFORM_X11_KHR, x);
                               if (made->m_Display != EGL_NO_DISPLAY)
                                   made->m_XDisplay = x;
                               else
                                   XCloseDisplay(x);
                           }
                       }
                       if (made->m_Display == EGL_NO_DISPLAY)
                           made->m_Display =
                               OpenPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY);
                       if (made->m_Display == EGL_NO_DISPLAY)
                       {
                           openError = EGLErrorText("eglInitialize");
                           return;
                       }
                       display = made.release();
                   });
    if (display == nullptr)
        SetError(error, openError);
    return display;
}

std::unique_ptr<Context> Context::Create(int api, std::string* error)
{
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
    if (!eglBindAPI(EGL_OPENGL_ES_API))
    {
        SetError(error, EGLErrorText("eglBindAPI"));
        return nullptr;
    }
    const EGLint surfaceType =
        display->HasWindowSystem() ? (EGL_WINDOW_BIT | EGL_PBUFFER_BIT) : EGL_PBUFFER_BIT;
    const EGLint renderable = api == kRenderingAPIOpenGLES3 ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_ES2_BIT;
    const EGLint attributes[] = {
        EGL_SURFACE_TYPE, surfaceType, EGL_RENDERABLE_TYPE, renderable, EGL_RED_SIZE,   8,
        EGL_GREEN_SIZE,   8,           EGL_BLUE_SIZE,       8,          EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE,   24,          EGL_STENCIL_SIZE,    8,          EGL_NONE};
    std::unique_ptr<Context> context(new Context());
    EGLint count = 0;
    if (!eglChooseConfig(display->GetHandle(), attributes, &context->m_Config, 1, &count) || count == 0)
    {
        SetError(error, "no EGL configuration for OpenGL ES " + std::to_string(api));
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, api, EGL_NONE};
    context->m_Context =
        eglCreateContext(display->GetHandle(), context->m_Config, EGL_NO_CONTEXT, contextAttributes);
    if (context->m_Context == EGL_NO_CONTEXT)
    {
        SetError(error, EGLErrorText("eglCreateContext"));
        return nullptr;
    }
    context->m_API = api;
    return context;
}

Context::~Context()
{
    Display* display = Display::Get(nullptr);
    if (display == nullptr || m_Context == EGL_NO_CONTEXT)
        return;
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
    surface->m_Context = &context;
    surface->m_Width = width;
    surface->m_Height = height;
    if (windowed && display->HasWindowSystem())
    {
        ::Display* x = static_cast<::Display*>(display->GetXDisplay());
        const Window window = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, static_cast<unsigned>(width),
                                                  static_cast<unsigned>(height), 0, 0, 0);
        XStoreName(x, window, "Bilm");
        XSelectInput(x, window,
                     FocusChangeMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                         PointerMotionMask | StructureNotifyMask);
        Atom deleteWindow = XInternAtom(x, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(x, window, &deleteWindow, 1);
        XMapWindow(x, window);
        XFlush(x);
        surface->m_Window = window;
        surface->m_Surface = eglCreateWindowSurface(display->GetHandle(), context.GetConfig(),
                                                    static_cast<EGLNativeWindowType>(window), nullptr);
    }
    else
    {
        const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        surface->m_Surface = eglCreatePbufferSurface(display->GetHandle(), context.GetConfig(), attributes);
    }
    if (surface->m_Surface == EGL_NO_SURFACE)
    {
        SetError(error,
                 EGLErrorText(surface->m_Window != 0 ? "eglCreateWindowSurface" : "eglCreatePbufferSurface"));
        return nullptr;
    }
    return surface;
}

Surface::~Surface()
{
    Display* display = Display::Get(nullptr);
    if (display == nullptr)
        return;
    if (m_Surface != EGL_NO_SURFACE)
    {
        if (eglGetCurrentSurface(EGL_DRAW) == m_Surface)
            eglMakeCurrent(display->GetHandle(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroySurface(display->GetHandle(), m_Surface);
    }
    if (m_Window != 0)
        XDestroyWindow(static_cast<::Display*>(display->GetXDisplay()), m_Window);
}

bool Surface::MakeCurrent()
{
    Display* display = Display::Get(nullptr);
    return display != nullptr &&
           eglMakeCurrent(display->GetHandle(), m_Surface, m_Surface, m_Context->GetHandle()) == EGL_TRUE;
}

bool Surface::Present()
{
    Display* display = Display::Get(nullptr);
    return display != nullptr && eglSwapBuffers(display->GetHandle(), m_Surface) == EGL_TRUE;
}

bool Surface::ReadPixels(std::vector<uint8_t>& rgba) const
{
    if (eglGetCurrentSurface(EGL_DRAW) != m_Surface)
        return false;
    const size_t rowBytes = static_cast<size_t>(m_Width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(m_Height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR)
        return false;
    rgba.resize(bottomUp.size());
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
            if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow)
                events.push_back({WindowEvent::Kind::Closed, std::string()});
            break;
        case KeyPress:
        case KeyRelease:
        {
            const char* name = XKeysymToString(XLookupKeysym(&event.xkey, 0));
            std::string key = name != nullptr ? name : "";
            for (char& ch : key)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            events.push_back(
                {event.type == KeyPress ? WindowEvent::Kind::KeyPressed : WindowEvent::Kind::KeyReleased,
                 key});
            break;
        }
        default:
            break;
        }
    }
    return events;
}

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
    if (m_Display != EGL_NO_DISPLAY)
        eglMakeCurrent(m_Display, m_Draw, m_Read, m_Context);
    else if (display != nullptr)
        eglMakeCurrent(display->GetHandle(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}
} // namespace gles
