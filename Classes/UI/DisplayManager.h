#pragma once
// The main screen's display connection: the window and content view it shows
// in, the rendering surface made for the selected API (an EGL window or
// offscreen surface), and the per-frame start, end and present. Presenting
// can also write each presented frame to a PNG file.

#include "platform/gles/EGLLayer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace foundation
{
class Screen;
class View;
class Window;
} // namespace foundation

// The record the engine and plug-ins read: the first render surface is the
// colour buffer, the second the depth buffer.
struct OrvexDisplaySurfaceBase
{
    void* renderSurfaces[4] = {};
    void* references[3] = {};
    uint32_t unsignedFields[4] = {};
    int32_t signedFields[6] = {};
};

struct OrvexDisplaySurfaceGLES : OrvexDisplaySurfaceBase
{
    gles::Context* context = nullptr;
    std::unique_ptr<gles::Surface> drawable;
};

class DisplayConnection
{
public:
    void CreateWithWindowAndView(std::shared_ptr<foundation::Window> window,
                                 std::shared_ptr<foundation::View> view);
    // Makes the surface for the selected API at the view's size in pixels.
    void InitRendering();
    // Makes the surface again at the given size in pixels; false when no
    // surface could be made (the old one is then kept).
    bool RecreateSurface(int width, int height);
    OrvexDisplaySurfaceGLES* GetSurface() { return &m_Surface; }

    void StartFrameRendering();
    void EndFrameRendering();
    void Present();

    int GetPresentedFrameCount() const { return m_PresentedFrames; }

private:
    std::shared_ptr<foundation::Window> m_Window;
    std::shared_ptr<foundation::View> m_View;
    OrvexDisplaySurfaceGLES m_Surface;
    int m_PresentedFrames = 0;
};

class DisplayManager
{
public:
    // Makes the singleton; a second call is an assertion failure.
    static void Initialize();
    static DisplayManager* Instance();
    // Drops the singleton and its surface (a new application run in one process).
    static void Destroy();
    // Presented frames are written as "<folder>/frame-NNNNN.png" from 00000
    // on; an empty folder writes none.
    static void SetScreenshotFolder(const std::string& folder);
    static const std::string& GetScreenshotFolder();

    DisplayConnection* MainDisplay() { return &m_MainDisplay; }
    // Hands the connected screens to the engine's display list.
    void UpdateDisplayListInOrvex();
    void StartFrameRendering() { m_MainDisplay.StartFrameRendering(); }
    void EndFrameRendering() { m_MainDisplay.EndFrameRendering(); }
    void Present() { m_MainDisplay.Present(); }

private:
    DisplayConnection m_MainDisplay;
};

// Whether the screen has a display connection.
bool IsDisplayAvailable(const foundation::Screen* screen);
