#pragma once

// OrvexEngine.AssetBundleRequest: an asset of a bundle loading in the
// background; its assets read null (or empty) until it is done.

#include "scriptapi/AsyncOperation.h"
#include "scriptapi/Object.h"

namespace OrvexEngine
{

class AssetBundleRequest : public AsyncOperation
{
    BRISOL_CLASS(AssetBundleRequest, AsyncOperation)

public:
    Ref<OrvexEngine::Object> get_asset();
    Ref<brisol::Array> get_allAssets();
};

} // namespace OrvexEngine
