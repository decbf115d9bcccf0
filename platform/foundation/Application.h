#pragma once
// Stands in for UIApplication and UIApplicationMain: the application object
// that runs the main run loop and sends its delegate the life-cycle callbacks
// in the platform's order, and posts the matching "UIApplication..."
// notifications after each.
//
// Launch: will-finish, did-finish (then "UIApplicationDidFinishLaunching-
// Notification"), then on the next turn did-become-active. Afterwards:
//   focus lost    -> will-resign-active          focus back -> did-become-active
//   to background -> will-resign (when active), did-enter-background
//   to foreground -> will-enter-foreground, did-become-active
//   close/SIGTERM -> will-terminate, and the run loop stops
// Events that do not change the state (focus lost while inactive) are
// dropped. SIGTERM is taken through the run loop's signal pipe, so the
// delegate runs on the main thread, never inside the signal handler.
//
// The Inject... functions are how the window system (and tests) deliver
// events; each is carried out on the next run-loop turn, like a platform event.

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/ViewTree.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace foundation
{
class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool WillFinishLaunching(const Dictionary& /*options*/) { return true; }
    virtual bool DidFinishLaunching(const Dictionary& /*options*/) { return true; }
    virtual void DidBecomeActive() {}
    virtual void WillResignActive() {}
    virtual void DidEnterBackground() {}
    virtual void WillEnterForeground() {}
    virtual void DidReceiveMemoryWarning() {}
    virtual void WillTerminate() {}
    virtual int SupportedInterfaceOrientationsForWindow() { return 30; }

    virtual void DidReceiveLocalNotification(const Value& /*notification*/) {}
    virtual void DidReceiveRemoteNotification(const Value& /*payload*/) {}
    // The handler is null when the platform gives none.
    virtual void DidReceiveRemoteNotificationWithHandler(const Value& payload,
                                                         std::function<void(int)> /*handler*/)
    {
        DidReceiveRemoteNotification(payload);
    }
    virtual void DidRegisterForRemoteNotifications(const Value& /*token*/) {}
    virtual void DidFailToRegisterForRemoteNotifications(const Value& /*error*/) {}
    // Null values stand for nil.
    virtual bool OpenURL(const Value& /*url*/, const Value& /*sourceApplication*/,
                         const Value& /*annotation*/)
    {
        return false;
    }
};

enum class ApplicationState
{
    NotRunning,
    Inactive,
    Active,
    Background,
};

// The application's notification names.
extern const char* const kApplicationDidFinishLaunchingNotification;
extern const char* const kApplicationDidBecomeActiveNotification;
extern const char* const kApplicationWillResignActiveNotification;
extern const char* const kApplicationDidEnterBackgroundNotification;
extern const char* const kApplicationWillEnterForegroundNotification;
extern const char* const kApplicationWillTerminateNotification;
// Posted after the delegate has heard of the memory warning, for the caches
// that free what they hold.
extern const char* const kApplicationDidReceiveMemoryWarningNotification;

class Application
{
public:
    static Application& Shared();

    // Launches with `delegate` and runs the main run loop until termination.
    // Installs the SIGTERM handler for the run.
    void Run(ApplicationDelegate& delegate, const Dictionary& launchOptions = {});

    ApplicationDelegate* GetDelegate() const { return m_Delegate; }
    // The delegate is settable, as the platform's is; Run sets it too.
    void SetDelegate(ApplicationDelegate* delegate) { m_Delegate = delegate; }
    ApplicationState GetState() const { return m_State; }

    // Delivered on the next run-loop turn, in the platform's order.
    void InjectFocus(bool focused);
    void InjectBackground(bool background);
    void InjectTerminate();
    void InjectMemoryWarning();
    void InjectLocalNotification(const Value& notification);
    void InjectRemoteNotification(const Value& payload, std::function<void(int)> handler);
    void InjectDeviceToken(const Value& token);
    void InjectRegistrationError(const Value& error);
    void InjectOpenURL(const Value& url, const Value& sourceApplication, const Value& annotation);

    // Answers whether an OpenURL injected last was accepted by the delegate.
    bool LastOpenURLResult() const { return m_LastOpenURLResult; }

    // Hands the URL to the system, which opens it in the application that
    // serves its scheme. Here the system keeps a list of what it opened; a
    // text without a scheme ("name:") is refused, and so is a scheme that no
    // installed application serves (the device profile's servedSchemes).
    bool OpenURL(const std::string& url);
    const std::vector<std::string>& GetOpenedURLs() const { return m_OpenedURLs; }

    // The window the shell shows; the platform keeps a reference to the key window.
    void SetKeyWindow(std::shared_ptr<Window> window) { m_KeyWindow = std::move(window); }
    const std::shared_ptr<Window>& GetKeyWindow() const { return m_KeyWindow; }

private:
    void Deliver(std::function<void()> event);
    void BecomeActive();
    void ResignActive();
    void Terminate();

    ApplicationDelegate* m_Delegate = nullptr;
    ApplicationState m_State = ApplicationState::NotRunning;
    bool m_LastOpenURLResult = false;
    // Counts finished runs: an event queued during one run and left queued
    // when it terminated is never delivered to a later run.
    int m_FinishedRuns = 0;
    std::shared_ptr<Window> m_KeyWindow;
    std::vector<std::string> m_OpenedURLs;
};
} // namespace foundation
