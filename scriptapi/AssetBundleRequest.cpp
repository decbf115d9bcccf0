/*
 * Reads the results of a background asset load, as one object or as an array, by passing this
 * request to the engine on each call.
 */
#include "scriptapi/AssetBundleRequest.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/ScriptCast.h"

namespace OrvexEngine
{

BRISOL_REGISTER(AssetBundleRequest, "OrvexEngine", "OrvexEngine")
void AssetBundleRequest::Bind(brisol::ClassBuilder<AssetBundleRequest>& c)
{
    c.Method<&AssetBundleRequest::get_asset>("get_asset");
    c.Method<&AssetBundleRequest::get_allAssets>("get_allAssets");
}

Ref<OrvexEngine::Object> AssetBundleRequest::get_asset()
{
    static InternalCall<ScriptingObjectRef(brisol::Object*)> icall{"OrvexEngine.AssetBundleRequest::get_asset()"};
    return CastTo<OrvexEngine::Object>(icall(this));
}

Ref<brisol::Array> AssetBundleRequest::get_allAssets()
{
    static InternalCall<ScriptingArrayRef(brisol::Object*)> icall{
        "OrvexEngine.AssetBundleRequest::get_allAssets()"};
    // The array is returned without a CastTo, so the types of its elements are not examined here.
    return icall(this);
}

} // namespace OrvexEngine
