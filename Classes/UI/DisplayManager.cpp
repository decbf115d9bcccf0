/*
 * Keeps one connection for each known screen, with its window, view and rendering surface, and
 * takes them through every frame. The manager is a single global built on first use; it follows
 * screen notifications and walks its connections to start, end and present a frame. A connection
 * makes its surface late, for Metal or for OpenGL ES but not both. A requested resolution waits
 * until the current frame is presented; then the surface is rebuilt and, for the main display, the
 * engine gets the new buffers. Screenshots come from the main display's presented images: within
 * the present under OpenGL ES, in a separate call under Metal.
 */
#include "Classes/UI/DisplayManager.h"

#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/OrvexView.h"
#include "Classes/UI/ShellPlatform.h"
#include "Runtime/Player/DisplaySurfaceEntryPoints.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Screen.h"
#include "platform/foundation/ViewTree.h"
#include "platform/gles/DrawableLayer.h"
#include "platform/gles/EGLLayer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Device.h"
#include "platform/metal/MetalLayer.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
// Set by Initialize or by the first Instance call, cleared by Destroy.
std::unique_ptr<DisplayManager> g_DisplayManager;
// The folder and the marks live outside the manager, so they can be set before it exists and they
// survive Destroy. An empty folder turns screenshots off.
std::string g_ScreenshotFolder;
ScreenshotMarks g_ScreenshotMarks;

// The drawable of a rendering view; null for a plain view.
gles::DrawableLayer* LayerOf(const std::shared_ptr<foundation::View>& view)
{
    // A dynamic_cast of a null pointer gives null, so a connection that has no view yet needs no
    // check of its own.
    const auto* rendering = dynamic_cast<const OrvexRenderingView*>(view.get());
    return rendering != nullptr ? rendering->GetDrawableLayer() : nullptr;
}

// The layer's bounds in points; zero without a layer.
DisplaySize LayerBounds(const OrvexDisplaySurfaceGLES& surface)
{
    if (surface.layer == nullptr)
        return {};
    return {surface.layer->width, surface.layer->height};
}

// Null for a missing view and for a view that is not a rendering view, as with LayerOf.
std::shared_ptr<metalkit::MetalLayer> MetalLayerOf(const std::shared_ptr<foundation::View>& view)
{
    const auto* rendering = dynamic_cast<const OrvexRenderingView*>(view.get());
    return rendering != nullptr ? rendering->GetMetalLayer() : nullptr;
}

bool IsGLES(int api)
{
    return api == apiOpenGLES2 || api == apiOpenGLES3;
}
} // namespace

// The native scale wins over the plain one when the screen has it. A native scale that is not a
// number counts as 1, since it would otherwise turn every pixel size computed from it into NaN.
float ScreenScaleFactor(const foundation::Screen& screen)
{
    if (const std::optional<float> native = screen.GetNativeScale())
        return std::isnan(*native) ? 1.0f : *native;
    return screen.GetScale();
}

// --- DisplayConnection ---------------------------------------------------------------

DisplayConnection::DisplayConnection(std::shared_ptr<foundation::Screen> screen) : m_Screen(std::move(screen))
{
    // The mode is chosen before it is read back below, so the size stored is that of the mode
    // really in force. A screen that reports no mode leaves m_ScreenSize untouched.
    m_Screen->SetCurrentMode(m_Screen->GetPreferredMode());
    m_Screen->overscanCompensation = 2;
    if (const std::optional<foundation::ScreenMode> mode = m_Screen->GetCurrentMode())
        m_ScreenSize = {mode->width, mode->height};
}

