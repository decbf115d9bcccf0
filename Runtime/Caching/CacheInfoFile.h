#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An entry's "__info": "-1", the last-access time in seconds since 1970, the
// number of files and their names, one per line. Reading is bounded: a
// longer file, an implausible count or a file name that could leave the
// entry folder makes the entry unreadable.
bool ReadCacheEntryInfo(const std::string& folder, int64_t& time, std::vector<std::string>* files);
// The bytes written, 0 on failure.
uint64_t WriteCacheEntryInfo(const std::string& folder, const std::vector<std::string>& files, int64_t time);

inline constexpr uint64_t kCacheInfoMaxBytes = 65536;
inline constexpr int64_t kCacheInfoMaxFiles = 1024;
