#pragma once
// Stands in for the in-stream video-ad SDK through which the ad library plays
// video interstitials. No ad server exists here: which ad tag URLs have a
// video a catalogue file says (LoadCatalogue, lines "tag URL = video").
// A loader's request answers a turn later: loaded, with a manager for the
// ads, or failed with a message. A manager only records being initialised,
// started and destroyed; what its ads do (events, errors, the requests to
// pause and resume the content) happens only through the manager's control
// calls, for tests.
//
// Main thread only.

#include "platform/foundation/ViewTree.h"

#include <memory>
#include <string>

namespace videoads
{
// The SDK's event codes the library acts on.
inline constexpr int kEventLoaded = 8;
inline constexpr int kEventClicked = 4;

class AdsManager;

class AdsManagerDelegate
{
public:
    virtual ~AdsManagerDelegate() = default;
    virtual void DidReceiveAdEvent(AdsManager& manager, int type) = 0;
    virtual void DidReceiveAdError(AdsManager& manager, const std::string& message) = 0;
    virtual void DidRequestContentPause(AdsManager& manager) = 0;
    virtual void DidRequestContentResume(AdsManager& manager) = 0;
};

class AdsManager
{
public:
    // Not owned.
    std::weak_ptr<AdsManagerDelegate> delegate;

    // The controller the SDK presents its in-app pages over.
    void InitializeWithPresenter(std::weak_ptr<foundation::ViewController> presenter);
    void Start() { ++m_Starts; }
    void Destroy() { m_Destroyed = true; }

    bool IsInitialized() const { return m_Initialized; }
    std::shared_ptr<foundation::ViewController> Presenter() const { return m_Presenter.lock(); }
    int Starts() const { return m_Starts; }
    bool IsDestroyed() const { return m_Destroyed; }

    // The control: the delegate hears each at once.
    void SendEvent(int type);
    void SendError(const std::string& message);
    void RequestContentPause();
    void RequestContentResume();

private:
    bool m_Initialized = false;
    std::weak_ptr<foundation::ViewController> m_Presenter;
    int m_Starts = 0;
    bool m_Destroyed = false;
};

// Where the ads appear: a view of the caller's, not owned.
struct AdsRequest
{
    std::string adTagUrl;
    std::weak_ptr<foundation::View> adContainer;
};

class AdsLoaderDelegate
{
public:
    virtual ~AdsLoaderDelegate() = default;
    virtual void AdsLoaded(const std::shared_ptr<AdsManager>& manager) = 0;
    virtual void AdsFailedToLoad(const std::string& message) = 0;
};

class AdsLoader : public std::enable_shared_from_this<AdsLoader>
{
public:
    // Not owned.
    std::weak_ptr<AdsLoaderDelegate> delegate;
    // Answers a turn later, unless the loader is gone by then.
    void RequestAds(const AdsRequest& request);
    const std::string& LastAdTagUrl() const { return m_LastAdTagUrl; }

private:
    std::string m_LastAdTagUrl;
};

// False, and no tag has a video, when the file cannot be read.
bool LoadCatalogue(const std::string& path);
void Reset();
} // namespace videoads
