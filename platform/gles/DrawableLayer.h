#pragma once
// Stands in for Core Animation's EAGL layer (CAEAGLLayer) and the two EAGL
// context calls that use it: giving the bound renderbuffer its storage from a
// layer (renderbufferStorage:fromDrawable:) and presenting that renderbuffer
// (presentRenderbuffer:).
//
// A layer has bounds in points, a contents scale, an opacity flag and its
// drawable properties. Its storage is an RGBA8 renderbuffer of its size in
// pixels. Presenting counts the present and keeps the renderbuffer; what was
// presented last is read into an image only when someone asks (the
// screenshot writer, a test), so presenting costs no read-back. A layer asked
// to show in a window copies each present into an X11 window of its pixel
// size, where the display has a window system.

#include "platform/gles/EGLLayer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gles
{
extern const char* const kDrawableColorFormatRGBA8;

struct DrawableProperties
{
    bool retainedBacking = false;
    std::string colorFormat = kDrawableColorFormatRGBA8;
};

class DrawableLayer
{
public:
    DrawableLayer() = default;
    ~DrawableLayer();
    DrawableLayer(const DrawableLayer&) = delete;
    DrawableLayer& operator=(const DrawableLayer&) = delete;

    // Size in points; the pixel size is the size times the contents scale, rounded.
    float width = 0;
    float height = 0;
    float contentsScale = 1;
    bool opaque = false;
    DrawableProperties drawableProperties;

    int GetPixelWidth() const;
    int GetPixelHeight() const;

    // The renderbuffer that holds the layer's storage; 0 when none does.
    uint32_t GetStorageRenderbuffer() const { return m_Renderbuffer; }
    int GetPresentCount() const { return m_PresentCount; }

    // Reads the renderbuffer presented last as RGBA rows, top row first. A
    // context of the sharegroup that presented it must be current. False when
    // nothing was presented or it cannot be read.
    bool ReadPresentedImage(std::vector<uint8_t>& rgba, int& width, int& height) const;

    // Every later present of an OpenGL ES 3 context also shows in a window
    // (made at the first one); false when the display has no window system.
    bool ShowInWindow();
    // The window's surface, for its events; null until a present made it.
    const Surface* GetWindowSurface() const { return m_Window.get(); }

private:
    friend bool RenderbufferStorageFromLayer(Context& context, DrawableLayer* layer);
    friend bool PresentRenderbuffer(Context& context);

    // The renderbuffer and the context it was named in.
    uint32_t m_Renderbuffer = 0;
    EGLContext m_StorageContext = EGL_NO_CONTEXT;
    int m_StorageWidth = 0;
    int m_StorageHeight = 0;
    int m_PresentCount = 0;
    bool m_ShowsInWindow = false;
    std::unique_ptr<Surface> m_Window;

    // Copies the presented renderbuffer into the window and swaps it; the
    // context's bindings, scissor and current drawables are as they were.
    void CopyIntoWindow(Context& context);
};

// Gives the renderbuffer bound to GL_RENDERBUFFER in the current context (which
// must be `context`) RGBA8 storage of the layer's pixel size; a layer's storage
// moves to the renderbuffer that asked last. A null layer releases the bound
// renderbuffer's layer storage. False when the context is not current, no
// renderbuffer is bound, the layer has no pixels or storage fails.
bool RenderbufferStorageFromLayer(Context& context, DrawableLayer* layer);

// Presents the renderbuffer bound to GL_RENDERBUFFER: the layer whose storage
// it holds counts the present. False when it holds no layer's storage.
bool PresentRenderbuffer(Context& context);

// Makes every RenderbufferStorageFromLayer with a layer fail, as when the
// system refuses a drawable.
void InjectLayerStorageFailure(bool fail);
} // namespace gles
