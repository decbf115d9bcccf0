#include "platform/sdk/utility/UtilityDevice.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/sdk/utility/Utility.h"
#include "platform/sdk/utility/UtilityFiles.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>

namespace utility
{
namespace
{
constexpr int32_t kPortrait = 1;

struct DeviceState
{
    std::optional<PushCredentials> credentials;
    int32_t requestedTypes = 0;
    int32_t enabledTypes = 0;
    int32_t badge = 0;
    int32_t orientation = kPortrait;
};

DeviceState& State()
{
    static DeviceState state;
    return state;
}

// "AA:BB:CC:DD:EE:FF", as the system writes a link-level address.
std::optional<std::string> HardwareAddress()
{
    const auto& address = foundation::GetDeviceProfile().networkAddress;
    if (!address)
        return std::nullopt;
    char text[18];
    std::snprintf(text, sizeof(text), "%02X:%02X:%02X:%02X:%02X:%02X", (*address)[0], (*address)[1],
                  (*address)[2], (*address)[3], (*address)[4], (*address)[5]);
    return std::string(text);
}
} // namespace

std::optional<PushCredentials> GetPushCredentials()
{
    return State().credentials;
}

int32_t GetRequestedNotificationTypes()
{
    return State().requestedTypes;
}

void SetEnabledNotificationTypes(int32_t types)
{
    State().enabledTypes = types;
}

void SetStatusBarOrientation(int32_t orientation)
{
    State().orientation = orientation;
}

std::string Md5Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (context == nullptr || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return "";
    std::string hex;
    for (unsigned int index = 0; index < length; ++index)
    {
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02x", digest[index]);
        hex += pair;
    }
    return hex;
}

void ResetDeviceState()
{
    State() = DeviceState{};
}
} // namespace utility

extern "C"
{
    char* UtilixGetPreferredLanguage()
    {
        const std::vector<std::string>& languages = foundation::GetDeviceProfile().languages;
        return languages.empty() ? nullptr : utility::CopyForCaller(languages.front());
    }

    // The bundle carries no string tables of the system's kind (the game's
    // own translations are its content tables), so every lookup yields the
    // caller's default.
    char* UtilixGetLocalizedString(const char*, const char* defaultValue)
    {
        return defaultValue != nullptr ? utility::CopyForCaller(defaultValue) : nullptr;
    }

    void UtilixSetPushCredentials(const char* appKey, const char* appSecret, const char* alias)
    {
        utility::PushCredentials credentials{appKey != nullptr ? appKey : "",
                                             appSecret != nullptr ? appSecret : "", std::nullopt};
        if (alias != nullptr && *alias != '\0')
            credentials.alias = alias;
        utility::State().credentials = std::move(credentials);
    }

    void UtilixRegisterForRemoteNotifications(int32_t types)
    {
        utility::State().requestedTypes = types;
    }

    int32_t UtilixGetEnabledRemoteNotificationTypes()
    {
        return utility::State().enabledTypes;
    }

    int32_t UtilixGetBadgeCount()
    {
        return utility::State().badge;
    }

    void UtilixSetBadgeCount(int32_t count)
    {
        utility::State().badge = count;
    }

    int32_t UtilixGetStatusBarOrientation()
    {
        return utility::State().orientation;
    }

    char* UtilixUniqueDeviceIdentifier()
    {
        // Without an address the digest is over the bundle identifier alone.
        const std::string address = utility::HardwareAddress().value_or("");
        return utility::CopyForCaller(utility::Md5Hex(address + foundation::GetMainBundleIdentifier()));
    }

    char* UtilixUniqueGlobalDeviceIdentifier()
    {
        const std::optional<std::string> address = utility::HardwareAddress();
        return address ? utility::CopyForCaller(utility::Md5Hex(*address)) : nullptr;
    }
}
