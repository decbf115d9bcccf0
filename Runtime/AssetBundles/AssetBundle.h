#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Strings/EngineString.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class ArchiveStorageReader;

// One asset of a bundle: the object and the slice of the preload table that
// must be loaded before it can be used.
struct AssetInfo
{
    int32_t preloadIndex = 0;
    int32_t preloadSize = 0;
    PPtr<Object> asset;

    static const char* GetTypeString() { return "AssetInfo"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A loaded asset bundle: which objects of the bundle's files go under which
// asset names, what each needs loaded first, which other bundles it refers to
// and whether its entries are scenes. The creation operation attaches the
// archive it came from.
class AssetBundle : public NamedObject
{
    ORVEX_DECLARE_CLASS(AssetBundle, NamedObject, ClassID::AssetBundle, false)
    ORVEX_DECLARE_SERIALIZE(AssetBundle)
public:
    static constexpr uint32_t kHideFlags = 61;

    // Keys are lower-case paths with "/" separators; one key may name several
    // assets.
    using Container = std::multimap<std::string, AssetInfo>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;

    AssetBundle(MemLabelId label, ObjectCreationMode mode);
    ~AssetBundle() override;

    // Rebuilt from the container after every transfer.
    void RebuildLookups();
    // The entries a script's asset name means (letters in any case,
    // backslashes as slashes): the exact key; else, for a bare name with an
    // extension, the first key whose file name it is; else, for a bare name
    // without one, every key whose file name without extension it is.
    Range FindContainerRange(const std::string& name) const;
    const Container& GetContainer() const { return m_Container; }
    // Appends the asset's preload slice as instance ids; false when the id is
    // no asset of this bundle.
    bool AppendPreloadData(int32_t instanceID, dynamic_array<int32_t>& output) const;
    // A streamed-scene bundle's scene names (key file names without
    // extension, in key order); nothing for other bundles.
    void GetLevelNames(std::vector<std::string>& output) const;

    const AssetInfo& GetMainAsset() const { return m_MainAsset; }
    const dynamic_array<PPtr<Object>>& GetPreloadTable() const { return m_PreloadTable; }
    const std::vector<EngineString>& GetDependencies() const { return m_Dependencies; }
    const EngineString& GetAssetBundleName() const { return m_AssetBundleName; }
    bool IsStreamedSceneAssetBundle() const { return m_IsStreamedSceneAssetBundle; }
    uint32_t GetRuntimeCompatibility() const { return m_RuntimeCompatibility; }
    void SetRuntimeCompatibility(uint32_t value) { m_RuntimeCompatibility = value; }

    // The bundle owns one reference on the reader; null once unloaded.
    ArchiveStorageReader* GetArchiveReader() const { return m_ArchiveReader; }
    void SetArchiveReader(ArchiveStorageReader* reader) { m_ArchiveReader = reader; }
    ArchiveStorageReader* TakeArchiveReader();
    const std::string& GetDataFolder() const { return m_DataFolder; }
    bool IsDataFolderCached() const { return m_DataFolderIsCached; }
    void SetDataFolder(const std::string& folder, bool cached)
    {
        m_DataFolder = folder;
        m_DataFolderIsCached = cached;
    }

    // Asset loads in flight hold their bundle, and the bundles they collect
    // dependencies from, by pointer: unloading any bundle waits for them.
    static void AddPendingLoad() { s_PendingLoads.fetch_add(1); }
    static void RemovePendingLoad() { s_PendingLoads.fetch_sub(1); }
    static bool HasPendingLoads() { return s_PendingLoads.load() != 0; }

    // Filled by tools and tests that make bundles in memory.
    Container& EditContainer() { return m_Container; }
    dynamic_array<PPtr<Object>>& EditPreloadTable() { return m_PreloadTable; }
    AssetInfo& EditMainAsset() { return m_MainAsset; }
    std::vector<EngineString>& EditDependencies() { return m_Dependencies; }
    void SetAssetBundleName(const char* name) { m_AssetBundleName = name; }
    void SetStreamedSceneAssetBundle(bool value) { m_IsStreamedSceneAssetBundle = value; }

private:
    // The first layout: names straight to assets, no preload slices.
    template <class TransferFunction>
    void TransferFirstLayout(TransferFunction& transfer);

    uint32_t m_RuntimeCompatibility = 1;
    AssetInfo m_MainAsset;
    dynamic_array<PPtr<Object>> m_PreloadTable;
    Container m_Container;
    Container m_FileNameLookup;
    // Instance id to its first container entry in key order.
    std::unordered_map<int32_t, const AssetInfo*> m_AssetLookup;
    ArchiveStorageReader* m_ArchiveReader = nullptr;
    std::string m_DataFolder;
    bool m_DataFolderIsCached = false;
    EngineString m_AssetBundleName;
    std::vector<EngineString> m_Dependencies;
    bool m_IsStreamedSceneAssetBundle = false;
    static inline std::atomic<int32_t> s_PendingLoads{0};
};

template <class TransferFunction>
void AssetBundle::TransferFirstLayout(TransferFunction& transfer)
{
    std::multimap<std::string, PPtr<Object>> container;
    PPtr<Object> mainAsset;
    transfer.Transfer(container, "m_Container");
    transfer.Transfer(mainAsset, "m_MainAsset");
    m_Container.clear();
    for (const auto& [name, asset] : container)
        m_Container.emplace(name, AssetInfo{0, 0, asset});
    m_MainAsset = AssetInfo{0, 0, mainAsset};
}

// The file name of a path without its extension ("a/b/tex.png" gives "tex").
std::string AssetFileNameWithoutExtension(const std::string& path);

template <class TransferFunction>
void AssetInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(preloadIndex);
    TRANSFER(preloadSize);
    TRANSFER(asset);
}

template <class TransferFunction>
void AssetBundle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    if constexpr (TransferFunction::IsReading())
        m_RuntimeCompatibility = 0;
    if constexpr (requires { transfer.IsStoredVersion(1); })
    {
        if (transfer.IsStoredVersion(1))
        {
            TransferFirstLayout(transfer);
            RebuildLookups();
            return;
        }
    }
    TRANSFER(m_PreloadTable);
    TRANSFER(m_Container);
    TRANSFER(m_MainAsset);
    // Bundles of the second layout predate the compatibility stamp and read
    // as incompatible.
    bool readCompatibility = true;
    if constexpr (requires { transfer.IsStoredVersion(2); })
        readCompatibility = !transfer.IsStoredVersion(2);
    if (readCompatibility)
        TRANSFER(m_RuntimeCompatibility);
    TRANSFER(m_AssetBundleName);
    TRANSFER(m_Dependencies);
    TRANSFER(m_IsStreamedSceneAssetBundle);
    transfer.Align();
    RebuildLookups();
}
