#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Where a scene's GI data lie: beside the scene file, in GI/<scene name>
// (Levels/Town.scene gives Levels/GI/Town).
std::string GetGIDirectoryOfScenePath(const std::string& scenePath);

// The directory of the loaded scene with that handle: a scene of the build
// is found by the path the build stored for its index. None for an unknown
// scene or a build index the build does not have.
std::optional<std::string> GetGIDirectoryOfScene(int32_t sceneHandle);
