#pragma once

#include <cstdint>
#include <string>

// The global managers file holds manager-table index i as local id i + 1; its
// asset file holds the managers' preload data as local id 1.
constexpr const char* kGlobalManagersFileName = "globalgamemanagers";
constexpr const char* kGlobalManagersAssetsFileName = "globalgamemanagers.assets";

// Loads the six managers needed before graphics exist, in a fixed order, and
// stops at the first that is missing or of the wrong class with a message
// naming it; the error is empty on success.
void LoadFirstGlobalManagers(std::string& error, const char* managersPath);
// Loads the global managers the mask selects (bit i for index i; missing
// ones are no error), then the managers' assets, then raises the instance-id
// floor; the error is empty on success.
void LoadRemainingGlobalManagers(std::string& error, const char* managersPath, const char* assetsPath, int32_t mask);