// InitRendering makes at most one of the two surfaces, so one branch at most has work to do. The
// Destroy calls receive a raw pointer and the surface object itself must outlive them.
DisplayConnection::~DisplayConnection()
{
    if (OrvexDisplaySurfaceMTL* metal = m_SurfaceMTL.get())
    {
        DestroySystemSurfaceMTL(metal);
        DestroyTargetSurfaceMTL(metal);
        DestroyDepthSurfaceMTL(metal);
        DestroyEngineSurfacesMTL(metal);
    }
    if (!m_Surface)
        return;
    OrvexDisplaySurfaceGLES* surface = m_Surface.get();
    DestroySystemSurfaceGLES(surface);
    DestroyTargetSurfaceGLES(surface);
    DestroyDepthSurfaceGLES(surface);
    DestroyEngineSurfacesGLES(surface);
    // The context goes last: the objects above were named in it.
    m_Surface.reset();
}

// The view must not be null and must already have its contentScaleFactor, because the pixel size
// is worked out here. Points are rounded before scaling: a width of 374.6 at scale 2 becomes 375
// and then 750, not 749.
void DisplayConnection::CreateWithWindowAndView(std::shared_ptr<foundation::Window> window,
                                                std::shared_ptr<foundation::View> view)
{
    m_Window = std::move(window);
    m_View = std::move(view);
    const foundation::Rect& bounds = m_View->GetBounds();
    const float scale = m_View->contentScaleFactor;
    m_ScreenSize = {std::round(bounds.width) * scale, std::round(bounds.height) * scale};
}

// Builds a window and view for a secondary screen; the main screen's pair has to come in through
// CreateWithWindowAndView. A second call changes nothing, not even the visibility, because an
// existing view ends it early.
void DisplayConnection::CreateView(bool useForRendering, bool showRightAway)
{
    if (m_Screen == foundation::GetMainScreen())
    {
        ReportShellAssertionFailure(
            "DisplayConnection for mainScreen should be created with createWithWindow:andView:");
        return;
    }
    if (m_View)
        return;
    const foundation::Rect bounds = m_Screen->GetBounds();
    auto window = std::make_shared<foundation::Window>(bounds);
    window->screen = m_Screen.get();
    std::shared_ptr<foundation::View> view = useForRendering ? std::make_shared<OrvexRenderingView>(bounds)
                                                             : std::make_shared<foundation::View>(bounds);
    // Has to come before CreateWithWindowAndView, which multiplies the bounds by this factor.
    view->contentScaleFactor = ScreenScaleFactor(*m_Screen);
    CreateWithWindowAndView(window, view);
    // Without this the view is not yet in its window and the window stays as it was built; the
    // caller has to do both steps later.
    if (showRightAway)
    {
        m_Window->AddSubview(m_View);
        m_Window->MakeKeyAndVisible();
    }
}

// Hiding also takes the window off its screen, and showing puts it back on the connection's own
// screen. Before a window exists the call does nothing.
void DisplayConnection::ShouldShowWindow(bool show)
{
    if (!m_Window)
        return;
    m_Window->hidden = !show;
    m_Window->screen = show ? m_Screen.get() : nullptr;
}

// Gives the surface of whichever API is in use, or null before InitRendering has made one.
OrvexDisplaySurfaceBase* DisplayConnection::GetSurface() const
{
    if (m_SurfaceMTL)
        return m_SurfaceMTL.get();
    return m_Surface.get();
}

// Meant for callers that know OpenGL ES is selected. Under Metal it reports an assertion failure,
// and the pointer it then returns is null because no OpenGL ES surface was made.
OrvexDisplaySurfaceGLES* DisplayConnection::SurfaceGLES() const
{
    if (m_SurfaceMTL)
        ReportShellAssertionFailure("_surface->api != apiMetal");
    return m_Surface.get();
}

