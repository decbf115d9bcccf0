#include "publisher/AdnexaSDK/Internal/MPStoreKitProvider.h"

#include "platform/foundation/DeviceProfile.h"

namespace adnexa
{
bool MPStoreKitProvider::deviceHasStoreKit()
{
    // The store sheet came with system version 6.0.
    return foundation::SystemVersionAtLeast(foundation::GetDeviceProfile().systemVersion, "6.0");
}

std::shared_ptr<foundation::StoreSheet> MPStoreKitProvider::buildController()
{
    // Compared as numbers: "10.3" is after "7.0".
    if (!foundation::SystemVersionAtLeast(foundation::GetDeviceProfile().systemVersion, "7.0"))
        return std::make_shared<foundation::StoreSheet>();
    return std::make_shared<MPiOS7SafeStoreProductViewController>();
}
} // namespace adnexa
