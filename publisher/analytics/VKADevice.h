#pragma once
// What the analytics library asks of the device, from the device profile:
// the hardware address (the profile's; this system has no "en0" of its
// own), the machine name, the vendor identifier and the advertising
// identifier with its tracking state.

#include <optional>
#include <string>

namespace analytics
{
class VKADevice
{
public:
    // "AA:BB:CC:DD:EE:FF", or "if_nametoindex failure" when the device has no
    // readable address (the failure text is then enciphered like an address).
    static std::string macAddress();
    // VKAChange of macAddress, worked out at each call: the identifier key is
    // a setting, and a value kept from before it was read would leave every
    // later post without its "m_token".
    static std::optional<std::string> macInfo();
    static std::string machineIdentifier();
    static bool isFirstGeneration();
    // "iPhone" or "iPad".
    static std::string model();
    static std::optional<std::string> vendorIdentifier();
};

class VKADIIDAHelper
{
public:
    static std::string getClassName() { return "ASIdentifierManager"; }
    // Upper-case UUID text; nothing without the advertising service.
    static std::optional<std::string> getDIIDAFromHelper();
    // 2 without the advertising service, 1 when the user limits ad tracking, else 0.
    static int isLimitedUser();
};
} // namespace analytics
