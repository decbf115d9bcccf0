#include "Runtime/Serialize/PersistentManager.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Serialize/SerializedFile.h"

#include <new>

namespace
{
PersistentManager* s_PersistentManager = nullptr;

// Only ASCII letters fold; other bytes of a path stay as they are.
std::string ToLowerASCII(const std::string& path)
{
    std::string lower = path;
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}
} // namespace

int32_t PathNamePersistentManager::FileIndexForPath(const std::string& path, bool create)
{
    Lock();
    const std::string key = ToLowerASCII(path);
    const auto found = m_PathToIndex.find(key);
    int32_t fileIndex = -1;
    if (found != m_PathToIndex.end())
    {
        fileIndex = found->second;
    }
    else if (create)
    {
        fileIndex = static_cast<int32_t>(m_PathNames.size());
        m_PathToIndex.emplace(key, fileIndex);
        m_PathNames.push_back(path);
        AddStreamSlot();
    }
    Unlock();
    return fileIndex;
}

int32_t PathNamePersistentManager::FileIndexForExternal(const ExternalFileRef& external, bool create)
{
    return FileIndexForPath(external.pathName, create);
}

std::string PathNamePersistentManager::PathNameOfFileIndex(int32_t fileIndex) const
{
    if (fileIndex < 0 || static_cast<size_t>(fileIndex) >= m_PathNames.size())
        return std::string();
    return m_PathNames[static_cast<size_t>(fileIndex)];
}

void InitPersistentManager()
{
    if (s_PersistentManager != nullptr)
        return;
    void* memory = NewWithLabel(sizeof(PathNamePersistentManager), kMemManager, alignof(PathNamePersistentManager),
                                "", __LINE__);
    s_PersistentManager = new (memory) PathNamePersistentManager();
    SetPersistentManagerInterface(s_PersistentManager);
}

PersistentManager& GetPersistentManager()
{
    return *s_PersistentManager;
}

PersistentManager* GetPersistentManagerPtr()
{
    return s_PersistentManager;
}

void CleanupPersistentManager()
{
    if (s_PersistentManager == nullptr)
        return;
    SetPersistentManagerInterface(nullptr);
    s_PersistentManager->~PersistentManager();
    FreeWithLabel(s_PersistentManager, kMemManager);
    s_PersistentManager = nullptr;
}
