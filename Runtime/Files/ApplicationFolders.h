#pragma once

#include "Runtime/Strings/EngineString.h"

#include <string>

// The application's folders as the scripting API names them.

// The bundle's "Data" folder.
std::string GetDataFolderPath();
// "Raw" inside the data folder.
std::string GetStreamingAssetsPath();
// The user's documents folder, created (with its parents) when missing; empty
// when the platform has none or it cannot be created.
EngineString GetPersistentDataPath();
// A relative folder name, whether or not such a folder exists.
const char* GetSharedFolderName();
