/*
 * Loads assets out of a bundle by name, either at once through LoadAssetFromBundle or as a queued
 * operation. The operation gathers the ids to load in its constructor, adds those of the
 * dependencies in Perform, and looks up the assets only when GetResult is called. From
 * construction until integration it counts as a pending load, which keeps bundles from being
 * unloaded under it. Results are read later than that, so GetResult first checks that the bundle
 * still lives before it touches the stored range.
 */
#include "Runtime/AssetBundles/AssetBundleLoadAssetOperation.h"

#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/FormatString.h"

#include <algorithm>

namespace
{
// Copied into plain strings, the form in which CollectPreloadObjects takes the names.
std::vector<std::string> DependencyNames(const AssetBundle& bundle)
{
    std::vector<std::string> names;
    for (const EngineString& name : bundle.GetDependencies())
        names.emplace_back(name.c_str());
    return names;
}

// The test is made on the script object, so an asset without one matches no type.
bool IsOfType(Object* asset, ScriptingClassPtr type)
{
    if (asset == nullptr)
        return false;
    ScriptingObjectRef scriptObject = ScriptingWrapperFor(asset);
    return scriptObject.Get() != nullptr && ScriptingObjectIsInstanceOf(scriptObject.Get(), type);
}

// The results are dropped: dereferencing an id is what loads its object.
void LoadEach(const dynamic_array<int32_t>& instanceIDs)
{
    for (int32_t instanceID : instanceIDs)
        PPtrDereference(instanceID);
}

// The slice in load order, scripts first.
void CollectSlice(const AssetBundle& bundle, const AssetInfo& info, dynamic_array<int32_t>& slice)
{
    // LoadAssetFromBundle reuses one array for its entries, so the ids of the entry before must
    // go.
    slice.clear();
    bundle.AppendPreloadData(info.asset.GetInstanceID(), slice);
    GetAssetBundleManager().CollectPreloadObjects(bundle, DependencyNames(bundle), false, slice);
}

// The scripts lead the collected slice; the rest waits until the asset is
// known to be of the type asked for.
void LoadLeadingScripts(const dynamic_array<int32_t>& slice)
{
    PersistentManager& persistent = GetPersistentManager();
    for (int32_t instanceID : slice)
    {
        // Stops at the first id that isn't a script; a script placed after it would be loaded with
        // the rest of the slice.
        if (persistent.StoredClassIDOfInstance(instanceID) != ClassID::MonoScript)
            return;
        PPtrDereference(instanceID);
    }
}
} // namespace

Object* LoadAssetFromBundle(AssetBundle& bundle, const std::string& name, ScriptingClassPtr type)
{
    const AssetBundle::Range range = bundle.FindContainerRange(name);
    dynamic_array<int32_t> slice(kMemTempAlloc);
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        // An entry of the wrong type costs only its scripts and the asset itself. The scripts come
        // before the asset because the type test needs its script object, and the full slice is
        // loaded only once an entry matches.
        CollectSlice(bundle, entry->second, slice);
        LoadLeadingScripts(slice);
        Object* asset = PPtrDereference(entry->second.asset.GetInstanceID());
        if (IsOfType(asset, type))
        {
            LoadEach(slice);
            return asset;
        }
    }
    return nullptr;
}

AssetBundleLoadAssetOperation*
AssetBundleLoadAssetOperation::Create(AssetBundle& bundle, const std::string& name, ScriptingClassPtr type)
{
    return new AssetBundleLoadAssetOperation(bundle, name, type);
}

