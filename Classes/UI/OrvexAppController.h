#pragma once
// The application delegate: it turns the platform's life-cycle callbacks into
// the engine's entry points (launch without graphics, engine start on the first
// activation, pause and resume around resign and activation, notifications and
// URLs handed on, clean-up at termination), paces frames with the display link
// (OrvexAppControllerRendering.cpp) and owns the window, the content view and
// the view controllers (OrvexAppControllerViewHandling.cpp).

#include "Classes/UI/OrvexView.h"
#include "Classes/UI/RenderPluginDelegate.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ViewTree.h"

#include <functional>
#include <memory>

class DisplayConnection;
namespace metalkit
{
class Device;
}
namespace gles
{
class Context;
}

class OrvexAppController : public foundation::ApplicationDelegate
{
public:
    OrvexAppController();
    ~OrvexAppController() override;

    // --- Platform callbacks ---
    bool WillFinishLaunching(const foundation::Dictionary& options) override;
    bool DidFinishLaunching(const foundation::Dictionary& options) override;
    void DidBecomeActive() override;
    void WillResignActive() override;
    void DidEnterBackground() override;
    void WillEnterForeground() override;
    void DidReceiveMemoryWarning() override;
    void WillTerminate() override;
    int SupportedInterfaceOrientationsForWindow() override { return 30; }
    void DidReceiveLocalNotification(const foundation::Value& notification) override;
    void DidReceiveRemoteNotification(const foundation::Value& payload) override;
    void DidReceiveRemoteNotificationWithHandler(const foundation::Value& payload,
                                                 std::function<void(int)> handler) override;
    void DidRegisterForRemoteNotifications(const foundation::Value& token) override;
    void DidFailToRegisterForRemoteNotifications(const foundation::Value& error) override;
    bool OpenURL(const foundation::Value& url, const foundation::Value& sourceApplication,
                 const foundation::Value& annotation) override;

    // --- Engine start ---
    void StartOrvex();
    virtual void PreStartOrvex() {}
    virtual void ShouldAttachRenderDelegate() {}

    // --- Rendering ---
    void SelectRenderingAPI();
    int RenderingAPI();
    void CreateDisplayLink();
    void RepaintDisplayLink();
    void Repaint();
    void CallbackGfxInited();
    void CallbackPresent(void* frame);
    void CallbackFramerateChange(int rate);
    bool IsPaused() const;
    // Only 1 pauses; any other value resumes.
    void SetPaused(int value);

    // --- Views and orientation ---
    virtual std::shared_ptr<OrvexView> CreateOrvexView();
    virtual std::shared_ptr<foundation::ViewController> CreateAutorotatingOrvexViewController();
    virtual std::shared_ptr<foundation::ViewController>
    CreateOrvexViewControllerForOrientation(int orientation);
    std::shared_ptr<foundation::ViewController> CreateRootViewControllerForOrientation(int orientation);
    std::shared_ptr<foundation::ViewController> CreateRootViewController();
    foundation::ViewController* TopMostController() const;
    virtual void WillStartWithViewController(const std::shared_ptr<foundation::ViewController>& controller);
    virtual void
    WillTransitionToViewController(const std::shared_ptr<foundation::ViewController>& toController,
                                   const std::shared_ptr<foundation::ViewController>& fromController);
    void TransitionToViewController(const std::shared_ptr<foundation::ViewController>& controller);
    virtual void InterfaceWillChangeOrientationTo(int orientation);
    virtual void InterfaceDidChangeOrientationFrom(int orientation);
    void UpdateAppOrientation(int orientation);
    void TurnContentViewTo(int orientation);
    virtual std::shared_ptr<foundation::View> CreateSnapshotView();
    void CreateUI();
    void ShowGameUI();
    void OrientInterface(int orientation);
    void OrientOrvex(int orientation) { OrientInterface(orientation); }
    void CheckOrientationRequest();

