#pragma once
// A window's frames handed to the X server through a shared memory segment
// (MIT-SHM): the server reads the pixels where they lie instead of taking
// each frame's 2.9 MB through its socket, which cost it more time a frame
// than the engine's own work. Only where the server offers the extension,
// shares memory with this process (a local server) and shows 32-bit pixels
// in the byte order OpenGL ES can read them in; elsewhere Create answers
// null and the window presents through EGL as before.

#include <cstdint>
#include <memory>

namespace gles
{
class SharedMemoryImage
{
public:
    // `display` is an Xlib display, `window` one of its windows.
    static std::unique_ptr<SharedMemoryImage> Create(void* display, unsigned long window, int width, int height);
    ~SharedMemoryImage();
    SharedMemoryImage(const SharedMemoryImage&) = delete;
    SharedMemoryImage& operator=(const SharedMemoryImage&) = delete;

    // Reads the current read framebuffer (the whole image's size) into the
    // segment, top row first, and has the server draw it into the window;
    // returns once the server has, so the next frame may overwrite it. A
    // framebuffer drawn upside down (its first GL row the image's top, as a
    // flipping blit leaves it) is read as it is; else its rows are turned.
    bool PutCurrentFramebuffer(bool drawnUpsideDown);

private:
    SharedMemoryImage() = default;
    void* m_Display = nullptr;
    unsigned long m_Window = 0;
    void* m_GC = nullptr;
    void* m_Image = nullptr;
    struct Segment;
    std::unique_ptr<Segment> m_Segment;
    int m_Width = 0;
    int m_Height = 0;
};
} // namespace gles
