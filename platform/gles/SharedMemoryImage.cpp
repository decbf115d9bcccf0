/*
 * Moves rendered frames into an X window by reading GL pixels straight into a System V shared
 * memory segment that the X server has attached. Create builds the object step by step and returns
 * null as soon as a step fails; the destructor then undoes just the steps that were reached,
 * judging by the values left in the fields. PutCurrentFramebuffer reuses the one segment for each
 * frame, so it waits for the server before returning.
 */
#include "platform/gles/SharedMemoryImage.h"

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>
#include <vector>

namespace gles
{
// Allocated on the heap because the XImage keeps a pointer to `info`, which therefore must not
// move while the image exists.
struct SharedMemoryImage::Segment
{
    XShmSegmentInfo info{};
    bool attached = false;
};

namespace
{
// An attach the server refuses (a remote server cannot map the segment)
// arrives as an X error, which must not end the process.
bool g_AttachRefused = false;
// Xlib's error handler takes no user argument, so the refusal is passed back to Create through a
// global flag.
int NoteAttachError(::Display*, XErrorEvent*)
{
    g_AttachRefused = true;
    return 0;
}

// Needs a current GL context, as the extension list comes from glGetString; a null list counts as
// no support.
bool CanReadBGRA()
{
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions != nullptr && std::strstr(extensions, "GL_EXT_read_format_bgra") != nullptr;
}
} // namespace

std::unique_ptr<SharedMemoryImage> SharedMemoryImage::Create(void* display, unsigned long window, int width,
                                                             int height)
{
    ::Display* x = static_cast<::Display*>(display);
    if (x == nullptr || width <= 0 || height <= 0 || !XShmQueryExtension(x) || !CanReadBGRA())
        return nullptr;
    const int screen = DefaultScreen(x);
    std::unique_ptr<SharedMemoryImage> image(new SharedMemoryImage());
    image->m_Display = x;
    image->m_Window = window;
    image->m_Width = width;
    image->m_Height = height;
    image->m_Segment = std::make_unique<Segment>();
    XShmSegmentInfo& info = image->m_Segment->info;
    // Zero can be a real segment id, so -1 marks "none yet" for the destructor.
    info.shmid = -1;
    XImage* ximage = XShmCreateImage(x, DefaultVisual(x, screen), static_cast<unsigned>(DefaultDepth(x, screen)),
                                     ZPixmap, nullptr, &info, static_cast<unsigned>(width),
                                     static_cast<unsigned>(height));
    if (ximage == nullptr)
        return nullptr;
    image->m_Image = ximage;
    // OpenGL ES reads BGRA bytes: the server's pixels must be those, 32 bits
    // each, rows without padding.
    if (ximage->bits_per_pixel != 32 || ximage->byte_order != LSBFirst || ximage->red_mask != 0xFF0000 ||
        ximage->green_mask != 0xFF00 || ximage->blue_mask != 0xFF || ximage->bytes_per_line != width * 4)
        return nullptr;
    info.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(ximage->bytes_per_line) * static_cast<size_t>(height),
                        IPC_CREAT | 0600);
    if (info.shmid < 0)
        return nullptr;
    info.shmaddr = static_cast<char*>(shmat(info.shmid, nullptr, 0));
    if (info.shmaddr == reinterpret_cast<char*>(-1))
    {
        // shmat reports failure as -1, not null; the destructor tests for null before calling
        // shmdt.
        info.shmaddr = nullptr;
        return nullptr;
    }
    ximage->data = info.shmaddr;
    info.readOnly = False;
    // Errors from earlier requests are drained to the previous handler first, so they are not
    // mistaken for a refused attach.
    XSync(x, False);
    g_AttachRefused = false;
    XErrorHandler previous = XSetErrorHandler(NoteAttachError);
    const bool attached = XShmAttach(x, &info) != 0;
    // XShmAttach only queues the request. The round trip makes a refusal arrive while
    // NoteAttachError is still installed.
    XSync(x, False);
    XSetErrorHandler(previous);
    if (!attached || g_AttachRefused)
        return nullptr;
    image->m_Segment->attached = true;
    image->m_GC = XCreateGC(x, window, 0, nullptr);
    return image;
}

SharedMemoryImage::~SharedMemoryImage()
{
    ::Display* x = static_cast<::Display*>(m_Display);
    XShmSegmentInfo& info = m_Segment->info;
    if (m_Segment->attached)
    {
        // The server lets go of the segment before this process unmaps and removes it.
        XShmDetach(x, &info);
        XSync(x, False);
    }
    if (m_GC != nullptr)
        XFreeGC(x, static_cast<GC>(m_GC));
    if (m_Image != nullptr)
    {
        // The pixels are the segment's, not Xlib's to free.
        static_cast<XImage*>(m_Image)->data = nullptr;
        XDestroyImage(static_cast<XImage*>(m_Image));
    }
    if (info.shmaddr != nullptr)
        shmdt(info.shmaddr);
    if (info.shmid >= 0)
        shmctl(info.shmid, IPC_RMID, nullptr);
}

bool SharedMemoryImage::PutCurrentFramebuffer(bool drawnUpsideDown)
{
    ::Display* x = static_cast<::Display*>(m_Display);
    char* pixels = m_Segment->info.shmaddr;
    const size_t rowBytes = static_cast<size_t>(m_Width) * 4;
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // Rows must lie exactly width * 4 bytes apart, as in the XImage. With a caller's alignment of
    // 8, a 3 pixel row would take 16 bytes instead of 12. The old value is restored before the
    // error check, so both outcomes leave it intact.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_Width, m_Height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    if (glGetError() != GL_NO_ERROR)
        return false;
    // GL rows run from the bottom, the window's from the top.
    std::vector<char> row(drawnUpsideDown ? 0 : rowBytes);
    // Swaps rows in place from the outside in: with height 5, rows 0 and 4, then 1 and 3, while
    // row 2 stays. An upside-down framebuffer skips the loop and needs no spare row.
    for (int top = 0, bottom = m_Height - 1; !drawnUpsideDown && top < bottom; ++top, --bottom)
    {
        char* upper = pixels + static_cast<size_t>(top) * rowBytes;
        char* lower = pixels + static_cast<size_t>(bottom) * rowBytes;
        std::memcpy(row.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, row.data(), rowBytes);
    }
    if (!XShmPutImage(x, m_Window, static_cast<GC>(m_GC), static_cast<XImage*>(m_Image), 0, 0, 0, 0,
                      static_cast<unsigned>(m_Width), static_cast<unsigned>(m_Height), False))
        return false;
    // The server reads the segment while it draws: the next frame may only
    // be read into it afterwards.
    XSync(x, False);
    return true;
}
} // namespace gles
