// The display link, the frame and the choice of rendering API.
#include "Classes/Orvex/RenderingAPI.h"
#include "Classes/UI/DisplayManager.h"
#include "Classes/UI/GlesHelper.h"
#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/ShellPlatform.h"
#include "Runtime/Player/DisplaySurfaceEntryPoints.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/gles/DrawableLayer.h"
#include "platform/gles/EGLLayer.h"
#include "platform/gles/MasterContextGLES.h"

#include <dlfcn.h>

#include <cstdio>

namespace
{
// One instance, g_Rendering, holds this for the whole file. SelectRenderingAPI fills it, and a
// successful selection sets either context or metalDevice, not both. ResetRenderingState puts it
// back to the defaults below.
struct RenderingState
{
    int selectedAPI = gles::kRenderingAPINone;
    // The master context: every display's context shares its objects.
    std::unique_ptr<gles::Context> context;
    // The system default device when Metal is selected; the process owns it.
    metalkit::Device* metalDevice = nullptr;
    // Set in CallbackGfxInited once the API's own init has run. Until then
    // OrvexView::RecreateGLESSurface builds nothing.
    bool gfxInited = false;
    // While true, CallbackPresent drops the frame. Callers set it around a frame that should be
    // drawn but not shown, and clear it right after.
    bool skipPresent = false;
};
RenderingState g_Rendering;

// Works for either API. The result is null before the display manager exists and may be null while
// the main display has no surface, so callers test it.
OrvexDisplaySurfaceBase* MainDisplaySurfaceAnyAPI()
{
    DisplayManager* manager = DisplayManager::Instance();
    return manager != nullptr ? manager->MainDisplay()->GetSurface() : nullptr;
}

// Null under Metal, so a caller that gets a surface may use its OpenGL ES layer and context.
OrvexDisplaySurfaceGLES* MainDisplaySurface()
{
    if (g_Rendering.selectedAPI == gles::kRenderingAPIMetal)
        return nullptr;
    DisplayManager* manager = DisplayManager::Instance();
    return manager != nullptr ? manager->MainDisplay()->SurfaceGLES() : nullptr;
}

// Metal may be absent from the system: its device is looked up at run time.
metalkit::Device* CreateSystemDefaultMetalDevice()
{
    using CreateDevice = metalkit::Device* (*)();
    // The lookup by name lets the program start on a system without the symbol. A missing symbol
    // ends as a null device, which SelectRenderingAPI answers by trying the next API.
    auto create = reinterpret_cast<CreateDevice>(dlsym(RTLD_DEFAULT, "MTLCreateSystemDefaultDevice"));
    return create != nullptr ? create() : nullptr;
}

// The engine's device renders in the main display's context, made on demand.
gles::Context* MainDisplayContextForDevice()
{
    InitMainDisplayRendering();
    return GetMainDisplayContextGLES();
}

// Every refresh at 1, otherwise 60 / rate truncated and at least 1.
int FrameIntervalForRate(int rate)
{
    // This also keeps zero out of the division below.
    if (rate < 1)
        return 1;
    // A rate of 30 gives 2 and 25 gives 2.4, cut to 2. A rate of 120 gives 0.5, cut to 0, which
    // the next line raises to 1.
    const int interval = static_cast<int>(60.0f / static_cast<float>(rate));
    return interval < 1 ? 1 : interval;
}
} // namespace

void SetSkipPresent(bool skip)
{
    g_Rendering.skipPresent = skip;
}

bool IsGfxInited()
{
    return g_Rendering.gfxInited;
}

void ResetRenderingState()
{
    // The assignment destroys the master context the old state owned. The Metal device is only
    // forgotten, since the state doesn't own it. With selectedAPI back at none, SelectRenderingAPI
    // may run again.
    g_Rendering = RenderingState();
}