AssetBundleLoadAssetOperation::AssetBundleLoadAssetOperation(AssetBundle& bundle, const std::string& name,
                                                             ScriptingClassPtr type)
    : m_AssetBundle(&bundle), m_BundleInstanceID(bundle.GetInstanceID()), m_AssetName(name), m_Type(type),
      m_LoadMainAsset(name.empty())
{
    // Counted before anything is looked up, because m_Range and m_AssetBundle refer into the
    // bundle. ReleaseBundle takes the count back.
    AssetBundle::AddPendingLoad();
    m_HoldsBundle = true;
    dynamic_array<int32_t>& toLoad = GetInstanceIDs();
    if (m_LoadMainAsset)
    {
        const AssetInfo& main = bundle.GetMainAsset();
        // An asset that is already live adds nothing to the list, so the request can finish
        // without a trip through the queue.
        if (FindLiveObject(main.asset.GetInstanceID()) == nullptr)
        {
            if (main.preloadSize != 0)
                bundle.AppendPreloadData(main.asset.GetInstanceID(), toLoad);
            if (main.asset.GetInstanceID() == 0)
                ReportLogMessage(FormatString("AssetBundle %s doesn't have main asset!",
                                              bundle.GetAssetBundleName().c_str())
                                     .c_str(),
                                 0, "", 0, kLogModeError);
        }
    }
    else
    {
        // Just the first entry's slice is preloaded; further entries of the same name are
        // dereferenced when GetResult reaches them. An unknown name gives an empty range, no ids
        // and a request that finishes at once with no results.
        m_Range = bundle.FindContainerRange(name);
        if (m_Range.first != m_Range.second &&
            FindLiveObject(m_Range.first->second.asset.GetInstanceID()) == nullptr)
            bundle.AppendPreloadData(m_Range.first->second.asset.GetInstanceID(), toLoad);
    }
    // Sorting brings equal ids together, as std::unique removes only neighbours: 7, 3, 7 becomes
    // 3, 7.
    std::sort(toLoad.begin(), toLoad.end());
    toLoad.erase(std::unique(toLoad.begin(), toLoad.end()), toLoad.end());
    if (toLoad.empty())
    {
        // Nothing is queued on this path, so IntegrateMainThread can't be relied on to give the
        // pending load back.
        FinishWithoutLoading();
        ReleaseBundle();
    }
    else
    {
        // Comes last because the loading thread may start on the operation as soon as it is
        // queued.
        GetPreloadManager().AddToQueue(this);
    }
}

AssetBundleLoadAssetOperation::~AssetBundleLoadAssetOperation() = default;

void AssetBundleLoadAssetOperation::ReleaseBundle()
{
    // The flag makes a second call harmless; without it the shared count could drop below the
    // loads really in flight.
    if (m_HoldsBundle)
        AssetBundle::RemovePendingLoad();
    m_HoldsBundle = false;
}

// The bundle's id was saved at construction, so the lookup doesn't read through m_AssetBundle. The
// stored pointer is only compared, which also rejects another object found under the same id.
const AssetBundle* AssetBundleLoadAssetOperation::LiveBundle() const
{
    // Unloading destroys the bundle once no load is pending; a request read
    // after that finds nothing rather than a freed container.
    return FindLiveObject(m_BundleInstanceID) == m_AssetBundle ? m_AssetBundle : nullptr;
}

void AssetBundleLoadAssetOperation::Perform()
{
    // Must come before the base Perform, which works on the id list that this call extends with
    // what the dependencies need.
    GetAssetBundleManager().CollectPreloadObjects(*m_AssetBundle, DependencyNames(*m_AssetBundle), false,
                                                  GetInstanceIDs());
    LoadOperation::Perform();
}

void AssetBundleLoadAssetOperation::IntegrateMainThread()
{
    // The bundle stays held until the base class has integrated the loaded objects; releasing
    // first would let an unload in between.
    LoadOperation::IntegrateMainThread();
    ReleaseBundle();
}

void AssetBundleLoadAssetOperation::GetResult(std::vector<Object*>& output, bool firstOnly) const
{
    output.clear();
    // Has to precede any use of m_Range, whose iterators point into the bundle's container and die
    // with it.
    const AssetBundle* bundle = LiveBundle();
    if (!IsDone() || bundle == nullptr)
        return;
    if (m_LoadMainAsset)
    {
        // The requested type isn't applied to the main asset; it is returned whenever it can be
        // dereferenced.
        if (Object* main = PPtrDereference(bundle->GetMainAsset().asset.GetInstanceID()))
            output.push_back(main);
        return;
    }
    for (auto entry = m_Range.first; entry != m_Range.second; ++entry)
    {
        Object* asset = PPtrDereference(entry->second.asset.GetInstanceID());
        if (!IsOfType(asset, m_Type))
            continue;
        output.push_back(asset);
        if (firstOnly)
            return;
    }
}
