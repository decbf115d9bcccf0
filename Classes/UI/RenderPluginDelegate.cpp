/*
 * Connects plug-in delegates to the application's notifications and lets one array delegate stand
 * for several. MainDisplayInited comes first: it stores the surface and registers the object,
 * after which notifications reach its handlers through the notification centre. The array's
 * handlers then pass each call through FanOut, which asks every element whether it responds before
 * sending.
 */
#include "Classes/UI/RenderPluginDelegate.h"

#include "platform/foundation/Application.h"

#include <functional>

namespace
{
using foundation::Notification;

// Sends to each element that responds, in order, over a copy of the array:
// an element may change the array without disturbing the walk.
template <typename Responds, typename Send>
void FanOut(const std::vector<std::shared_ptr<RenderPluginDelegate>>& delegates, Responds responds, Send send)
{
    // The copy holds shared pointers, so an element that is removed from the array during the walk
    // also stays alive until the walk ends. Elements added meanwhile are first reached by the next
    // call.
    const std::vector<std::shared_ptr<RenderPluginDelegate>> snapshot = delegates;
    for (const auto& element : snapshot)
    {
        // Null elements are skipped. The question is a pointer to a virtual member, so invoking it
        // runs the element's own override.
        if (element && std::invoke(responds, *element))
            send(*element);
    }
}
} // namespace

void RegisterLifeCycleListener(LifeCycleListener* listener)
{
    foundation::NotificationCenter& center = foundation::NotificationCenter::Default();
    // Each row ties a question to its handler and notification name, so the three must agree; a
    // new life-cycle event needs one more row.
    const struct
    {
        bool (LifeCycleListener::*responds)() const;
        void (LifeCycleListener::*handler)(const Notification&);
        const char* name;
    } entries[] = {
        {&LifeCycleListener::RespondsToDidFinishLaunching, &LifeCycleListener::DidFinishLaunching,
         foundation::kApplicationDidFinishLaunchingNotification},
        {&LifeCycleListener::RespondsToDidBecomeActive, &LifeCycleListener::DidBecomeActive,
         foundation::kApplicationDidBecomeActiveNotification},
        {&LifeCycleListener::RespondsToWillResignActive, &LifeCycleListener::WillResignActive,
         foundation::kApplicationWillResignActiveNotification},
        {&LifeCycleListener::RespondsToDidEnterBackground, &LifeCycleListener::DidEnterBackground,
         foundation::kApplicationDidEnterBackgroundNotification},
        {&LifeCycleListener::RespondsToWillEnterForeground, &LifeCycleListener::WillEnterForeground,
         foundation::kApplicationWillEnterForegroundNotification},
        {&LifeCycleListener::RespondsToWillTerminate, &LifeCycleListener::WillTerminate,
         foundation::kApplicationWillTerminateNotification},
    };
    for (const auto& entry : entries)
    {
        // The question is put once, at registration: an answer that changes later neither adds nor
        // removes an observer. The lambda keeps the bare listener pointer.
        if ((listener->*entry.responds)())
            center.AddObserver(listener, entry.name,
                               [listener, handler = entry.handler](const Notification& n)
                               { (listener->*handler)(n); });
    }
}

void RenderPluginDelegate::MainDisplayInited(OrvexDisplaySurfaceBase* surface)
{
    mainDisplaySurface = surface;
    RegisterLifeCycleListener(this);
}

void RenderPluginArrayDelegate::MainDisplayInited(OrvexDisplaySurfaceBase* surface)
{
    // The array itself is set up before its elements, and it registers for no launch notification,
    // since it leaves RespondsToDidFinishLaunching at false.
    RenderPluginDelegate::MainDisplayInited(surface);
    const std::vector<std::shared_ptr<RenderPluginDelegate>> snapshot = delegateArray;
    for (const auto& element : snapshot)
    {
        // Sent to every non-null element without asking, because there is no RespondsTo question
        // for this call.
        if (element)
            element->MainDisplayInited(surface);
    }
}

void RenderPluginArrayDelegate::OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* parameters)
{
    // All elements get the same parameters in array order, so a later one sees the edits of those
    // before it.
    FanOut(delegateArray, &RenderPluginDelegate::RespondsToBeforeSurfaceRecreate,
           [&](RenderPluginDelegate& d) { d.OnBeforeMainDisplaySurfaceRecreate(parameters); });
}

void RenderPluginArrayDelegate::OnAfterMainDisplaySurfaceRecreate()
{
    FanOut(delegateArray, &RenderPluginDelegate::RespondsToAfterSurfaceRecreate,
           [](RenderPluginDelegate& d) { d.OnAfterMainDisplaySurfaceRecreate(); });
}

void RenderPluginArrayDelegate::OnFrameResolved()
{
    FanOut(delegateArray, &RenderPluginDelegate::RespondsToFrameResolved,
           [](RenderPluginDelegate& d) { d.OnFrameResolved(); });
}

void RenderPluginArrayDelegate::DidBecomeActive(const Notification& n)
{
    FanOut(delegateArray, &RenderPluginDelegate::RespondsToDidBecomeActive,
           [&](RenderPluginDelegate& d) { d.DidBecomeActive(n); });
}

void RenderPluginArrayDelegate::WillResignActive(const Notification& n)
{
    FanOut(delegateArray, &RenderPluginDelegate::RespondsToWillResignActive,
           [&](RenderPluginDelegate& d) { d.WillResignActive(n); });
}

void RenderPluginArrayDelegate::DidEnterBackground(const Notification& n)
{
    FanOut(delegateArray, &RenderPluginDelegate::RespondsToDidEnterBackground,
           [&](RenderPluginDelegate& d) { d.DidEnterBackground(n); });
}

void RenderPluginArrayDelegate::WillEnterForeground(const Notification& n)
{
    FanOut(delegateArray, &RenderPluginDelegate::RespondsToWillEnterForeground,
           [&](RenderPluginDelegate& d) { d.WillEnterForeground(n); });
}

void RenderPluginArrayDelegate::WillTerminate(const Notification& n)
{
    FanOut(delegateArray, &RenderPluginDelegate::RespondsToWillTerminate,
           [&](RenderPluginDelegate& d) { d.WillTerminate(n); });
}
