/*
 * Runs an application's life on the main run loop, turning injected platform events into delegate
 * callbacks followed by notifications. Injected events pass through Deliver, which queues a
 * closure that checks the delegate, the state and the run count again before it acts. The
 * transitions test m_State themselves, so an event that changes nothing falls through. Run blocks
 * until the loop stops, then puts the signal handling back and raises the run count so that
 * leftover events lapse. OpenURL stands apart: it answers at once and only records what it
 * accepts.
 */
#include "platform/foundation/Application.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NotificationCenter.h"

#include <cctype>
#include <csignal>

namespace foundation
{
const char* const kApplicationDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
const char* const kApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
const char* const kApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
const char* const kApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
const char* const kApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";
const char* const kApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
const char* const kApplicationDidReceiveMemoryWarningNotification =
    "UIApplicationDidReceiveMemoryWarningNotification";

namespace
{
// Does nothing but pass the number on, because very little may be called inside a signal handler;
// delegate and notification code may not.
void HandleTerminationSignal(int signalNumber)
{
    RunLoop::Main().NotifySignal(signalNumber);
}

void Post(const char* name)
{
    NotificationCenter::Default().Post(name, &Application::Shared());
}
} // namespace

Application& Application::Shared()
{
    static Application application;
    return application;
}

void Application::Run(ApplicationDelegate& delegate, const Dictionary& launchOptions)
{
    m_Delegate = &delegate;
    m_State = ApplicationState::Inactive;
    RunLoop& loop = RunLoop::Main();
    // Set before the signal action below is installed, so a SIGTERM that arrives at once already
    // finds a handler in the loop.
    loop.SetSignalHandler(
        [this](int signalNumber)
        {
            if (signalNumber == SIGTERM)
                Terminate();
        });
    // Zeroed flags leave SA_RESTART off, so a blocking call that SIGTERM interrupts can return
    // early with EINTR.
    struct sigaction action = {};
    action.sa_handler = HandleTerminationSignal;
    sigemptyset(&action.sa_mask);
    struct sigaction previous = {};
    sigaction(SIGTERM, &action, &previous);

    // Activation is the platform's next event after launch: queued first, it
    // comes before anything the launch itself brings about.
    Deliver([this] { BecomeActive(); });
    m_Delegate->WillFinishLaunching(launchOptions);
    m_Delegate->DidFinishLaunching(launchOptions);
    Post(kApplicationDidFinishLaunchingNotification);
    // The platform answers the launch's push registration with its token.
    if (const std::optional<Data> token = GetDeviceProfile().pushToken)
        InjectDeviceToken(Value(*token));
    // Blocks here; Terminate is what stops the loop from this class.
    loop.Run();

    // The old action returns before the loop's handler is cleared. The other way round, a SIGTERM
    // in between would reach a loop with no handler and be lost.
    sigaction(SIGTERM, &previous, nullptr);
    loop.SetSignalHandler(nullptr);
    m_State = ApplicationState::NotRunning;
    // Closures still queued hold the old count: one queued in the first run holds 0, finds 1 here
    // and is dropped.
    ++m_FinishedRuns;
}

void Application::Deliver(std::function<void()> event)
{
    // The run count is copied when the event is queued and compared when it is carried out. The
    // delegate and state are read only at that later moment, so the closures passed in may use
    // m_Delegate without a null check at their start.
    RunLoop::Main().PerformOnMainQueue(
        [this, run = m_FinishedRuns, event = std::move(event)]
        {
            if (m_Delegate != nullptr && m_State != ApplicationState::NotRunning && run == m_FinishedRuns)
                event();
        });
}

void Application::BecomeActive()
{
    // Only Inactive leads to Active. From Background the state has to pass through Inactive first,
    // as InjectBackground arranges.
    if (m_State != ApplicationState::Inactive)
        return;
    // The state changes before the callback, so a delegate or observer that asks for it already
    // reads Active.
    m_State = ApplicationState::Active;
    m_Delegate->DidBecomeActive();
    Post(kApplicationDidBecomeActiveNotification);
}

void Application::ResignActive()
{
    if (m_State != ApplicationState::Active)
        return;
    m_State = ApplicationState::Inactive;
    m_Delegate->WillResignActive();
    Post(kApplicationWillResignActiveNotification);
}

void Application::Terminate()
{
    // The SIGTERM path calls this directly rather than through Deliver, so it needs its own guard.
    // It also makes a second request harmless: a close followed by SIGTERM calls the delegate
    // once.
    if (m_State == ApplicationState::NotRunning || m_Delegate == nullptr)
        return;
    m_Delegate->WillTerminate();
    Post(kApplicationWillTerminateNotification);
    // Unlike the other transitions, the state changes last, so the delegate and observers can
    // still read which state the application was in when it ended.
    m_State = ApplicationState::NotRunning;
    RunLoop::Main().Stop();
}

void Application::InjectFocus(bool focused)
{
    // In Background neither call does anything, since one requires Inactive and the other Active.
    Deliver([this, focused] { focused ? BecomeActive() : ResignActive(); });
}

void Application::InjectBackground(bool background)
{
    Deliver(
        [this, background]
        {
            if (background && m_State != ApplicationState::Background)
            {
                // Does its work only when Active, so an application that had already lost focus
                // goes to Background without a second resign callback.
                ResignActive();
                m_State = ApplicationState::Background;
                m_Delegate->DidEnterBackground();
                Post(kApplicationDidEnterBackgroundNotification);
            }
            else if (!background && m_State == ApplicationState::Background)
            {
                // Must precede BecomeActive, which returns at once in any state but Inactive.
                m_State = ApplicationState::Inactive;
                m_Delegate->WillEnterForeground();
                Post(kApplicationWillEnterForegroundNotification);
                BecomeActive();
            }
        });
}

void Application::InjectTerminate()
{
    Deliver([this] { Terminate(); });
}

void Application::InjectMemoryWarning()
{
    Deliver(
        [this]
        {
            m_Delegate->DidReceiveMemoryWarning();
            Post(kApplicationDidReceiveMemoryWarningNotification);
        });
}

void Application::InjectLocalNotification(const Value& notification)
{
    // The value is captured by copy because the closure runs on a later turn, when the caller's
    // reference may be gone.
    Deliver([this, notification] { m_Delegate->DidReceiveLocalNotification(notification); });
}

void Application::InjectRemoteNotification(const Value& payload, std::function<void(int)> handler)
{
    Deliver(
        [this, payload, handler]
        {
            if (handler)
                m_Delegate->DidReceiveRemoteNotificationWithHandler(payload, handler);
            else
                m_Delegate->DidReceiveRemoteNotification(payload);
        });
}

void Application::InjectDeviceToken(const Value& token)
{
    Deliver([this, token] { m_Delegate->DidRegisterForRemoteNotifications(token); });
}

void Application::InjectRegistrationError(const Value& error)
{
    Deliver([this, error] { m_Delegate->DidFailToRegisterForRemoteNotifications(error); });
}

bool Application::OpenURL(const std::string& url)
{
    // A scheme is a letter followed by letters, digits, "+", "-" or ".", then ":".
    const size_t colon = url.find(':');
    // Refuses a text with no colon, an empty scheme such as ":x" and one that starts with a digit
    // such as "1a:x".
    if (colon == 0 || colon == std::string::npos || !std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    for (size_t i = 1; i < colon; ++i)
    {
        // The cast matters: passing a negative char to isalnum is undefined, and bytes above 127
        // are negative where char is signed.
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    // The scheme goes without its colon and in the case it was written: "tel:123" asks for "tel".
    if (!ServesScheme(GetDeviceProfile(), url.substr(0, colon)))
        return false;
    m_OpenedURLs.push_back(url);
    return true;
}

void Application::InjectOpenURL(const Value& url, const Value& sourceApplication, const Value& annotation)
{
    // The result is stored when the event is delivered, so LastOpenURLResult keeps the previous
    // answer until then.
    Deliver([this, url, sourceApplication, annotation]
            { m_LastOpenURLResult = m_Delegate->OpenURL(url, sourceApplication, annotation); });
}
} // namespace foundation