// Makes the bare surface: layer, device and queue, or layer and context. Sizes and buffers are
// left to RecreateSurface. A surface that exists is kept, so repeated calls are cheap, and an API
// that is neither Metal nor OpenGL ES leaves the connection without one.
void DisplayConnection::InitRendering()
{
    const int api = GetSelectedRenderingAPI();
    if (m_Surface || m_SurfaceMTL)
        return;
    if (api == apiMetal)
    {
        auto surface = std::make_unique<OrvexDisplaySurfaceMTL>();
        surface->layer = MetalLayerOf(m_View);
        // The process's device outlives every surface: the reference owns nothing.
        surface->device = std::shared_ptr<metalkit::Device>(std::shared_ptr<metalkit::Device>(), GetMetalDevice());
        // The test looks at the stored pointer, so it works although the shared pointer has no
        // owner and a use count of 0.
        if (surface->device != nullptr)
            surface->commandQueue = surface->device->newCommandQueue();
        surface->api = api;
        m_SurfaceMTL = std::move(surface);
        return;
    }
    if (!IsGLES(api))
        return;
    auto surface = std::make_unique<OrvexDisplaySurfaceGLES>();
    surface->layer = LayerOf(m_View);
    // Every display's context shares the master context's objects and API.
    surface->context = CreateEAGLContext(GetEAGLContext());
    surface->api = api;
    m_Surface = std::move(surface);
}

// Brings the surface in line with the parameters and the view's present size, rebuilding just the
// parts whose inputs changed. All comparisons come before the fields are overwritten, since the
// surface itself holds the old values.
void DisplayConnection::RecreateSurface(const RenderingSurfaceParams& params)
{
    InitRendering();
    if (m_SurfaceMTL)
    {
        RecreateSurfaceMTL(params);
        return;
    }
    OrvexDisplaySurfaceGLES* surface = m_Surface.get();
    if (surface == nullptr)
        return;
    // The layer's geometry as its view has it now.
    surface->layer = LayerOf(m_View);
    const DisplaySize bounds = LayerBounds(*surface);
    const float scale = ScreenScaleFactor(*m_Screen);
    const DisplaySize pixels{bounds.width * scale, bounds.height * scale};
    m_ScreenSize = pixels;

    const bool sizeChanged = pixels.width != static_cast<float>(surface->systemWidth) ||
                             pixels.height != static_cast<float>(surface->systemHeight);
    // Without multisampling the stored count is 0, so a request for 4 samples would look like a
    // change on every call if support were not tested first.
    const bool msaaChanged = FrameMultisampleSupported && surface->msaaSampleCount != params.msaaSampleCount;
    // The size the target should have if the system size stays as it is. With a 1920 wide system
    // surface and a 1280 wide target, a renderW of -1 gives 1920 here, which differs from 1280 and
    // so brings the target back to full size.
    const uint32_t oldTargetWidth =
        params.renderW > 0 ? static_cast<uint32_t>(params.renderW) : surface->systemWidth;
    const uint32_t oldTargetHeight =
        params.renderH > 0 ? static_cast<uint32_t>(params.renderH) : surface->systemHeight;
    bool recreateTarget = false, recreateDepth = false;
    if (sizeChanged || surface->targetWidth != oldTargetWidth || surface->targetHeight != oldTargetHeight)
    {
        // Color target and depth buffer have to agree in size, so a size change rebuilds both.
        recreateTarget = recreateDepth = true;
    }
    else
    {
        recreateDepth = msaaChanged || surface->noDepthStencil != params.disableDepthAndStencil;
        recreateTarget = msaaChanged || surface->useTextureCache != params.useCVTextureCache;
    }

    // The Create functions below are handed nothing but the surface, so every new value must be
    // stored in it before the first of them runs.
    surface->noDepthStencil = params.disableDepthAndStencil;
    surface->systemWidth = static_cast<uint32_t>(pixels.width);
    surface->systemHeight = static_cast<uint32_t>(pixels.height);
    surface->targetWidth = params.renderW > 0 ? static_cast<uint32_t>(params.renderW) : surface->systemWidth;
    surface->targetHeight =
        params.renderH > 0 ? static_cast<uint32_t>(params.renderH) : surface->systemHeight;
    surface->msaaSampleCount = FrameMultisampleSupported ? params.msaaSampleCount : 0;
    surface->useTextureCache = params.useCVTextureCache;
    surface->srgbWrite = params.srgb;

    // A framebuffer name of 0 means the system surface has not been created yet, which forces
    // creation even when the size matches.
    const bool createSystem = sizeChanged || surface->systemFramebuffer == 0;
    if (createSystem)
        CreateSystemSurfaceGLES(surface);
    if (recreateTarget)
        CreateTargetSurfaceGLES(surface);
    if (recreateDepth)
        CreateDepthSurfaceGLES(surface);
    // The engine's depth surface wraps the depth buffer: it follows a depth-only change too.
    if (recreateTarget || recreateDepth || createSystem)
        CreateEngineSurfacesGLES(surface);
}

