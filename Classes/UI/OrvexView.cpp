/*
 * Keeps the engine's surface in step with the view's size, orientation and rendering settings, and
 * passes touches on to the player. A layout reports the size in pixels and only marks the surface
 * when the size changed; DidRotate or the check made at each repaint then rebuilds it through
 * RecreateGLESSurface. That method does its work only after graphics are initialised and refills
 * the new surface with a frame that isn't shown. The last functions connect listeners to the
 * view's notifications.
 */
#include "Classes/UI/OrvexView.h"

#include "Classes/UI/DisplayManager.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/OrvexAppController.h"
#include "Runtime/Player/DisplaySurfaceEntryPoints.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Screen.h"
#include "platform/foundation/Touch.h"
#include "platform/gles/DrawableLayer.h"
#include "platform/metal/MetalLayer.h"

namespace
{
// Read once, in the view's constructor, so InitializeForAPI has to run before a view is made. A
// view built while this is none gets no layer at all.
int g_LayerAPI = gles::kRenderingAPINone;

// Each view notification with the handler that answers it.
struct ViewNotification
{
    const char* name;
    // A pointer to member lets one table drive both adding and removing, so the two can't drift
    // apart. A new notification needs only a row here and its handler field.
    ViewNotificationHandlers::Handler ViewNotificationHandlers::*handler;
};
constexpr ViewNotification kViewNotifications[] = {
    {"kOrvexViewDidLayoutSubviews", &ViewNotificationHandlers::viewDidLayoutSubviews},
    {"kOrvexViewDidDisappear", &ViewNotificationHandlers::viewDidDisappear},
    {"kOrvexViewWillDisappear", &ViewNotificationHandlers::viewWillDisappear},
    {"kOrvexViewDidAppear", &ViewNotificationHandlers::viewDidAppear},
    {"kOrvexViewWillAppear", &ViewNotificationHandlers::viewWillAppear},
    {"kOrvexInterfaceWillChangeOrientation", &ViewNotificationHandlers::interfaceWillChangeOrientation},
    {"kOrvexInterfaceDidChangeOrientation", &ViewNotificationHandlers::interfaceDidChangeOrientation},
};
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
    else if (g_LayerAPI == gles::kRenderingAPIMetal)
        m_MetalLayer = std::make_shared<metalkit::MetalLayer>();
}

OrvexRenderingView::~OrvexRenderingView() = default;

gles::DrawableLayer* OrvexRenderingView::GetDrawableLayer() const
{
    if (!m_Layer)
        return nullptr;
    // A layer's geometry is its view's.
    m_Layer->width = GetBounds().width;
    // Copied at each call, not when the view changes: after a resize the layer keeps its old size
    // until someone asks for it again.
    m_Layer->height = GetBounds().height;
    m_Layer->contentsScale = contentScaleFactor;
    return m_Layer.get();
}

// --- OrvexView --------------------------------------------------------------------------

OrvexView::OrvexView(foundation::Rect frame, float scaleFactor) : OrvexRenderingView(frame)
{
    // Set before OnUpdateSurfaceSize, which multiplies the size by it.
    contentScaleFactor = scaleFactor;
    name = "OrvexView";
    // Records the starting size, so a first layout with the same bounds doesn't mark the surface
    // for rebuilding.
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
    // The engine gets whole pixels: 320 by 480 at a scale of 2 is reported as 640 by 960, with
    // fractions cut off. Its answer replaces the content orientation that was passed in.
    const int orientation =
        NotifySurfaceSizeChanged(static_cast<int>(width * contentScaleFactor),
                                 static_cast<int>(height * contentScaleFactor), GetContentOrientation());
    // Relaxed order is enough for a reader that needs just this number; the store doesn't publish
    // the sizes written above to other threads.
    m_ContentOrientation.store(orientation, std::memory_order_relaxed);
}

void OrvexView::LayoutSubviews()
{
    const foundation::Rect& bounds = GetBounds();
    // Compared before OnUpdateSurfaceSize overwrites the stored size; afterwards the two would
    // always be equal. The flag is only raised here, so a second layout at the new size doesn't
    // lose it.
    if (m_SurfaceWidth != bounds.width || m_SurfaceHeight != bounds.height)
        m_RecreateView = true;
    OnUpdateSurfaceSize(bounds.width, bounds.height);
    // A listener may add or remove subviews while it lays itself out: the
    // walk goes over the subviews as they were, each kept alive for its call.
    const std::vector<std::shared_ptr<foundation::View>> subviews = GetSubviews();
    for (const std::shared_ptr<foundation::View>& subview : subviews)
    {
        // Subviews that don't implement the listener are passed over.
        if (auto* listener = dynamic_cast<OrvexViewLayoutListener*>(subview.get()))
            listener->OnOrvexUpdateViewLayout();
    }
}

// In this and the next three handlers the leading :: selects the player's free function. Without
// it the method would call itself.
void OrvexView::TouchesBegan(const std::vector<foundation::Touch*>& touches,
                             const foundation::TouchEvent& event)
{
    ::TouchesBegan(touches, event);
}

