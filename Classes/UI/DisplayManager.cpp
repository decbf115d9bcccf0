#include "Classes/UI/DisplayManager.h"

#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/ShellPlatform.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/Screen.h"
#include "platform/foundation/ViewTree.h"

#include <cstdio>
#include <vector>

namespace
{
std::unique_ptr<DisplayManager> g_DisplayManager;
std::string g_ScreenshotFolder;
} // namespace

void DisplayManager::SetScreenshotFolder(const std::string& folder)
{
    g_ScreenshotFolder = folder;
}

const std::string& DisplayManager::GetScreenshotFolder()
{
    return g_ScreenshotFolder;
}

void DisplayConnection::CreateWithWindowAndView(std::shared_ptr<foundation::Window> window,
                                                std::shared_ptr<foundation::View> view)
{
    m_Window = std::move(window);
    m_View = std::move(view);
}

void DisplayConnection::InitRendering()
{
    if (!m_View)
        return;
    const foundation::Rect bounds = m_View->GetBounds();
    const float scale = m_View->contentScaleFactor;
    RecreateSurface(static_cast<int>(bounds.width * scale), static_cast<int>(bounds.height * scale));
}

bool DisplayConnection::RecreateSurface(int width, int height)
{
    gles::Context* context = GetEAGLContext();
    if (context == nullptr)
        return false;
    if (m_Surface.drawable && m_Surface.context == context && m_Surface.drawable->GetWidth() == width &&
        m_Surface.drawable->GetHeight() == height)
        return true;
    const bool windowed = !m_Surface.drawable || m_Surface.drawable->IsWindow();
    // The old drawable goes first: a window must not be shown twice.
    m_Surface.drawable.reset();
    std::string error;
    m_Surface.drawable = gles::Surface::Create(*context, width, height, windowed, &error);
    if (!m_Surface.drawable)
    {
        std::fprintf(stderr, "main display surface %dx%d: %s\n", width, height, error.c_str());
        m_Surface.renderSurfaces[0] = m_Surface.renderSurfaces[1] = nullptr;
        return false;
    }
    m_Surface.context = context;
    m_Surface.renderSurfaces[0] = m_Surface.drawable.get();
    m_Surface.renderSurfaces[1] = m_Surface.drawable.get();
    m_Surface.unsignedFields[0] = static_cast<uint32_t>(width);
    m_Surface.unsignedFields[1] = static_cast<uint32_t>(height);
    return true;
}

void DisplayConnection::StartFrameRendering()
{
    if (m_Surface.drawable)
        m_Surface.drawable->MakeCurrent();
}

void DisplayConnection::EndFrameRendering() {}

void DisplayConnection::Present()
{
    gles::Surface* drawable = m_Surface.drawable.get();
    if (drawable == nullptr)
        return;
    if (RenderPluginDelegate* plugin = GetAppRenderDelegate();
        plugin != nullptr && plugin->RespondsToFrameResolved())
        plugin->OnFrameResolved();
    gles::ContextCurrentGuard current(drawable);
    const std::string& folder = DisplayManager::GetScreenshotFolder();
    if (!folder.empty())
    {
        std::vector<uint8_t> pixels;
        char name[32];
        std::snprintf(name, sizeof(name), "/frame-%05d.png", m_PresentedFrames);
        if (!drawable->ReadPixels(pixels) ||
            !gles::WritePNG(folder + name, drawable->GetWidth(), drawable->GetHeight(), pixels))
            std::fprintf(stderr, "screenshot %s%s could not be written\n", folder.c_str(), name);
    }
    drawable->Present();
    ++m_PresentedFrames;
}

void DisplayManager::Initialize()
{
    if (g_DisplayManager)
    {
        ReportShellAssertionFailure("DisplayManager Initialize called twice");
        return;
    }
    g_DisplayManager.reset(new DisplayManager());
}

void DisplayManager::Destroy()
{
    g_DisplayManager.reset();
}

DisplayManager* DisplayManager::Instance()
{
    return g_DisplayManager.get();
}

void DisplayManager::UpdateDisplayListInOrvex()
{
    UpdateDisplayList();
}

bool IsDisplayAvailable(const foundation::Screen* screen)
{
    return DisplayManager::Instance() != nullptr && screen == foundation::GetMainScreen().get();
}
