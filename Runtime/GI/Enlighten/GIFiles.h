#pragma once

#include "Runtime/Utilities/Hash128.h"

#include <string>
#include <string_view>

class FileAccessor;

// The platform index whose data the engine reads (its tag is "neo").
constexpr int kGIDataPlatform = 5;

// "3f/3f….ext": the first two of the hash's 32 hex digits, "/", the digits,
// ".", the extension.
std::string GetGIFileName(const Hash128& hash, std::string_view extension);

// 0 "ref", 1 "sse", 2 "nil", 3 "ps3", 4 "nil", 5 and -1 "neo", others "nil".
const char* GetGIPlatformTag(int platform);

// The extension of a chunk whose data carries a platform: "rsc" gives "rsc.neo".
std::string GetGIPlatformExtension(std::string_view chunk, int platform = kGIDataPlatform);

// Opens directory/fileName for reading. A directory inside the archive
// ("archive:/...") whose file is missing is tried once more in "Lightmaps"
// two levels up. Reports "Failed opening GI file: '%s'." with the file name
// unless quiet. True when the file is open.
bool OpenGIFile(FileAccessor& file, std::string_view directory, std::string_view fileName, bool quiet);
