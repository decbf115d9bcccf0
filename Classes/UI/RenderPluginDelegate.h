#pragma once
// What native rendering plug-ins are told: the main display's surface exists,
// is about to be and has been recreated, a frame was resolved, and the
// application's life-cycle changes. The application delegate holds at most one
// such delegate; the array delegate fans every call out to several.

#include "platform/foundation/NotificationCenter.h"

#include <memory>
#include <vector>

struct OrvexDisplaySurfaceBase;
struct RenderingSurfaceParams;

// Every method optional, as the listener protocol makes them.
class LifeCycleListener
{
public:
    virtual ~LifeCycleListener() = default;
    virtual bool RespondsToDidFinishLaunching() const { return false; }
    virtual bool RespondsToDidBecomeActive() const { return false; }
    virtual bool RespondsToWillResignActive() const { return false; }
    virtual bool RespondsToDidEnterBackground() const { return false; }
    virtual bool RespondsToWillEnterForeground() const { return false; }
    virtual bool RespondsToWillTerminate() const { return false; }
    virtual void DidFinishLaunching(const foundation::Notification&) {}
    virtual void DidBecomeActive(const foundation::Notification&) {}
    virtual void WillResignActive(const foundation::Notification&) {}
    virtual void DidEnterBackground(const foundation::Notification&) {}
    virtual void WillEnterForeground(const foundation::Notification&) {}
    virtual void WillTerminate(const foundation::Notification&) {}
};

// Adds the listener as observer of the application notifications it responds
// to. Observers are never removed: the listener must live for the process.
void RegisterLifeCycleListener(LifeCycleListener* listener);

class RenderPluginDelegate : public LifeCycleListener
{
public:
    // Stores the surface, then registers for the life-cycle notifications.
    virtual void MainDisplayInited(OrvexDisplaySurfaceBase* surface);
    virtual bool RespondsToBeforeSurfaceRecreate() const { return false; }
    virtual bool RespondsToAfterSurfaceRecreate() const { return false; }
    virtual bool RespondsToFrameResolved() const { return false; }
    // The parameters about to be used; the delegate may change them.
    virtual void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams*) {}
    virtual void OnAfterMainDisplaySurfaceRecreate() {}
    virtual void OnFrameResolved() {}

    OrvexDisplaySurfaceBase* mainDisplaySurface = nullptr;
};

class RenderPluginArrayDelegate : public RenderPluginDelegate
{
public:
    void MainDisplayInited(OrvexDisplaySurfaceBase* surface) override;

    bool RespondsToBeforeSurfaceRecreate() const override { return true; }
    bool RespondsToAfterSurfaceRecreate() const override { return true; }
    bool RespondsToFrameResolved() const override { return true; }
    bool RespondsToDidBecomeActive() const override { return true; }
    bool RespondsToWillResignActive() const override { return true; }
    bool RespondsToDidEnterBackground() const override { return true; }
    bool RespondsToWillEnterForeground() const override { return true; }
    bool RespondsToWillTerminate() const override { return true; }

    void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* parameters) override;
    void OnAfterMainDisplaySurfaceRecreate() override;
    void OnFrameResolved() override;
    void DidBecomeActive(const foundation::Notification& notification) override;
    void WillResignActive(const foundation::Notification& notification) override;
    void DidEnterBackground(const foundation::Notification& notification) override;
    void WillEnterForeground(const foundation::Notification& notification) override;
    void WillTerminate(const foundation::Notification& notification) override;

    std::vector<std::shared_ptr<RenderPluginDelegate>> delegateArray;
};