// The Metal counterpart of the steps above. It takes the size from the view's bounds, not from the
// layer, and gives the layer its drawable size in pixels; without a view the size is zero.
void DisplayConnection::RecreateSurfaceMTL(const RenderingSurfaceParams& params)
{
    OrvexDisplaySurfaceMTL* surface = m_SurfaceMTL.get();
    surface->layer = MetalLayerOf(m_View);
    const DisplaySize bounds =
        m_View ? DisplaySize{m_View->GetBounds().width, m_View->GetBounds().height} : DisplaySize{};
    const float scale = ScreenScaleFactor(*m_Screen);
    const DisplaySize pixels{bounds.width * scale, bounds.height * scale};
    m_ScreenSize = pixels;
    if (surface->layer != nullptr)
        surface->layer->drawableSize = {pixels.width, pixels.height};

    // Sizes are cut to whole pixels before they are compared, so a width of 1000.5 is stored as
    // 1000 and matches 1000 on the next call.
    const uint32_t systemWidth = static_cast<uint32_t>(pixels.width);
    const uint32_t systemHeight = static_cast<uint32_t>(pixels.height);
    // A render size of zero or less means the full system size.
    const uint32_t targetWidth = params.renderW > 0 ? static_cast<uint32_t>(params.renderW) : systemWidth;
    const uint32_t targetHeight = params.renderH > 0 ? static_cast<uint32_t>(params.renderH) : systemHeight;
    const int32_t msaa = FrameMultisampleSupported ? params.msaaSampleCount : 0;
    const bool sizeChanged = systemWidth != surface->systemWidth || systemHeight != surface->systemHeight;
    const bool renderSizeChanged =
        sizeChanged || targetWidth != surface->targetWidth || targetHeight != surface->targetHeight;
    const bool msaaChanged = msaa != surface->msaaSampleCount;
    const bool recreateTarget = renderSizeChanged || msaaChanged || surface->srgbWrite != params.srgb ||
                                surface->useTextureCache != params.useCVTextureCache;
    const bool recreateDepth =
        renderSizeChanged || msaaChanged || surface->noDepthStencil != params.disableDepthAndStencil;
    // A colorFormat of 0 marks a surface whose system part was never made;
    // ActivateDisplayForRendering relies on the same sign. The color format side also depends on
    // srgb, so a change there rebuilds the system part as well as the target.
    const bool createSystem = sizeChanged || surface->colorFormat == 0 || surface->srgbWrite != params.srgb;

    surface->systemWidth = systemWidth;
    surface->systemHeight = systemHeight;
    surface->targetWidth = targetWidth;
    surface->targetHeight = targetHeight;
    surface->msaaSampleCount = msaa;
    surface->useTextureCache = params.useCVTextureCache;
    surface->srgbWrite = params.srgb;
    surface->noDepthStencil = params.disableDepthAndStencil;

    if (createSystem)
        CreateSystemSurfaceMTL(surface);
    if (recreateTarget)
        CreateTargetSurfaceMTL(surface);
    if (recreateDepth)
        CreateDepthSurfaceMTL(surface);
    // The engine's surfaces are made last because they stand for the buffers created just above.
    if (createSystem || recreateTarget || recreateDepth)
        CreateEngineSurfacesMTL(surface);
}

