/*
 * Answers each version query from a replaceable source held in a function-local static, falling
 * back to the SDK's own SDKVersion() while that source is empty.
 */
#include "platform/sdk/versions/SDKVersions.h"

#include "platform/sdk/engineads/EngineAds.h"
#include "platform/sdk/kidsafeads/KidSafeAds.h"

namespace sdkversions
{
namespace
{
VersionSource& KidSafeAdsSource()
{
    static VersionSource source;
    return source;
}

VersionSource& EngineAdsSource()
{
    static VersionSource source;
    return source;
}
} // namespace

std::optional<std::string> KidSafeAdsVersion()
{
    // The first pair of parentheses fetches the stored source, the second calls it.
    return KidSafeAdsSource() ? KidSafeAdsSource()() : kidsafeads::SDKVersion();
}

void SetKidSafeAdsVersionSource(VersionSource source)
{
    KidSafeAdsSource() = std::move(source);
}

std::optional<std::string> EngineAdsVersion()
{
    return EngineAdsSource() ? EngineAdsSource()() : engineads::SDKVersion();
}

void SetEngineAdsVersionSource(VersionSource source)
{
    EngineAdsSource() = std::move(source);
}
} // namespace sdkversions
