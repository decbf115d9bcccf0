// A window's frames on a local X server that offers shared memory (Xvfb, as
// a desktop's server does): they reach the window through the shared
// segment, the right way up and in their colours.
#include "platform/gles/EGLLayer.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>
// After the test framework, whose names Xlib's macros (None) would take.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// An Xvfb of this program's own, and DISPLAY naming it, for the life of the
// program. The server chooses its display number and tells it through a
// pipe: programs started at once would otherwise pick the same free number,
// and one could talk to the other's server, which goes when that one ends.
// The server must not reset when its last client leaves: the probe below is
// that client, and a connection made while the server resets is hung up.
class OwnXServer : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0)
            return;
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        m_Server = fork();
        if (m_Server == 0)
        {
            close(pipeEnds[0]);
            const std::string fd = std::to_string(pipeEnds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        // The number and a newline once the server takes connections; end of
        // file when it could not start.
        std::string number;
        char c = 0;
        while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeEnds[0]);
        if (c != '\n' || number.empty())
            return;
        const std::string display = ":" + number;
        if (::Display* x = XOpenDisplay(display.c_str()))
        {
            XCloseDisplay(x);
            setenv("DISPLAY", display.c_str(), 1);
        }
    }
    void TearDown() override
    {
        if (m_Server > 0)
        {
            kill(m_Server, SIGTERM);
            waitpid(m_Server, nullptr, 0);
        }
    }

private:
    pid_t m_Server = 0;
};

const auto* const g_Server = ::testing::AddGlobalTestEnvironment(new OwnXServer);

unsigned long PixelAt(void* display, unsigned long window, int x, int y)
{
    XImage* image = XGetImage(static_cast<::Display*>(display), window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel & 0xFFFFFF;
}

TEST(WindowPresent, AFrameReachesTheWindowThroughSharedMemoryTheRightWayUp)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server to start";
    std::string error;
    gles::Display* display = gles::Display::Get(&error);
    ASSERT_NE(display, nullptr) << error;
    ASSERT_TRUE(display->HasWindowSystem());
    std::unique_ptr<gles::Context> context = gles::Context::Create(3, &error);
    ASSERT_TRUE(context) << error;
    // The window's choice reads the context's extensions: it must be current.
    std::unique_ptr<gles::Surface> offscreen = gles::Surface::Create(*context, 4, 4, false, &error);
    ASSERT_TRUE(offscreen && offscreen->MakeCurrent()) << error;
    std::unique_ptr<gles::Surface> window = gles::Surface::Create(*context, 64, 48, true, &error);
    ASSERT_TRUE(window) << error;
    ASSERT_TRUE(window->IsWindow());
    EXPECT_TRUE(window->PresentsThroughSharedMemory());
    ASSERT_TRUE(window->MakeCurrent());
    // Red, with blue in eight rows that are the image's top: the last GL
    // rows (GL counts from the bottom), or the first when the frame was
    // drawn upside down for the window.
    const struct
    {
        bool upsideDown;
        int blueRowsFrom;
    } cases[] = {{false, 40}, {true, 0}};
    for (const auto& c : cases)
    {
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, c.blueRowsFrom, 64, 8);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        ASSERT_TRUE(c.upsideDown ? window->PresentUpsideDown() : window->Present());
        XSync(static_cast<::Display*>(display->GetXDisplay()), False);
        EXPECT_EQ(PixelAt(display->GetXDisplay(), window->GetWindow(), 10, 2), 0x0000FFu) << c.upsideDown;
        EXPECT_EQ(PixelAt(display->GetXDisplay(), window->GetWindow(), 10, 40), 0xFF0000u) << c.upsideDown;
    }
}
} // namespace