void OrvexAppController::SelectRenderingAPI()
{
    if (g_Rendering.selectedAPI != gles::kRenderingAPINone)
        ReportShellAssertionFailure("[OrvexAppController selectRenderingApi] called twice");
    int apis[3] = {};
    const int count = GetPreferredRenderingAPIs(3, apis);
    const ShellPlatformFlags& flags = GetShellPlatformFlags();
    // Metal runs only where the device profile offers it: a bundle listing it
    // keeps OpenGL ES on every other device.
    const bool metalOffered = foundation::GetDeviceProfile().metalOffered;
    // The list is in order of preference and the first API that can really be brought up wins.
    // When none can, the loop runs out with selectedAPI still none, which RenderingAPI() reports.
    for (int i = 0; i < count; ++i)
    {
        const int api = apis[i];
        // OpenGL ES 2 has no condition here, so it can serve as the fallback. Metal needs both the
        // system version and the device profile: with osAtLeast80 true but metalOffered false it
        // is passed over.
        if ((api == gles::kRenderingAPIOpenGLES3 && !flags.osAtLeast70) ||
            (api == gles::kRenderingAPIMetal && (!flags.osAtLeast80 || !metalOffered)))
            continue;
        if (api != gles::kRenderingAPIOpenGLES2 && api != gles::kRenderingAPIOpenGLES3 &&
            api != gles::kRenderingAPIMetal)
            continue;
        if (api == gles::kRenderingAPIMetal)
        {
            // Storing the result straight away is harmless on failure: the field is then null, as
            // it was before, and the loop goes on.
            g_Rendering.metalDevice = CreateSystemDefaultMetalDevice();
            if (g_Rendering.metalDevice == nullptr)
            {
                std::fprintf(stderr, "rendering API %d: no device\n", api);
                continue;
            }
            g_Rendering.selectedAPI = api;
            SetShellRenderingAPI(api);
            return;
        }
        std::string error;
        std::unique_ptr<gles::Context> context = gles::Context::Create(api, &error);
        if (!context)
        {
            std::fprintf(stderr, "rendering API %d: %s\n", api, error.c_str());
            continue;
        }
        // The state changes only after the context exists, so a failed attempt leaves nothing half
        // selected for the next round.
        g_Rendering.context = std::move(context);
        g_Rendering.selectedAPI = api;
        SetShellRenderingAPI(api);
        // Registered for OpenGL ES only. The function initialises the main display before
        // returning its context, so the engine can ask for it before anything else has set that
        // display up.
        SetShellMainGLESContextSource(&MainDisplayContextForDevice);
        return;
    }
}

int OrvexAppController::RenderingAPI()
{
    if (g_Rendering.selectedAPI == gles::kRenderingAPINone)
        ReportShellAssertionFailure(
            "[OrvexAppController renderingAPI] called before [OrvexAppController selectRenderingApi]");
    return g_Rendering.selectedAPI;
}

void OrvexAppController::CreateDisplayLink()
{
    // The number of refreshes per frame, truncated: a target of 60 gives 1, a target of 30 gives
    // 2.
    const int interval = static_cast<int>(60.0f / static_cast<float>(GetTargetFrameRate()));
    if (interval < 1)
        ReportShellAssertionFailure("animationFrameInterval >= 1");
    // The callback holds a bare this, so the controller has to outlive the link's callbacks.
    m_DisplayLink = std::make_shared<foundation::DisplayLink>([this] { RepaintDisplayLink(); });
    m_DisplayLink->SetFrameInterval(interval);
    foundation::RunLoop::Main().AddDisplayLink(m_DisplayLink);
}

void OrvexAppController::RepaintDisplayLink()
{
    // The link is paused for the length of its own frame, so that a slow or nested frame doesn't
    // set off another one inside it.
    m_DisplayLink->SetPaused(true);
    if (!IsAppInactive())
        Repaint();
    m_DisplayLink->SetPaused(false);
    // Counted even when the app was inactive and nothing was painted. The observer hears the new
    // count after the link is running again.
    ++m_DisplayLinkCallbacks;
    if (m_DisplayLinkObserver)
        m_DisplayLinkObserver(m_DisplayLinkCallbacks);
}

void OrvexAppController::Repaint()
{
    // The order matters. An orientation change can resize the view and mark its surface for
    // rebuilding, so it comes first; the surface is then brought up to date, and only after that
    // is a frame drawn into it. The first three steps run even while the player is paused.
    CheckOrientationRequest();
    if (m_OrvexView)
        m_OrvexView->RecreateGLESSurfaceIfNeeded();
    ProcessPendingKeyboardRequest();
    if (!IsPlayerPaused())
        RenderOneFrame();
}

void OrvexAppController::CallbackGfxInited()
{
    if (g_Rendering.selectedAPI == gles::kRenderingAPIMetal)
        InitRenderingMTL();
    else
        InitRenderingGLES();
    // Must be set before the RecreateGLESSurface call below, which skips its work as long as
    // IsGfxInited() is false.
    g_Rendering.gfxInited = true;
    // The delegate is attached before the main display is initialised, so that it is there to be
    // told of the surface.
    ShouldAttachRenderDelegate();
    InitMainDisplayRendering();
    if (m_RenderDelegate)
        m_RenderDelegate->MainDisplayInited(MainDisplaySurfaceAnyAPI());
    if (m_OrvexView)
        m_OrvexView->RecreateGLESSurface();
    if (OrvexDisplaySurfaceBase* any = MainDisplaySurfaceAnyAPI())
        any->screenshotsEnabled = 1;
    // Null under Metal, which ends the function here: only an OpenGL ES layer is shown this way.
    OrvexDisplaySurfaceGLES* surface = MainDisplaySurface();
    if (surface == nullptr)
        return;
    // Where the platform has windows, the main display's layer shows in one.
    if (surface->layer != nullptr)
        surface->layer->ShowInWindow();
}

