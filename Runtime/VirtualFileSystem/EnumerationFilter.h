#pragma once

#include <cstdint>

struct FileEnumerationEntry;

// Whether the FileEnumerationFlags in `flags` drop a described listing item
// whose last path component is `name`.
bool IsFilteredOutOfListing(const FileEnumerationEntry& item, const char* name, uint32_t flags);
