#pragma once
// Who the device is for advertising: the platform's advertising identifier
// ("ifa:" and its upper-cased text) where the platform has the service, else
// an identifier of the library's own ("adnexa:" and a random UUID) kept in the
// user defaults under "com.adnexa.identifier" for the life of the
// installation. Each kind has its fixed obfuscated form.

#include <string>

namespace adnexa
{
class MPIdentityProvider
{
public:
    static bool deviceHasASIdentifierManager();
    static std::string identifier();
    // "ifa:XXXX" or "adnexa:XXXX".
    static std::string obfuscatedIdentifier();
    // True without the platform's service; else whether the user allows ad tracking.
    static bool advertisingTrackingEnabled();

private:
    static std::string identifierFromASIdentifierManager(bool obfuscated);
    static std::string adnexaIdentifier(bool obfuscated);
};
} // namespace adnexa
