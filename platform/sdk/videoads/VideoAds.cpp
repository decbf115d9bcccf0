/*
 * Plays out the loader and manager sides of a video ad from one catalogue shared by all loaders.
 * RequestAds looks its tag up there and queues an answer on the main run loop, handing the
 * loader's delegate a fresh AdsManager or a failure message. The manager passes its control calls
 * straight to its own delegate, and a call whose delegate is gone does nothing.
 */
#include "platform/sdk/videoads/VideoAds.h"

#include "platform/foundation/RunLoop.h"
#include "platform/sdk/adcatalogue/AdCatalogue.h"

namespace videoads
{
namespace
{
adcatalogue::Catalogue& Catalogue()
{
    static adcatalogue::Catalogue catalogue;
    return catalogue;
}
} // namespace

void AdsManager::InitializeWithPresenter(std::weak_ptr<foundation::ViewController> presenter)
{
    m_Initialized = true;
    m_Presenter = std::move(presenter);
}

void AdsManager::SendEvent(int type)
{
    if (const std::shared_ptr<AdsManagerDelegate> owner = delegate.lock())
        owner->DidReceiveAdEvent(*this, type);
}

void AdsManager::SendError(const std::string& message)
{
    if (const std::shared_ptr<AdsManagerDelegate> owner = delegate.lock())
        owner->DidReceiveAdError(*this, message);
}

void AdsManager::RequestContentPause()
{
    if (const std::shared_ptr<AdsManagerDelegate> owner = delegate.lock())
        owner->DidRequestContentPause(*this);
}

void AdsManager::RequestContentResume()
{
    if (const std::shared_ptr<AdsManagerDelegate> owner = delegate.lock())
        owner->DidRequestContentResume(*this);
}

void AdsLoader::RequestAds(const AdsRequest& request)
{
    m_LastAdTagUrl = request.adTagUrl;
    const std::weak_ptr<AdsLoader> weakSelf = weak_from_this();
    // Decided when the request is made, so loading or resetting the catalogue before the answer
    // runs doesn't change it.
    const bool hasVideo = Catalogue().contains(request.adTagUrl);
    foundation::RunLoop::Main().PerformOnMainQueue(
        [weakSelf, hasVideo, tag = request.adTagUrl]
        {
            const std::shared_ptr<AdsLoader> self = weakSelf.lock();
            // The delegate is read when the answer runs, so one set after RequestAds still hears
            // it.
            const std::shared_ptr<AdsLoaderDelegate> owner = self ? self->delegate.lock() : nullptr;
            if (!owner)
                return;
            if (hasVideo)
                owner->AdsLoaded(std::make_shared<AdsManager>());
            else
                owner->AdsFailedToLoad("No ads for tag " + tag);
        });
}

bool LoadCatalogue(const std::string& path)
{
    std::optional<adcatalogue::Catalogue> read = adcatalogue::ReadCatalogue(path);
    // A failed read also drops the entries of an earlier load.
    Catalogue() = read ? std::move(*read) : adcatalogue::Catalogue{};
    return read.has_value();
}

void Reset()
{
    Catalogue().clear();
}
} // namespace videoads
