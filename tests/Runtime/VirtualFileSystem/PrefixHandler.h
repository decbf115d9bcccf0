#pragma once
// A handler that claims the paths beginning with its prefix and answers no
// file operation: enough to see which handler a path binds to.

#include "Runtime/VirtualFileSystem/HandlerChain.h"

#include <atomic>
#include <cstring>
#include <string>

class PrefixHandler : public HandlerChain
{
public:
    explicit PrefixHandler(std::string prefix) : m_Prefix(std::move(prefix)) {}

    bool CanHandle(const char* path) override
    {
        return std::strncmp(path, m_Prefix.c_str(), m_Prefix.size()) == 0;
    }
    bool IsAbsolutePath(const char* path) override { return CanHandle(path); }

    // Entries are released on whichever thread drops them.
    std::atomic<int> releasedEntries{0};
    void ReleaseEntry(FileEntryData&) override { ++releasedEntries; }

private:
    std::string m_Prefix;
};
