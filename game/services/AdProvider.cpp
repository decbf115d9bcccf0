#include "game/services/AdProvider.h"

#include "platform/foundation/DeviceProfile.h"

namespace Game
{
namespace
{
// The ad units of placements 0 and 1, for phones and for tablets.
constexpr const char* kPhoneAdUnits[2] = {"bilm-phone-interstitial", "bilm-phone-store"};
constexpr const char* kTabletAdUnits[2] = {"bilm-tablet-interstitial", "bilm-tablet-store"};
constexpr char kTabletModelPrefix[] = "iPad";
} // namespace

std::string AdProvider::GetAdUnit(int32_t placement)
{
    if (placement < 0 || placement > 1)
        return std::string();
    const bool tablet = foundation::GetDeviceProfile().model.rfind(kTabletModelPrefix, 0) == 0;
    return (tablet ? kTabletAdUnits : kPhoneAdUnits)[placement];
}
} // namespace Game