// Only notes the wish; the next Present carries it out after showing the frame, so a frame in
// progress finishes at its old size. Of several requests before that Present the last one counts.
void DisplayConnection::RequestRenderingResolution(DisplaySize size)
{
    m_RequestedRenderingSize = size;
    m_NeedRecreateSurface = true;
}

void DisplayConnection::StartFrameRendering()
{
    if (m_SurfaceMTL)
        StartFrameRenderingMTL(m_SurfaceMTL.get());
    else if (m_Surface)
        StartFrameRenderingGLES(m_Surface.get());
}

void DisplayConnection::EndFrameRendering()
{
    if (m_SurfaceMTL)
        EndFrameRenderingMTL(m_SurfaceMTL.get());
    else if (m_Surface)
        EndFrameRenderingGLES(m_Surface.get());
}

// Shows the finished frame, counts it, and then applies a pending resolution request. The order
// matters: rebuilding first would replace the buffers that hold the frame about to be shown.
void DisplayConnection::Present()
{
    if (OrvexDisplaySurfaceMTL* metal = m_SurfaceMTL.get())
    {
        PreparePresentMTL(metal);
        PresentMTL(metal);
        // Records this frame's number before the count moves on, so that WriteCommittedFrame can
        // later look up its screenshot names.
        m_FrameToWrite = m_PresentedFrames;
        ++m_PresentedFrames;
        if (!m_NeedRecreateSurface)
            return;
        // Every setting but the size is passed back from the surface itself, so a resolution
        // request alters nothing else.
        RecreateSurface({metal->msaaSampleCount, static_cast<int32_t>(m_RequestedRenderingSize.width),
                         static_cast<int32_t>(m_RequestedRenderingSize.height), metal->srgbWrite,
                         metal->noDepthStencil, metal->useTextureCache});
        m_NeedRecreateSurface = false;
        // Stores the size really obtained. A request of -1 by -1 on a 1920 by 1080 surface ends up
        // here as 1920 by 1080.
        m_RequestedRenderingSize = {static_cast<float>(metal->targetWidth), static_cast<float>(metal->targetHeight)};
        if (DisplayManager::Instance()->MainDisplay() == this)
            RecreateDisplaySurface(metal->engineColorBuffer, metal->engineDepthBuffer);
        return;
    }
    OrvexDisplaySurfaceGLES* surface = m_Surface.get();
    if (surface == nullptr)
        return;
    PreparePresentGLES(surface);
    PresentGLES(surface);
    // Runs after the present, because it reads the presented image, and before the count goes up,
    // so that frame numbers mean the same under both APIs.
    WritePresentedImage();
    ++m_PresentedFrames;
    if (!m_NeedRecreateSurface)
        return;
    RecreateSurface({surface->msaaSampleCount, static_cast<int32_t>(m_RequestedRenderingSize.width),
                     static_cast<int32_t>(m_RequestedRenderingSize.height), surface->srgbWrite,
                     surface->noDepthStencil, surface->useTextureCache});
    m_NeedRecreateSurface = false;
    m_RequestedRenderingSize = {static_cast<float>(surface->targetWidth),
                                static_cast<float>(surface->targetHeight)};
    // The engine renders the next frame into the main display's back buffer at
    // the screen size it knows: both must be the new ones.
    if (DisplayManager::Instance()->MainDisplay() == this)
        RecreateDisplaySurface(surface->engineColorBuffer, surface->engineDepthBuffer);
}

