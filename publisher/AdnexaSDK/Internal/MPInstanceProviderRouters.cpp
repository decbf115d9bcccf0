// The format provider's routers of the mediated networks.
#include "publisher/AdnexaSDK/CustomEvents/MPAdColonyRouter.h"
#include "publisher/AdnexaSDK/CustomEvents/MPOrvexRouter.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"

namespace adnexa
{
std::shared_ptr<MPOrvexRouter> MPInstanceProvider::sharedMPOrvexRouter()
{
    // The lambda runs on the first call only; later calls return the router kept under this type.
    return singletonForClass<MPOrvexRouter>([] { return std::make_shared<MPOrvexRouter>(); });
}

std::shared_ptr<MPAdColonyRouter> MPInstanceProvider::sharedMPAdColonyRouter()
{
    // Stored under its own type, so sharing the default context with the other router causes no
    // clash.
    return singletonForClass<MPAdColonyRouter>([] { return std::make_shared<MPAdColonyRouter>(); });
}
} // namespace adnexa
