#include "Classes/UI/OrvexView.h"

#include "Classes/UI/DisplayManager.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/OrvexAppController.h"
#include "Runtime/Player/DisplaySurfaceEntryPoints.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/Screen.h"
#include "platform/gles/DrawableLayer.h"

namespace
{
int g_LayerAPI = gles::kRenderingAPINone;
} // namespace

// --- OrvexRenderingView --------------------------------------------------------------

void OrvexRenderingView::InitializeForAPI(int api)
{
    g_LayerAPI = api;
}

OrvexRenderingView::OrvexRenderingView(foundation::Rect frame) : foundation::View(frame)
{
    if (g_LayerAPI == gles::kRenderingAPIOpenGLES2 || g_LayerAPI == gles::kRenderingAPIOpenGLES3)
        m_Layer = std::make_unique<gles::DrawableLayer>();
}

OrvexRenderingView::~OrvexRenderingView() = default;

gles::DrawableLayer* OrvexRenderingView::GetDrawableLayer() const
{
    if (!m_Layer)
        return nullptr;
    // A layer's geometry is its view's.
    m_Layer->width = GetBounds().width;
    m_Layer->height = GetBounds().height;
    m_Layer->contentsScale = contentScaleFactor;
    return m_Layer.get();
}

// --- OrvexView --------------------------------------------------------------------------

OrvexView::OrvexView(foundation::Rect frame, float scaleFactor) : OrvexRenderingView(frame)
{
    contentScaleFactor = scaleFactor;
    name = "OrvexView";
    OnUpdateSurfaceSize(frame.width, frame.height);
}

std::shared_ptr<OrvexView> OrvexView::InitFromMainScreen()
{
    const std::shared_ptr<foundation::Screen> main = foundation::GetMainScreen();
    return std::make_shared<OrvexView>(main->GetBounds(), ScreenScaleFactor(*main));
}

void OrvexView::OnUpdateSurfaceSize(float width, float height)
{
    m_SurfaceWidth = width;
    m_SurfaceHeight = height;
    const int orientation =
        NotifySurfaceSizeChanged(static_cast<int>(width * contentScaleFactor),
                                 static_cast<int>(height * contentScaleFactor), GetContentOrientation());
    m_ContentOrientation.store(orientation, std::memory_order_relaxed);
}

void OrvexView::LayoutSubviews()
{
    const foundation::Rect& bounds = GetBounds();
    if (m_SurfaceWidth != bounds.width || m_SurfaceHeight != bounds.height)
        m_RecreateView = true;
    OnUpdateSurfaceSize(bounds.width, bounds.height);
}

void OrvexView::WillRotateToOrientation(int orientation, int fromOrientation)
{
    const int to = ClampInterfaceOrientation(orientation);
    const int from = ClampInterfaceOrientation(fromOrientation);
    int content = to;
    if (from != 0)
        content = OrientationAfterTransform(GetContentOrientation(), RelativeRotationTransform(from, to));
    m_ContentOrientation.store(content, std::memory_order_relaxed);
}

void OrvexView::DidRotate()
{
    if (!m_RecreateView)
        return;
    RecreateGLESSurface();
    if (GetAppController() != nullptr && GetAppController()->GetDisplayLink() && !IsPlayerPaused())
        RenderOneFrame();
}

void OrvexView::RecreateGLESSurfaceIfNeeded()
{
    int width = 0, height = 0;
    GetRequestedRenderingResolution(&width, &height);
    const int samples = GetAntiAliasingSampleCount(0);
    const int linear = IsLinearColorSpace() ? 1 : 0;
    const int noDepth = GetSurfaceFormatSetting();
    const OrvexDisplaySurfaceGLES* surface = DisplayManager::Instance()->MainDisplay()->SurfaceGLES();
    const bool matches =
        surface != nullptr && static_cast<int>(surface->targetWidth) == width &&
        static_cast<int>(surface->targetHeight) == height && surface->noDepthStencil == noDepth &&
        (!FrameMultisampleSupported || surface->msaaSampleCount == samples) && surface->srgbWrite == linear;
    if (m_RecreateView || !matches)
        RecreateGLESSurface();
}

void OrvexView::RecreateGLESSurface()
{
    if (IsGfxInited())
    {
        int width = 0, height = 0;
        GetRequestedRenderingResolution(&width, &height);
        RenderingSurfaceParams params{
            GetAntiAliasingSampleCount(0), width, height, IsLinearColorSpace() ? 1 : 0,
            GetSurfaceFormatSetting(),     0};
        RenderPluginDelegate* plugin = GetAppRenderDelegate();
        if (plugin != nullptr && plugin->RespondsToBeforeSurfaceRecreate())
            plugin->OnBeforeMainDisplaySurfaceRecreate(&params);
        DisplayConnection* main = DisplayManager::Instance()->MainDisplay();
        main->RecreateSurface(params);
        if (const OrvexDisplaySurfaceBase* surface = main->GetSurface())
            SetMainDisplaySurfaces(surface->engineColorBuffer, surface->engineDepthBuffer);
        if (plugin != nullptr && plugin->RespondsToAfterSurfaceRecreate())
            plugin->OnAfterMainDisplaySurfaceRecreate();
        OrvexAppController* controller = GetAppController();
        if (controller != nullptr && controller->GetDisplayLink() && !IsPlayerPaused())
        {
            // The frame only refills the new surface; what the player sees comes
            // with the next display-link frame.
            SetSkipPresent(true);
            RenderOneFrame();
            SetSkipPresent(false);
        }
    }
    m_RecreateView = false;
}
