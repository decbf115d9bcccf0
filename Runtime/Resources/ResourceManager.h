#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/TransferBase.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The assets the build placed in resource folders, by lower-case path (one
// path may name several assets), and what each needs loaded before it.
class ResourceManager : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(ResourceManager, GlobalGameManager, ClassID::ResourceManager, false)
    ORVEX_DECLARE_SERIALIZE(ResourceManager)
public:
    ResourceManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    // A single scene load queues the unused-asset collection through the
    // scene loading's hook, installed here.
    static void InitializeClass();
    static void CleanupClass();

    struct Dependency
    {
        PPtr<Object> m_Object;
        std::vector<PPtr<Object>> m_Dependencies;

        static const char* GetTypeString() { return "ResourceManager_Dependency"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };

    // Paths compare bytewise.
    using Container = std::multimap<std::string, PPtr<Object>>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;

    // The entries of the path, ASCII letters lower-cased first, in map order.
    Range FindResources(const std::string& path) const;
    // Loads what the asset depends on: first every script among its
    // dependencies (and theirs), then all of them. Each pass visits an id
    // once, so a cycle ends.
    void PreloadDependencies(int32_t instanceID) const;

    Container m_Container;
    // Sorted by the object's instance id whenever it is read.
    std::vector<Dependency> m_DependentAssets;

private:
    void SortDependencies();
};

// The manager of slot 12; null before the global managers are loaded.
ResourceManager* GetResourceManager();

template <class TransferFunction>
void ResourceManager::Dependency::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Object);
    TRANSFER(m_Dependencies);
}

template <class TransferFunction>
void ResourceManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Container);
    TRANSFER(m_DependentAssets);
    if constexpr (TransferFunction::IsReading())
        SortDependencies();
}
