#pragma once
// Stands in for the system's player view controller and the framework that
// brings it: a view controller showing a player (Player.h) with or without
// its playback controls and a video gravity; nothing is drawn. The framework
// is loaded by path at run time, as the platform loads an optional one, and
// is there unless the device profile says "avkit = no"; without it the
// controller class is not found.
//
// Main thread only.

#include "platform/foundation/ViewTree.h"
#include "platform/media/Player.h"
#include "platform/media/VideoGravity.h"

#include <functional>
#include <memory>
#include <string>

namespace media
{
inline const std::string kPlayerViewControllerFrameworkPath = "/System/Library/Frameworks/AVKit.framework";
inline const std::string kPlayerViewControllerClassName = "AVPlayerViewController";


class PlayerViewController;

// What a presenter hears when the user dismisses the controller.
class PlayerViewControllerTransitioningDelegate
{
public:
    virtual ~PlayerViewControllerTransitioningDelegate() = default;
    virtual void animationControllerForDismissedController(PlayerViewController& dismissed) = 0;
};

class PlayerViewController : public foundation::ViewController
{
public:
    PlayerViewController();

    void SetShowsPlaybackControls(bool shows) { m_ShowsPlaybackControls = shows; }
    bool GetShowsPlaybackControls() const { return m_ShowsPlaybackControls; }
    void SetVideoGravity(std::string gravity) { m_VideoGravity = std::move(gravity); }
    const std::string& GetVideoGravity() const { return m_VideoGravity; }
    void SetPlayer(std::shared_ptr<Player> player) { m_Player = std::move(player); }
    const std::shared_ptr<Player>& GetPlayer() const { return m_Player; }
    void SetTransitioningDelegate(std::weak_ptr<PlayerViewControllerTransitioningDelegate> delegate)
    {
        m_TransitioningDelegate = std::move(delegate);
    }

    // The user's Done button: the transitioning delegate hears of the
    // dismissal, then the controller is dismissed (not animated).
    void DismissByUser();
    bool IsBeingDismissed() const { return m_BeingDismissed; }

    // What the class answers for its orientations; replaced for the whole
    // class by a loader that wants the application's own answer. Null: the
    // view controller default.
    static void SetSupportedInterfaceOrientationsMethod(std::function<int()> method);
    int SupportedInterfaceOrientations() override;

private:
    bool m_ShowsPlaybackControls = true;
    std::string m_VideoGravity = kLayerVideoGravityResizeAspect;
    std::shared_ptr<Player> m_Player;
    std::weak_ptr<PlayerViewControllerTransitioningDelegate> m_TransitioningDelegate;
    bool m_BeingDismissed = false;
};

// A framework loaded at run time; its classes are found by name.
class FrameworkBundle
{
public:
    using Factory = std::function<std::shared_ptr<foundation::ViewController>()>;
    // Null for a path where no framework ever is.
    static std::shared_ptr<FrameworkBundle> Load(const std::string& path);
    // Null when the framework has no such class.
    Factory ClassNamed(const std::string& name) const;
    void Unload() { m_Loaded = false; }
    bool IsLoaded() const { return m_Loaded; }

private:
    FrameworkBundle() = default;
    bool m_Loaded = true;
};
} // namespace media
