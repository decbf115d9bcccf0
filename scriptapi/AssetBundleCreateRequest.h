#pragma once

// OrvexEngine.AssetBundleCreateRequest: a bundle being loaded in the
// background.

#include "scriptapi/AsyncOperation.h"
#include "scriptapi/Object.h"

namespace OrvexEngine
{

class AssetBundle;

class AssetBundleCreateRequest : public AsyncOperation
{
    BRISOL_CLASS(AssetBundleCreateRequest, AsyncOperation)

public:
    Ref<AssetBundle> get_assetBundle();
    // Loads a bundle even when it was made for another engine build.
    void DisableCompatibilityChecks();
};

} // namespace OrvexEngine