void OrvexAppController::CallbackPresent(void*)
{
    if (IsAppInactive() || g_Rendering.skipPresent)
        return;
    if (DisplayManager* manager = DisplayManager::Instance())
        manager->Present();
}

void OrvexAppController::CallbackFramerateChange(int rate)
{
    // Without a link there is nothing to adjust: CreateDisplayLink reads the target rate itself.
    if (m_DisplayLink)
        m_DisplayLink->SetFrameInterval(FrameIntervalForRate(rate));
}

bool OrvexAppController::IsPaused() const
{
    return IsPlayerPaused();
}

void OrvexAppController::SetPaused(int value)
{
    // Only the value 1 pauses. Any other value, not just 0, resumes.
    SetPlayerPaused(value == 1);
}

void RenderOneFrame()
{
    OrvexDisplaySurfaceBase* surface = MainDisplaySurfaceAnyAPI();
    // Lives until the function returns, so the input, the player's frame and the end of the frame
    // all run inside its scope.
    ScopedEAGLContext current(surface);
    UpdateInputBeforeFrame();
    // The engine is told which buffers to draw into before PlayerFrame. With no surface the frame
    // still runs, but this step is left out.
    if (surface != nullptr)
        BeginFrameRendering(surface->engineColorBuffer, surface->engineDepthBuffer);
    // The Metal device takes the displays' drawables itself at the frame's
    // first BeginFrame, as late as it can (startFrameRenderingAllDisplays).
    if (DisplayManager* manager = DisplayManager::Instance();
        manager != nullptr && g_Rendering.selectedAPI != gles::kRenderingAPIMetal)
        manager->StartFrameRendering();
    PlayerFrame();
    if (DisplayManager* manager = DisplayManager::Instance())
        manager->EndFrameRendering();
    // Comes after every display has ended its frame. The Metal write below works on what was
    // committed here, so it can't move ahead of this call.
    CommitFrameMetal();
    if (DisplayManager* manager = DisplayManager::Instance();
        manager != nullptr && g_Rendering.selectedAPI == gles::kRenderingAPIMetal)
        manager->MainDisplay()->WriteCommittedFrame();
}

void NotifyGfxInited()
{
    // With no controller the notification is dropped, as in the two functions that follow.
    if (OrvexAppController* controller = GetAppController())
        controller->CallbackGfxInited();
}

void NotifyPresent(void* frame)
{
    if (OrvexAppController* controller = GetAppController())
        controller->CallbackPresent(frame);
}

void NotifyFramerateChange(int rate)
{
    if (OrvexAppController* controller = GetAppController())
        controller->CallbackFramerateChange(rate);
}

void InitMainDisplayRendering()
{
    if (DisplayManager* manager = DisplayManager::Instance())
        manager->MainDisplay()->InitRendering();
}

int GetSelectedRenderingAPI()
{
    // Gives none before a selection, without the assertion that RenderingAPI() reports.
    return g_Rendering.selectedAPI;
}

gles::Context* GetEAGLContext()
{
    return GetMasterContextGLES();
}

gles::Context* GetCurrentEAGLContext()
{
    if (g_Rendering.selectedAPI == gles::kRenderingAPIMetal)
        return nullptr;
    // The displays are asked first and the master context only if none of them matches. The walk
    // has no early exit, so the null test inside keeps the first match. The result is null when
    // the current context belongs to neither.
    gles::Context* current = nullptr;
    if (DisplayManager* manager = DisplayManager::Instance())
        manager->EnumerateDisplays([&current](DisplayConnection& connection) {
            const OrvexDisplaySurfaceGLES* surface = connection.SurfaceGLES();
            if (current == nullptr && surface != nullptr && surface->context != nullptr && surface->context->IsCurrent())
                current = surface->context.get();
        });
    if (current == nullptr && g_Rendering.context != nullptr && g_Rendering.context->IsCurrent())
        current = g_Rendering.context.get();
    return current;
}

metalkit::Device* GetMetalDevice()
{
    return g_Rendering.selectedAPI == gles::kRenderingAPIMetal ? g_Rendering.metalDevice : nullptr;
}

gles::Context* GetMasterContextGLES()
{
    return g_Rendering.context.get();
}

void* GetMainDisplayColorSurface()
{
    OrvexDisplaySurfaceBase* surface = MainDisplaySurfaceAnyAPI();
    // Null means there is no surface yet, or a surface without this buffer; callers can't tell the
    // two apart.
    return surface != nullptr ? surface->engineColorBuffer : nullptr;
}

void* GetMainDisplayDepthSurface()
{
    OrvexDisplaySurfaceBase* surface = MainDisplaySurfaceAnyAPI();
    return surface != nullptr ? surface->engineDepthBuffer : nullptr;
}
