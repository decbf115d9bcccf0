#pragma once
// Stands in for EAGL: rendering contexts for OpenGL ES 2 and 3 (EAGLContext)
// and the drawable they render to (CAEAGLLayer), on EGL with Mesa's OpenGL ES.
//
// One display serves the process: an X11 display when a window is wanted and
// $DISPLAY can be opened, else Mesa's surfaceless platform, whose drawables
// are offscreen pbuffers. API code 4 (Metal) has no device here and fails with
// "no device".

#include <EGL/egl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gles
{
enum RenderingAPI : int
{
    kRenderingAPINone = 0,
    kRenderingAPIOpenGLES2 = 2,
    kRenderingAPIOpenGLES3 = 3,
    kRenderingAPIMetal = 4,
};

// Chooses windowless operation; only before the display is first used.
void SetHeadless(bool headless);

class Display
{
public:
    // The process's display, opened on first use; null (with `error`) when
    // EGL cannot be initialised at all.
    static Display* Get(std::string* error);

    EGLDisplay GetHandle() const { return m_Display; }
    // An X11 display: windows can be made.
    bool HasWindowSystem() const { return m_XDisplay != nullptr; }
    void* GetXDisplay() const { return m_XDisplay; }

    ~Display();

private:
    Display() = default;
    EGLDisplay m_Display = EGL_NO_DISPLAY;
    void* m_XDisplay = nullptr;
};

class Context
{
public:
    // A context for API code 2 or 3; null with `error` otherwise ("no device"
    // for 4, "unknown rendering API" for other codes, "no context" when EGL
    // makes none). With `share` the new context shares objects with it and
    // uses its configuration; without, it is a master context, configured
    // exactly 8/8/8/8 with 24-bit depth and 8-bit stencil.
    static std::unique_ptr<Context> Create(int api, std::string* error, Context* share = nullptr);
    // Leaves the calling thread with no current context.
    static void ClearCurrent();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    int GetAPI() const { return m_API; }
    EGLContext GetHandle() const { return m_Context; }
    EGLConfig GetConfig() const { return m_Config; }
    bool IsMaster() const { return !m_Shared; }
    bool IsCurrent() const;
    // Current on the calling thread with no drawable, for a shared context
    // that only draws into framebuffers of its own. A master context always
    // has a drawable (framebuffer 0 must be complete), so it is refused.
    bool MakeCurrentSurfaceless();

private:
    Context() = default;
    int m_API = kRenderingAPINone;
    bool m_Shared = false;
    EGLContext m_Context = EGL_NO_CONTEXT;
    EGLConfig m_Config = nullptr;
};

class SharedMemoryImage;

class Surface
{
public:
    // An X11 window when the display has a window system and `windowed` is
    // set, else an offscreen pbuffer. Null with `error` when neither works.
    // A window whose server shares memory with this process renders into a
    // pbuffer of its size and presents through the shared segment; other
    // windows present through EGL. Its context must be current.
    static std::unique_ptr<Surface> Create(Context& context, int width, int height, bool windowed,
                                           std::string* error);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    bool MakeCurrent();
    bool Present();
    // Present for a framebuffer drawn upside down (a blit flipped it): a
    // window presenting through shared memory then reads it without turning
    // its rows on the CPU. Other surfaces present it as it is.
    bool PresentUpsideDown();
    bool IsWindow() const { return m_Window != 0; }
    bool PresentsThroughSharedMemory() const { return m_SharedImage != nullptr; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    unsigned long GetWindow() const { return m_Window; }
    // The colour buffer as RGBA rows from the top; the surface must be current.
    bool ReadPixels(std::vector<uint8_t>& rgba) const;

private:
    Surface() = default;
    bool PresentAs(bool drawnUpsideDown);
    Context* m_Context = nullptr;
    EGLSurface m_Surface = EGL_NO_SURFACE;
    std::unique_ptr<SharedMemoryImage> m_SharedImage;
    unsigned long m_Window = 0;
    int m_Width = 0;
    int m_Height = 0;
};

// What the window system reports for a surface's window.
struct WindowEvent
{
    enum class Kind
    {
        GainedFocus,
        LostFocus,
        Closed,
        KeyPressed,
        KeyReleased,
        // The primary pointer button, and the pointer moving while it is held.
        PointerPressed,
        PointerMoved,
        PointerReleased,
    };
    Kind kind;
    // Keys: the key's name in lower case ("a", "space", "return", "left").
    std::string key;
    // Pointer events: the position in the window's pixels, origin top-left.
    int x = 0;
    int y = 0;
};

// The events waiting for the surface's window, oldest first; none for an
// offscreen surface.
std::vector<WindowEvent> PollWindowEvents(const Surface& surface);

// Makes the surface's context current for its lifetime and restores the
// context and drawables current before.
class ContextCurrentGuard
{
public:
    explicit ContextCurrentGuard(Surface* surface);
    ~ContextCurrentGuard();
    ContextCurrentGuard(const ContextCurrentGuard&) = delete;
    ContextCurrentGuard& operator=(const ContextCurrentGuard&) = delete;

private:
    EGLDisplay m_Display;
    EGLContext m_Context;
    EGLSurface m_Draw;
    EGLSurface m_Read;
};

// Failures tests can provoke: NoContext makes every context creation fail
// with "no context"; ContextLost makes every make-current fail, as after a
// reset of the device.
enum class InjectedFailure
{
    NoFailure,
    NoContext,
    ContextLost,
};
void InjectFailure(InjectedFailure failure);
bool IsContextLost();

// Writes RGBA rows (top first) as an 8-bit PNG; false when the file cannot be written.
bool WritePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
} // namespace gles