// Present calls this with an OpenGL ES surface in place, which is why m_Surface is used unchecked.
// The folder, display and frame number are tested first, so ordinary frames never pay for reading
// pixels back.
void DisplayConnection::WritePresentedImage()
{
    const std::string& folder = DisplayManager::GetScreenshotFolder();
    DisplayManager* manager = DisplayManager::Instance();
    if (folder.empty() || manager->MainDisplay() != this || m_Surface->layer == nullptr)
        return;
    const std::vector<std::string> names = g_ScreenshotMarks.FileNamesFor(static_cast<uint64_t>(m_PresentedFrames));
    if (names.empty())
        return;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    ScopedEAGLContext current(m_Surface.get());
    // One read serves all the names given to this frame. If it fails, each name gets its own
    // message in the loop below.
    const bool read = m_Surface->layer->ReadPresentedImage(pixels, width, height);
    for (const std::string& name : names)
    {
        if (!read || !gles::WritePNG(folder + "/" + name, width, height, pixels))
            std::fprintf(stderr, "screenshot %s/%s could not be written\n", folder.c_str(), name.c_str());
    }
}

// Writes the Metal frame that the last Present recorded, if screenshots are wanted for it. It has
// to run after that frame's work is committed, since it waits for the queue to finish.
void DisplayConnection::WriteCommittedFrame()
{
    const int frame = m_FrameToWrite;
    // Cleared before any early return, so a second call without a Present in between finds -1 and
    // writes nothing.
    m_FrameToWrite = -1;
    const std::string& folder = DisplayManager::GetScreenshotFolder();
    const OrvexDisplaySurfaceMTL* surface = m_SurfaceMTL.get();
    if (frame < 0 || folder.empty() || surface == nullptr || surface->layer == nullptr ||
        DisplayManager::Instance()->MainDisplay() != this)
        return;
    const std::vector<std::string> names = g_ScreenshotMarks.FileNamesFor(static_cast<uint64_t>(frame));
    if (names.empty())
        return;
    // The present runs on the queue's thread after the committed work.
    if (surface->commandQueue != nullptr)
        surface->commandQueue->WaitUntilIdle();
    const metalkit::PresentedImage image = surface->layer->Presented();
    // A frame without a drawable presented nothing: the layer still shows an older frame.
    if (image.presentCount == m_WrittenPresentCount)
        return;
    // Remembered so that a later call can tell a new image from one that was already written.
    m_WrittenPresentCount = image.presentCount;
    std::vector<uint8_t> rgba(image.bytes.size());
    // Swaps the first and third byte of each pixel, turning BGRA into RGBA: 10, 20, 30, 255
    // becomes 30, 20, 10, 255. Testing i + 3 keeps the loop inside the buffer, and an empty image
    // skips it.
    for (size_t i = 0; i + 3 < image.bytes.size(); i += 4)
    {
        rgba[i] = image.bytes[i + 2];
        rgba[i + 1] = image.bytes[i + 1];
        rgba[i + 2] = image.bytes[i];
        rgba[i + 3] = image.bytes[i + 3];
    }
    for (const std::string& name : names)
    {
        if (!gles::WritePNG(folder + "/" + name, static_cast<int>(image.width), static_cast<int>(image.height), rgba))
            std::fprintf(stderr, "screenshot %s/%s could not be written\n", folder.c_str(), name.c_str());
    }
}

// --- DisplayManager --------------------------------------------------------------------

void DisplayManager::SetScreenshotFolder(const std::string& folder)
{
    g_ScreenshotFolder = folder;
}

const std::string& DisplayManager::GetScreenshotFolder()
{
    return g_ScreenshotFolder;
}

void DisplayManager::SetScreenshotMarks(const ScreenshotMarks& marks)
{
    g_ScreenshotMarks = marks;
}

// Also reports a failure when an earlier Instance call has already built the manager, so it has to
// come before the first use.
void DisplayManager::Initialize()
{
    if (g_DisplayManager)
    {
        ReportShellAssertionFailure("[DisplayManager Initialize] called after creating handler");
        return;
    }
    g_DisplayManager.reset(new DisplayManager());
}

// Never returns null: it builds the manager when there is none, including after Destroy.
DisplayManager* DisplayManager::Instance()
{
    if (!g_DisplayManager)
        g_DisplayManager.reset(new DisplayManager());
    return g_DisplayManager.get();
}

