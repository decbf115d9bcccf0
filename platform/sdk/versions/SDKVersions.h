#pragma once
// Where the ad library's facade reads the version strings of the mediated
// networks' SDKs, each through a source tests can replace: the kid-safe
// network's is its stand-in's own (platform/sdk/kidsafeads), and so is the
// engine maker's ad network's (platform/sdk/engineads). Main thread only.

#include <functional>
#include <optional>
#include <string>

namespace sdkversions
{
using VersionSource = std::function<std::optional<std::string>()>;

std::optional<std::string> KidSafeAdsVersion();
// An empty source restores the stand-in's.
void SetKidSafeAdsVersionSource(VersionSource source);

std::optional<std::string> EngineAdsVersion();
// An empty source restores the stand-in's.
void SetEngineAdsVersionSource(VersionSource source);
} // namespace sdkversions
