/*
 * Records each configuration call, with its value and its place in the order, in one shared
 * Configuration. The secret stays apart in its own string, and the Configuration says only whether
 * one was set.
 */
#include "platform/sdk/measurement/Measurement.h"

#include <cstdio>
#include <cstring>

namespace measurement
{
namespace
{
Configuration g_Configuration;
std::string g_Secret;

// The length is compared first, so the loop stays inside the text; null is refused before strlen
// could read it.
bool IsDigits(const char* text, size_t count)
{
    if (text == nullptr || std::strlen(text) != count)
        return false;
    for (size_t i = 0; i < count; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}
} // namespace

void SetAppContext()
{
    g_Configuration.appContextSet = true;
    g_Configuration.calls.push_back("SetAppContext");
}

void SetCustomerNumber(const char* number)
{
    g_Configuration.customerNumber = number != nullptr ? number : "";
    g_Configuration.calls.push_back("SetCustomerNumber");
    // A malformed number is still recorded; it only adds a message on stderr.
    if (!IsDigits(number, 7))
        std::fprintf(stderr, "measurement: customer number '%s' is not 7 digits\n",
                     g_Configuration.customerNumber.c_str());
}

void SetPublisherSecret(const char* secret)
{
    g_Secret = secret != nullptr ? secret : "";
    g_Configuration.publisherSecretSet = !g_Secret.empty();
    g_Configuration.calls.push_back("SetPublisherSecret");
}

void SetAppName(const char* name)
{
    g_Configuration.appName = name != nullptr ? name : "";
    g_Configuration.calls.push_back("SetAppName");
}

const Configuration& GetConfiguration()
{
    return g_Configuration;
}

bool PublisherSecretMatches(const char* secret)
{
    const size_t length = secret != nullptr ? std::strlen(secret) : 0;
    // Differences are gathered over the shorter length without an early exit, so the time does not
    // show where the first mismatch lies. Null counts as empty and matches when no secret is set.
    unsigned char difference = length == g_Secret.size() ? 0 : 1;
    for (size_t i = 0; i < length && i < g_Secret.size(); ++i)
        difference |= static_cast<unsigned char>(secret[i] ^ g_Secret[i]);
    return difference == 0;
}

void ResetConfiguration()
{
    g_Configuration = Configuration();
    // Overwritten before clearing, because clear alone need not wipe the characters.
    g_Secret.assign(g_Secret.size(), '\0');
    g_Secret.clear();
}
} // namespace measurement