void DisplayManager::Destroy()
{
    // The global is cleared before the old manager is destroyed, so an Instance call made during
    // its teardown would build a new one.
    g_DisplayManager.reset();
}

// The global pointer is still empty while this runs, so nothing called from here may use Instance,
// which would start building a second manager.
DisplayManager::DisplayManager()
{
    foundation::NotificationCenter& center = foundation::NotificationCenter::Default();
    center.AddObserver(this, foundation::kScreenDidConnectNotification,
                       [this](const foundation::Notification& note) { ScreenDidConnect(note); });
    center.AddObserver(this, foundation::kScreenDidDisconnectNotification,
                       [this](const foundation::Notification& note) { ScreenDidDisconnect(note); });
    for (const std::shared_ptr<foundation::Screen>& screen : foundation::GetScreens())
        RegisterScreen(screen);
    // Looked up after the loop because Display searches the connections registered there.
    m_MainDisplay = Display(foundation::GetMainScreen().get());
}

DisplayManager::~DisplayManager()
{
    // The observers above captured this; left registered, a later screen notification would call
    // into a destroyed manager.
    foundation::NotificationCenter::Default().RemoveObserver(this);
}

void DisplayManager::RegisterScreen(const std::shared_ptr<foundation::Screen>& screen)
{
    // A screen announced twice keeps its connection, surface and all.
    if (Display(screen.get()) == nullptr)
        m_Connections.push_back(std::make_unique<DisplayConnection>(screen));
}

// Compares screens by address and gives null for an unknown one. The connection stays owned by the
// manager; its address holds when the list grows, because the list stores pointers, but not after
// its screen disconnects.
DisplayConnection* DisplayManager::Display(const foundation::Screen* screen) const
{
    for (const std::unique_ptr<DisplayConnection>& connection : m_Connections)
    {
        if (connection->GetScreen().get() == screen)
            return connection.get();
    }
    return nullptr;
}

void DisplayManager::UpdateDisplayListInOrvex()
{
    UpdateDisplayList();
}

void DisplayManager::StartFrameRendering()
{
    EnumerateDisplays([](DisplayConnection& display) { display.StartFrameRendering(); });
}

void DisplayManager::EndFrameRendering()
{
    EnumerateDisplays([](DisplayConnection& display) { display.EndFrameRendering(); });
}

void DisplayManager::Present()
{
    EnumerateDisplays([](DisplayConnection& display) { display.Present(); });
}

// The notification carries a bare pointer, so the loop looks for the shared pointer to the same
// screen, which the connection needs to share ownership. The engine's display list is refreshed
// even if no screen matches.
void DisplayManager::ScreenDidConnect(const foundation::Notification& note)
{
    for (const std::shared_ptr<foundation::Screen>& screen : foundation::GetScreens())
    {
        if (screen.get() == note.object)
            RegisterScreen(screen);
    }
    UpdateDisplayListInOrvex();
}

// Drops the connection of a screen that has gone. An unknown screen is ignored, and the main
// display is never removed, since m_MainDisplay points straight at its connection.
void DisplayManager::ScreenDidDisconnect(const foundation::Notification& note)
{
    const auto found = std::find_if(m_Connections.begin(), m_Connections.end(),
                                    [&](const std::unique_ptr<DisplayConnection>& connection)
                                    { return connection->GetScreen().get() == note.object; });
    if (found == m_Connections.end() || found->get() == m_MainDisplay)
        return;
    // Cameras have to let go of the two engine buffers while these still exist; the connection's
    // destructor takes them down.
    if (const OrvexDisplaySurfaceBase* surface = (*found)->GetSurface())
        DetachSurfacesFromCameras(surface->engineColorBuffer, surface->engineDepthBuffer);
    // Out of the list before it goes, so nothing its teardown reaches finds it.
    std::unique_ptr<DisplayConnection> leaving = std::move(*found);
    // The slot is empty after the move, and Display would dereference it on its next search if it
    // stayed in the list.
    m_Connections.erase(found);
    // A walk may be inside one of its calls: it goes when the walk ends.
    if (m_Walks > 0)
        m_Leaving.push_back(std::move(leaving));
    // Destroys the connection here when no walk is running, ahead of the list update. During a
    // walk the pointer was already moved into m_Leaving, so this does nothing.
    leaving.reset();
    UpdateDisplayListInOrvex();
}

