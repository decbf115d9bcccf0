#pragma once

#include "Runtime/VirtualFileSystem/EnumerationFilter.h"
#include "Runtime/VirtualFileSystem/FileSystemHandler.h"

#include <cstring>
#include <string>
#include <string_view>

// Appends to `out`, in the map's order, the keys of `entries` that lie below
// `directory`. The map is ordered by bytes and its keys are paths with "/"
// between components and none at either end; the empty directory is the root,
// and the empty key (the root itself) is never listed. Without `recursive`
// only direct children are listed. Each item is listed as `listedPrefix`
// followed by its key; an item whose listed path would not fit a path buffer
// is left out, since a cut path would name another file. `describe(value,
// item)` fills in what the map knows of an item before `flags` filter it.
template <class SortedMap, class Describe>
void AppendKeysBelow(const SortedMap& entries, std::string_view directory, bool recursive,
                     std::string_view listedPrefix, uint32_t flags, FileEnumerationList& out,
                     Describe describe)
{
    auto first = entries.upper_bound(std::string_view());
    auto last = entries.end();
    size_t childStart = 0;
    if (!directory.empty())
    {
        // Every key that begins with directory + "/" sorts between directory + "/"
        // and directory + "0", since "0" is the character after "/".
        std::string bound(directory);
        bound += '/';
        first = entries.lower_bound(bound);
        bound.back() = '0';
        last = entries.lower_bound(bound);
        childStart = directory.size() + 1;
    }
    for (; first != last; ++first)
    {
        const std::string& key = first->first;
        if (!recursive && key.find('/', childStart) != std::string::npos)
            continue;
        const size_t length = listedPrefix.size() + key.size();
        if (length > kMaxFilePathLength)
            continue;
        FileEnumerationEntry& item = out.emplace_back();
        std::memcpy(item.path, listedPrefix.data(), listedPrefix.size());
        std::memcpy(item.path + listedPrefix.size(), key.data(), key.size());
        item.path[length] = '\0';
        describe(first->second, item);
        const size_t slash = key.rfind('/');
        const char* name = key.c_str() + (slash == std::string::npos ? 0 : slash + 1);
        if (IsFilteredOutOfListing(item, name, flags))
            out.pop_back();
    }
}
