#include "Runtime/Resources/ResourceManager.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Resources/UnloadUnusedAssetsOperation.h"
#include "Runtime/SceneManagement/SceneLoadHooks.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Utilities/WordUtility.h"

#include <algorithm>
#include <unordered_set>

ORVEX_IMPLEMENT_SERIALIZE(ResourceManager)

namespace
{
// The class of a live object, else the one its file stores (-1 when none).
int32_t ClassIDOfInstance(int32_t instanceID)
{
    if (Object* live = FindLiveObject(instanceID))
        return live->GetCachedClassID();
    PersistentManager* persistent = GetPersistentManagerPtr();
    return persistent != nullptr ? persistent->StoredClassIDOfInstance(instanceID) : -1;
}

// One pass over the dependency graph from an asset: each dependency is loaded
// (scripts only, or all) and then walked in turn, depth first in stored
// order. The walk keeps its path on its own stack, so any depth fits.
class DependencyPass
{
public:
    DependencyPass(const std::vector<ResourceManager::Dependency>& records, bool scriptsOnly)
        : m_Records(records), m_ScriptsOnly(scriptsOnly)
    {
    }

    void Run(int32_t instanceID)
    {
        Enter(instanceID);
        while (!m_Path.empty())
        {
            Frame& frame = m_Path.back();
            if (frame.next == frame.record->m_Dependencies.size())
            {
                m_Path.pop_back();
                continue;
            }
            const int32_t dependency = frame.record->m_Dependencies[frame.next++].GetInstanceID();
            if (!m_ScriptsOnly || ClassIDOfInstance(dependency) == ClassID::MonoScript)
                PPtrDereference(dependency);
            Enter(dependency);
        }
    }

private:
    struct Frame
    {
        const ResourceManager::Dependency* record;
        size_t next;
    };

    void Enter(int32_t instanceID)
    {
        if (m_Visited.count(instanceID) != 0)
            return;
        const auto found = std::lower_bound(m_Records.begin(), m_Records.end(), instanceID,
                                            [](const ResourceManager::Dependency& record, int32_t id)
                                            { return record.m_Object.GetInstanceID() < id; });
        if (found == m_Records.end() || found->m_Object.GetInstanceID() != instanceID)
            return;
        m_Visited.insert(instanceID);
        m_Path.push_back(Frame{&*found, 0});
    }

    const std::vector<ResourceManager::Dependency>& m_Records;
    const bool m_ScriptsOnly;
    std::unordered_set<int32_t> m_Visited;
    std::vector<Frame> m_Path;
};
} // namespace

void ResourceManager::InitializeClass()
{
    SetUnusedAssetCollectionQueuer(&QueueUnusedAssetCollection);
}

void ResourceManager::CleanupClass()
{
    SetUnusedAssetCollectionQueuer(nullptr);
}

ResourceManager::Range ResourceManager::FindResources(const std::string& path) const
{
    return m_Container.equal_range(ToLowerASCII(path));
}

void ResourceManager::PreloadDependencies(int32_t instanceID) const
{
    DependencyPass(m_DependentAssets, true).Run(instanceID);
    DependencyPass(m_DependentAssets, false).Run(instanceID);
}

void ResourceManager::SortDependencies()
{
    std::sort(m_DependentAssets.begin(), m_DependentAssets.end(),
              [](const Dependency& a, const Dependency& b) { return a.m_Object < b.m_Object; });
}

ResourceManager* GetResourceManager()
{
    return static_cast<ResourceManager*>(GetManagerByIndex(kResourceManager));
}
