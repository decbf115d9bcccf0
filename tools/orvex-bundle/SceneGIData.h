#pragma once

// A scene's realtime-GI data are files of the GI kit's own formats in the
// scene's GI directory (beside the scene: "Assets/Scenes/GI/Town" for
// "Assets/Scenes/Town.orvex"), which the player opens by that path under its
// data folder. The build takes them over as they are.

#include "ContentDescription.h"

#include <string>

// The GI directory of a scene path.
std::string SceneGIDirectory(const std::string& scenePath);

// For every level's scene whose GI directory exists in the content folder:
// replaces that directory of the data folder with a copy of it. False after a
// message on standard error.
bool CopySceneGIData(const ContentDescription& content, const std::string& dataFolder);
