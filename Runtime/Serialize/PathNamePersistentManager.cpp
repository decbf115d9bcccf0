#include "Runtime/Serialize/PersistentManager.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/WordUtility.h"

#include <new>

namespace
{
PersistentManager* s_PersistentManager = nullptr;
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

EngineString PathNamePersistentManager::EnginePathNameOfFileIndex(int32_t fileIndex) const
{
    return EngineString(std::string_view(PathNameOfFileIndex(fileIndex)));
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
