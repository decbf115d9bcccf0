#include "Classes/UI/OrvexView.h"

#include "Classes/UI/DisplayManager.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/OrvexAppController.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/DeviceProfile.h"

#include <cmath>

std::shared_ptr<OrvexView> OrvexView::InitFromMainScreen()
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    std::shared_ptr<OrvexView> view(new OrvexView(foundation::Rect{
        0, 0, static_cast<float>(profile.screenWidth), static_cast<float>(profile.screenHeight)}));
    view->name = "OrvexView";
    return view;
}

void OrvexView::PixelSize(int& width, int& height) const
{
    const foundation::Rect bounds = GetBounds();
    width = static_cast<int>(std::lround(bounds.width * contentScaleFactor));
    height = static_cast<int>(std::lround(bounds.height * contentScaleFactor));
}

void OrvexView::WillRotateToOrientation(int orientation, int /*fromOrientation*/)
{
    m_ContentOrientation.store(orientation, std::memory_order_relaxed);
    // The view's long side follows the interface: landscape content is wide.
    const foundation::Rect bounds = GetBounds();
    const bool wantLandscape = orientation == 3 || orientation == 4;
    const bool isLandscape = bounds.width > bounds.height;
    if (wantLandscape != isLandscape && bounds.width != bounds.height)
    {
        SetBounds({0, 0, bounds.height, bounds.width});
        m_ShouldRecreateSurface = true;
    }
}

void OrvexView::DidRotate()
{
    if (!m_ShouldRecreateSurface)
        return;
    RecreateGLESSurface();
    if (IsEngineReady() && !IsPlayerPaused())
        RenderOneFrame();
}

void OrvexView::LayoutSubviews()
{
    int width = 0, height = 0;
    PixelSize(width, height);
    DisplayManager* manager = DisplayManager::Instance();
    OrvexDisplaySurfaceGLES* surface = manager != nullptr ? manager->MainDisplay()->GetSurface() : nullptr;
    if (surface != nullptr && surface->drawable &&
        (surface->drawable->GetWidth() != width || surface->drawable->GetHeight() != height))
        m_ShouldRecreateSurface = true;
}

void OrvexView::RecreateGLESSurfaceIfNeeded()
{
    LayoutSubviews();
    DisplayManager* manager = DisplayManager::Instance();
    const bool hasSurface = manager != nullptr && manager->MainDisplay()->GetSurface()->drawable != nullptr;
    if (m_ShouldRecreateSurface || (IsGfxInited() && !hasSurface))
        RecreateGLESSurface();
}

void OrvexView::RecreateGLESSurface()
{
    DisplayManager* manager = DisplayManager::Instance();
    if (!IsGfxInited() || manager == nullptr)
        return;
    int width = 0, height = 0;
    PixelSize(width, height);
    RenderPluginDelegate* plugin = GetAppRenderDelegate();
    if (plugin != nullptr && plugin->RespondsToBeforeSurfaceRecreate())
        plugin->OnBeforeMainDisplaySurfaceRecreate({width, height});
    manager->MainDisplay()->RecreateSurface(width, height);
    m_ShouldRecreateSurface = false;
    if (plugin != nullptr && plugin->RespondsToAfterSurfaceRecreate())
        plugin->OnAfterMainDisplaySurfaceRecreate();
    if (IsEngineReady() && !IsPlayerPaused())
    {
        SetSkipPresent(true);
        RenderOneFrame();
        SetSkipPresent(false);
    }
}
