#include "publisher/AdnexaSDK/MPNativeCustomEvent.h"

namespace adnexa
{
void MPNativeCustomEvent::reportDidLoadAd(const std::shared_ptr<MPNativeAd>& ad)
{
    if (m_HasReported)
        return;
    m_HasReported = true;
    if (const std::shared_ptr<MPNativeCustomEventDelegate> owner = delegate.lock())
        owner->nativeCustomEventDidLoadAd(*this, ad);
}

void MPNativeCustomEvent::reportDidFailToLoadAdWithError(const ErrorValue& error)
{
    if (m_HasReported)
        return;
    m_HasReported = true;
    if (const std::shared_ptr<MPNativeCustomEventDelegate> owner = delegate.lock())
        owner->nativeCustomEventDidFailToLoadAdWithError(*this, error);
}
} // namespace adnexa
