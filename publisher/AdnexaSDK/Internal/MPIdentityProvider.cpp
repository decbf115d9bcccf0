/*
 * Supplies the identifier sent for this device: the advertising one where the platform has that
 * service, else a random one made on first use and kept in the user defaults. Each kind has a
 * masked form, and asking for the real identifier also gives the logging code both forms.
 */
#include "publisher/AdnexaSDK/Internal/MPIdentityProvider.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/UserDefaults.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPRandom.h"

#include <cctype>
#include <cstdio>
#include <mutex>

namespace adnexa
{
namespace
{
// The identifier is found again under this key; with another key, installs that have one stored
// would get a new one.
const char* const kIdentifierKey = "com.adnexa.identifier";

std::string UpperCased(std::string text)
{
    // The cast to unsigned char matters because toupper is undefined for negative values other
    // than EOF.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A version 4 UUID in upper case, from the library's random source.
std::string RandomUUID()
{
    uint8_t bytes[16];
    for (size_t i = 0; i < sizeof bytes; i += 4)
    {
        const uint32_t number = MPRandomNumber();
        // Each number fills four bytes, lowest first: 0x11223344 gives 44 33 22 11.
        for (size_t j = 0; j < 4; ++j)
            bytes[i + j] = static_cast<uint8_t>(number >> (8 * j));
    }
    // The high half of byte 6 becomes the version, 4, and the top two bits of byte 8 the variant,
    // binary 10: 0xAB turns into 0x4B, and 0xFF into 0xBF.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    char hex[3];
    for (size_t i = 0; i < sizeof bytes; ++i)
    {
        // Dashes before these bytes give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        text += hex;
    }
    return text;
}
} // namespace

bool MPIdentityProvider::deviceHasASIdentifierManager()
{
    return foundation::GetDeviceProfile().advertisingService;
}

std::string MPIdentityProvider::identifier()
{
    const std::string identifier =
        deviceHasASIdentifierManager() ? identifierFromASIdentifierManager(false) : adnexaIdentifier(false);
    MPNoteIdentifierForMasking(identifier, obfuscatedIdentifier());
    return identifier;
}

std::string MPIdentityProvider::obfuscatedIdentifier()
{
    return deviceHasASIdentifierManager() ? identifierFromASIdentifierManager(true) : adnexaIdentifier(true);
}

bool MPIdentityProvider::advertisingTrackingEnabled()
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    // Without the advertising service there is no setting to ask, so the answer is true.
    return !profile.advertisingService || profile.advertisingTrackingEnabled;
}

std::string MPIdentityProvider::identifierFromASIdentifierManager(bool obfuscated)
{
    if (obfuscated)
        return "ifa:XXXX";
    return "ifa:" + UpperCased(foundation::GetDeviceProfile().advertisingIdentifier);
}

std::string MPIdentityProvider::adnexaIdentifier(bool obfuscated)
{
    if (obfuscated)
        return "adnexa:XXXX";
    // Two threads asking first must not make two identifiers.
    static std::mutex creating;
    std::lock_guard<std::mutex> lock(creating);
    foundation::UserDefaults& defaults = foundation::UserDefaults::Standard();
    std::string stored = defaults.GetString(kIdentifierKey, "");
    if (stored.empty())
    {
        // The prefix is stored with the UUID, so later calls return the stored text unchanged.
        stored = "adnexa:" + RandomUUID();
        defaults.SetString(kIdentifierKey, stored);
        defaults.Synchronize();
    }
    return stored;
}
} // namespace adnexa