// --- Plain functions ----------------------------------------------------------------------

unsigned GetDisplayCount()
{
    return static_cast<unsigned>(DisplayManager::Instance()->DisplayCount());
}

bool IsDisplayAvailable(const foundation::Screen* screen)
{
    return DisplayManager::Instance()->DisplayAvailable(screen);
}

// Gives a display a view and a surface if it lacks them and starts rendering. Calling it again
// reuses both.
void ActivateDisplayForRendering(DisplayConnection& connection)
{
    if (!connection.GetView())
        connection.CreateView(true);
    if (GetSelectedRenderingAPI() == apiMetal)
    {
        const OrvexDisplaySurfaceMTL* made = connection.SurfaceMTL();
        // The -1 sizes ask for the full system size. The first 0 means no multisampling and the
        // last one no texture cache.
        if (made == nullptr || made->colorFormat == 0)
            connection.RecreateSurface({0, -1, -1, IsLinearColorSpace() ? 1 : 0, GetSurfaceFormatSetting(), 0});
        if (OrvexDisplaySurfaceMTL* metal = connection.SurfaceMTL())
            StartFrameRenderingMTL(metal);
        return;
    }
    const OrvexDisplaySurfaceGLES* surface = connection.SurfaceGLES();
    if (surface == nullptr || surface->systemFramebuffer == 0)
        connection.RecreateSurface({0, -1, -1, IsLinearColorSpace() ? 1 : 0, GetSurfaceFormatSetting(), 0});
    // Setting up another display may have changed the current context, so the main display's is
    // made current again and its frame started. The Metal branch above starts the frame on the
    // given connection instead.
    if (OrvexDisplaySurfaceGLES* mainSurface = DisplayManager::Instance()->MainDisplay()->SurfaceGLES())
    {
        SetCurrentEAGLContext(mainSurface->context.get());
        StartFrameRenderingGLES(mainSurface);
    }
}

// Both outputs must point to valid integers, as they are written before anything is checked. They
// stay 0 for an unknown screen or when no surface could be made; otherwise they hold the render
// target's size, which can differ from the screen's.
void ActivateScreenForRendering(const foundation::Screen* screen, int* width, int* height)
{
    DisplayConnection* connection = DisplayManager::Instance()->Display(screen);
    *width = *height = 0;
    if (connection == nullptr)
        return;
    ActivateDisplayForRendering(*connection);
    if (const OrvexDisplaySurfaceBase* made = connection->GetSurface())
    {
        *width = static_cast<int>(made->targetWidth);
        *height = static_cast<int>(made->targetHeight);
    }
}

// Null until the main display has a Metal surface, and null under OpenGL ES. The queue stays owned
// by the surface.
metalkit::CommandQueue* GetMainDisplayCommandQueue()
{
    DisplayManager* manager = DisplayManager::Instance();
    const OrvexDisplaySurfaceMTL* surface = manager != nullptr ? manager->MainDisplay()->SurfaceMTL() : nullptr;
    return surface != nullptr ? surface->commandQueue.get() : nullptr;
}

// For use when OpenGL ES is selected, because SurfaceGLES reports a failure under Metal. Null
// before the main display's surface is made.
gles::Context* GetMainDisplayContextGLES()
{
    const OrvexDisplaySurfaceGLES* surface = DisplayManager::Instance()->MainDisplay()->SurfaceGLES();
    return surface != nullptr ? surface->context.get() : nullptr;
}

void StartFrameRenderingAllDisplays()
{
    DisplayManager::Instance()->StartFrameRendering();
}