    // --- Properties ---
    const std::shared_ptr<foundation::Window>& GetWindow() const { return m_Window; }
    const std::shared_ptr<OrvexView>& GetOrvexView() const { return m_OrvexView; }
    const std::shared_ptr<foundation::View>& GetRootView() const { return m_RootView; }
    const std::shared_ptr<foundation::ViewController>& GetRootViewController() const
    {
        return m_RootController;
    }
    DisplayConnection* GetMainDisplay() const { return m_MainDisplay; }
    const std::shared_ptr<foundation::View>& GetSnapshotView() const { return m_SnapshotView; }
    const std::shared_ptr<foundation::DisplayLink>& GetDisplayLink() const { return m_DisplayLink; }
    int GetInterfaceOrientation() const { return m_CurOrientation; }
    RenderPluginDelegate* GetRenderDelegate() const { return m_RenderDelegate.get(); }
    void SetRenderDelegate(std::shared_ptr<RenderPluginDelegate> delegate)
    {
        m_RenderDelegate = std::move(delegate);
    }
    const std::function<void()>& GetQuitHandler() const { return m_QuitHandler; }
    void SetQuitHandler(std::function<void()> handler) { m_QuitHandler = std::move(handler); }
    // Called after every display-link callback with the number of callbacks so far.
    void SetDisplayLinkObserver(std::function<void(uint64_t)> observer)
    {
        m_DisplayLinkObserver = std::move(observer);
    }

protected:
    std::shared_ptr<OrvexView> m_OrvexView;
    std::shared_ptr<foundation::DisplayLink> m_DisplayLink;
    std::shared_ptr<foundation::Window> m_Window;
    std::shared_ptr<foundation::View> m_RootView;
    std::shared_ptr<foundation::ViewController> m_RootController;
    std::shared_ptr<foundation::View> m_SnapshotView;
    DisplayConnection* m_MainDisplay = nullptr;
    std::shared_ptr<foundation::ViewController> m_ViewControllerForOrientation[5];
    int m_CurOrientation = 0;
    std::shared_ptr<RenderPluginDelegate> m_RenderDelegate;
    std::function<void()> m_QuitHandler;
    std::function<void(uint64_t)> m_DisplayLinkObserver;
    uint64_t m_DisplayLinkCallbacks = 0;
};

// --- Process-wide shell flags (main thread) ---
bool IsEngineReady();
// Set once the first scene has loaded and the game UI shows; never cleared.
void SetEngineReady();
bool IsAppInactive();
void SetSkipPresent(bool skip);
bool IsGfxInited();
// Back to the state before launch, for a new application run in one process.
void ResetShellState();
void ResetRenderingState();

// --- Plain functions over the application's delegate ---
OrvexAppController* GetAppController();
void QuitApplicationShell();
foundation::ViewController* GetAppRootViewController();
OrvexView* GetAppOrvexView();
int GetAppContentOrientation();
RenderPluginDelegate* GetAppRenderDelegate();
void PostAppNotification(const char* name, const foundation::Value& userInfo);
void PostViewControllerNotification(const char* name);

// --- Rendering functions the engine reaches through its shell callbacks ---
void RenderOneFrame();
void NotifyGfxInited();
void NotifyPresent(void* frame);
void NotifyFramerateChange(int rate);
void InitMainDisplayRendering();
int GetSelectedRenderingAPI();
gles::Context* GetEAGLContext();
// The context made at API selection; every display's context shares its objects.
gles::Context* GetMasterContextGLES();
// The context the shell made current last through ScopedEAGLContext or
// SetCurrentEAGLContext; null with Metal selected.
gles::Context* GetCurrentEAGLContext();
// The system default device taken at API selection; null unless Metal is selected.
metalkit::Device* GetMetalDevice();
void* GetMainDisplayColorSurface();
void* GetMainDisplayDepthSurface();
void AttemptRotationToDeviceOrientation();