void OrvexView::TouchesMoved(const std::vector<foundation::Touch*>& touches,
                             const foundation::TouchEvent& event)
{
    ::TouchesMoved(touches, event);
}

void OrvexView::TouchesEnded(const std::vector<foundation::Touch*>& touches,
                             const foundation::TouchEvent& event)
{
    ::TouchesEnded(touches, event);
}

void OrvexView::TouchesCancelled(const std::vector<foundation::Touch*>& touches,
                                 const foundation::TouchEvent& event)
{
    ::TouchesCancelled(touches, event);
}

void OrvexView::WillRotateToOrientation(int orientation, int fromOrientation)
{
    const int to = ClampInterfaceOrientation(orientation);
    const int from = ClampInterfaceOrientation(fromOrientation);
    // With no earlier orientation the content simply takes the target. Otherwise the rotation
    // between the two is applied to the content's present orientation, which may differ from the
    // interface's.
    int content = to;
    if (from != 0)
        content = OrientationAfterTransform(GetContentOrientation(), RelativeRotationTransform(from, to));
    m_ContentOrientation.store(content, std::memory_order_relaxed);
}

void OrvexView::DidRotate()
{
    // A turn that left the size alone, such as from one landscape side to the other, keeps its
    // surface.
    if (!m_RecreateView)
        return;
    RecreateGLESSurface();
    // RecreateGLESSurface has already drawn a frame with presenting off. This one may be
    // presented, so the turned content appears without waiting for the display link.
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
    const OrvexDisplaySurfaceBase* surface = DisplayManager::Instance()->MainDisplay()->GetSurface();
    // Any single difference from the current settings forces a rebuild. The sample count is
    // compared only where multisampling is supported; elsewhere a surface that can't take the
    // requested count would fail the test and be rebuilt at every repaint.
    const bool matches =
        surface != nullptr && static_cast<int>(surface->targetWidth) == width &&
        static_cast<int>(surface->targetHeight) == height && surface->noDepthStencil == noDepth &&
        (!FrameMultisampleSupported || surface->msaaSampleCount == samples) && surface->srgbWrite == linear;
    if (m_RecreateView || !matches)
        RecreateGLESSurface();
}

void OrvexView::RecreateGLESSurface()
{
    // Before graphics are initialised only the flag is cleared. Nothing is lost, as
    // CallbackGfxInited calls this method again once they are.
    if (IsGfxInited())
    {
        int width = 0, height = 0;
        GetRequestedRenderingResolution(&width, &height);
        RenderingSurfaceParams params{
            GetAntiAliasingSampleCount(0), width, height, IsLinearColorSpace() ? 1 : 0,
            GetSurfaceFormatSetting(),     0};
        RenderPluginDelegate* plugin = GetAppRenderDelegate();
        // The plugin gets a pointer to the parameters and may change them, so it has to be asked
        // before the surface is made from them.
        if (plugin != nullptr && plugin->RespondsToBeforeSurfaceRecreate())
            plugin->OnBeforeMainDisplaySurfaceRecreate(&params);
        DisplayConnection* main = DisplayManager::Instance()->MainDisplay();
        main->RecreateSurface(params);
        // The rebuilt surface may have other buffers, so the engine is handed the present ones
        // before the plugin is told and before a frame is drawn.
        if (const OrvexDisplaySurfaceBase* surface = main->GetSurface())
            RecreateDisplaySurface(surface->engineColorBuffer, surface->engineDepthBuffer);
        if (plugin != nullptr && plugin->RespondsToAfterSurfaceRecreate())
            plugin->OnAfterMainDisplaySurfaceRecreate();
        OrvexAppController* controller = GetAppController();
        // No frame is drawn before the display link exists or while the player is paused; the new
        // surface then stays unfilled for now.
        if (controller != nullptr && controller->GetDisplayLink() && !IsPlayerPaused())
        {
            // The frame only refills the new surface; what the player sees comes
            // with the next display-link frame.
            SetSkipPresent(true);
            // Called directly, not through Repaint, which would check the surface again while
            // m_RecreateView may still be set and so come back here.
            RenderOneFrame();
            SetSkipPresent(false);
        }
    }
    m_RecreateView = false;
}

// --- View notifications ------------------------------------------------------------------

void AddViewNotificationListener(const void* listener, const ViewNotificationHandlers& handlers)
{
    foundation::NotificationCenter& center = foundation::NotificationCenter::Default();
    for (const ViewNotification& notification : kViewNotifications)
    {
        // Empty handlers are left out. A listener that fills in two of the seven, as the
        // interstitial ad does, is registered for those two only.
        if (const ViewNotificationHandlers::Handler& handler = handlers.*notification.handler)
            center.AddObserver(listener, notification.name, handler);
    }
}

void RemoveViewNotificationListener(const void* listener)
{
    foundation::NotificationCenter& center = foundation::NotificationCenter::Default();
    // Goes through all the names whatever was registered, so the caller needn't remember which
    // handlers it had set.
    for (const ViewNotification& notification : kViewNotifications)
        center.RemoveObserver(listener, notification.name);
}
