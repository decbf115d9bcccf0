#pragma once

#include "Runtime/Utilities/Hash128.h"

#include <string>

// The folder name of a cached bundle: the SHA-1, in 40 lower-case hex digits,
// of the URL's file name (query cut off) followed by the version hash in hex
// when it is not zero. Whatever the URL holds, the name is 40 hex digits: it
// can never leave the cache folder.
std::string CacheEntryName(const std::string& url, const Hash128& hash);

// The version hash of a plain version number.
Hash128 CacheVersionHash(uint32_t version);
