#pragma once

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Loading/LoadOperation.h"
#include "Runtime/Mono/ScriptingAPI.h"

#include <string>
#include <vector>

// Loads one named asset of a loaded bundle (its main asset for an empty name)
// on the loading thread: what its first entry's preload slice and the
// bundle's dependencies need, then the results are read on the main thread.
class AssetBundleLoadAssetOperation : public LoadOperation
{
public:
    // Queued, or finished at once when nothing needs loading; the caller owns
    // the returned reference.
    static AssetBundleLoadAssetOperation* Create(AssetBundle& bundle, const std::string& name,
                                                 ScriptingClassPtr type);
    ~AssetBundleLoadAssetOperation() override;

    void Perform() override;
    void IntegrateMainThread() override;

    // Empty until done. The main asset, or each entry of the name whose asset
    // is of the type, in order; with firstOnly the first such asset alone.
    void GetResult(std::vector<Object*>& output, bool firstOnly) const;

private:
    AssetBundleLoadAssetOperation(AssetBundle& bundle, const std::string& name, ScriptingClassPtr type);
    void ReleaseBundle();
    const AssetBundle* LiveBundle() const;

    AssetBundle* m_AssetBundle;
    int32_t m_BundleInstanceID;
    bool m_HoldsBundle = false;
    std::string m_AssetName;
    ScriptingClassPtr m_Type;
    AssetBundle::Range m_Range;
    bool m_LoadMainAsset;
};

// The first asset of the name whose script object is of the type, its
// scripts loaded before and its whole preload slice after; null when none.
Object* LoadAssetFromBundle(AssetBundle& bundle, const std::string& name, ScriptingClassPtr type);
