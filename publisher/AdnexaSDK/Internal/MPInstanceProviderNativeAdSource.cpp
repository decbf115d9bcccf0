// The format provider's builder of the source that keeps native ads ready.
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdSource.h"

namespace adnexa
{
std::shared_ptr<MPNativeAdSource>
MPInstanceProvider::buildNativeAdSourceWithDelegate(std::weak_ptr<MPNativeAdSourceDelegate> delegate)
{
    std::shared_ptr<MPNativeAdSource> source = MPNativeAdSource::source();
    source->delegate = std::move(delegate);
    return source;
}
} // namespace adnexa
