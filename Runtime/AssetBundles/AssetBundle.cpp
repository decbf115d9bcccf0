/*
 * Keeps an asset bundle's container of names and answers lookups in it by name, by asset instance
 * id and, for streamed scenes, by level name. After a transfer RebuildLookups derives two indexes
 * from m_Container, which FindContainerRange and AppendPreloadData then read. The id index points
 * into m_Container itself, so a change to the container calls for another rebuild before the next
 * lookup. The bundle also owns a reference on its archive reader until TakeArchiveReader hands it
 * over or the destructor releases it.
 */
#include "Runtime/AssetBundles/AssetBundle.h"

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

ORVEX_IMPLEMENT_SERIALIZE(AssetBundle)

namespace
{
std::string LastPathComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only ASCII letters change, so the other bytes of a UTF-8 name pass through: "Assets\Tex.PNG"
// becomes "assets/tex.png".
std::string NormalizedAssetName(const std::string& name)
{
    std::string key = name;
    for (char& c : key)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (c == '\\')
            c = '/';
    }
    return key;
}
} // namespace

std::string AssetFileNameWithoutExtension(const std::string& path)
{
    // The folder part goes first so that a dot in a folder name can't cut the path: "a/b.c/tex"
    // gives "tex". Only the last extension is dropped, so "tex.tar.gz" gives "tex.tar".
    std::string name = LastPathComponent(path);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return name;
}

AssetBundle::AssetBundle(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_PreloadTable(kMemDynamicArray)
{
    SetHideFlags(kHideFlags);
}

AssetBundle::~AssetBundle()
{
    // Destroyed other than by unloading: the registry must not keep it.
    if (AssetBundleManager* manager = GetAssetBundleManagerPtr())
        manager->Unregister(*this);
    if (m_ArchiveReader != nullptr)
        m_ArchiveReader->Release(kMemFile);
}

// The caller takes over the reference; the null left behind keeps the destructor from releasing it
// again.
ArchiveStorageReader* AssetBundle::TakeArchiveReader()
{
    ArchiveStorageReader* reader = m_ArchiveReader;
    m_ArchiveReader = nullptr;
    return reader;
}

void AssetBundle::RebuildLookups()
{
    m_FileNameLookup.clear();
    m_AssetLookup.clear();
    for (const auto& [key, info] : m_Container)
    {
        m_FileNameLookup.emplace(AssetFileNameWithoutExtension(key), info);
        // An asset listed under several keys keeps its first entry, since try_emplace ignores
        // later ones. The pointer stays valid because multimap nodes don't move when others are
        // added.
        m_AssetLookup.try_emplace(info.asset.GetInstanceID(), &info);
    }
}

AssetBundle::Range AssetBundle::FindContainerRange(const std::string& name) const
{
    const std::string key = NormalizedAssetName(name);
    Range range = m_Container.equal_range(key);
    if (range.first != range.second || key.find('/') != std::string::npos)
        return range;
    if (key.find('.') != std::string::npos)
    {
        // A linear scan, as no index holds file names with extensions. The first matching key
        // gives its whole range, but the same file name in another folder is left out.
        for (const auto& entry : m_Container)
            if (LastPathComponent(entry.first) == key)
                return m_Container.equal_range(entry.first);
        return {m_Container.end(), m_Container.end()};
    }
    // Both maps have one type, so either gives the caller the same range.
    return m_FileNameLookup.equal_range(key);
}

bool AssetBundle::AppendPreloadData(int32_t instanceID, dynamic_array<int32_t>& output) const
{
    const auto found = m_AssetLookup.find(instanceID);
    if (found == m_AssetLookup.end())
        return false;
    const AssetInfo& info = *found->second;
    for (int32_t i = 0; i < info.preloadSize; ++i)
    {
        // Added in 64 bits so that a large stored index can't overflow. A slice that runs past the
        // table is cut short: index 8 and size 5 in a table of 10 append entries 8 and 9, and the
        // result is still true.
        const int64_t index = static_cast<int64_t>(info.preloadIndex) + i;
        if (index < 0 || index >= static_cast<int64_t>(m_PreloadTable.size()))
            break;
        output.push_back(m_PreloadTable[static_cast<size_t>(index)].GetInstanceID());
    }
    return true;
}

void AssetBundle::GetLevelNames(std::vector<std::string>& output) const
{
    if (!m_IsStreamedSceneAssetBundle)
        return;
    for (const auto& entry : m_Container)
        output.push_back(AssetFileNameWithoutExtension(entry.first));
}
