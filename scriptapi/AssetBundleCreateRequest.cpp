/*
 * Lets a script fetch the bundle from a background load and relax that load's compatibility check.
 * Both methods hand this request to the engine; completion and progress come from the
 * AsyncOperation base.
 */
#include "scriptapi/AssetBundleCreateRequest.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/AssetBundle.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/ScriptCast.h"

namespace OrvexEngine
{

BRISOL_REGISTER(AssetBundleCreateRequest, "OrvexEngine", "OrvexEngine")
void AssetBundleCreateRequest::Bind(brisol::ClassBuilder<AssetBundleCreateRequest>& c)
{
    c.Method<&AssetBundleCreateRequest::get_assetBundle>("get_assetBundle");
    c.Method<&AssetBundleCreateRequest::DisableCompatibilityChecks>("DisableCompatibilityChecks");
}

Ref<AssetBundle> AssetBundleCreateRequest::get_assetBundle()
{
    static InternalCall<ScriptingObjectRef(brisol::Object*)> icall{
        "OrvexEngine.AssetBundleCreateRequest::get_assetBundle()"};
    // The header only forward declares AssetBundle, so this file includes its full definition for
    // the cast.
    return CastTo<AssetBundle>(icall(this));
}

void AssetBundleCreateRequest::DisableCompatibilityChecks()
{
    static InternalCall<void(brisol::Object*)> icall{
        "OrvexEngine.AssetBundleCreateRequest::DisableCompatibilityChecks()"};
    icall(this);
}

} // namespace OrvexEngine
