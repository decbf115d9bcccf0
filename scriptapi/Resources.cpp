/*
 * Static script entry points find, load and unload assets by passing raw pointers to engine
 * functions named by signature. Single objects that come back are cast to the class the script
 * expects. The overloads without a type fill in OrvexEngine::Object and continue in the typed
 * ones. LoadAsync also writes path and type into the request it returns, because
 * ResourceRequest::get_asset passes them to Load later.
 */
#include "scriptapi/Resources.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "platform/brisol/Type.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/ScriptCast.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Resources, "OrvexEngine", "OrvexEngine")
void Resources::Bind(brisol::ClassBuilder<Resources>& c)
{
    c.Flags(brisol::kClassSealed);
    // The address of an overloaded function is ambiguous, so the cast selects one by its parameter
    // list. Both overloads keep the same script name.
    c.Method<static_cast<Ref<OrvexEngine::Object> (*)(Ref<brisol::String>, Ref<brisol::Type>)>(
        &Resources::Load)>("Load");
    c.Method<static_cast<Ref<OrvexEngine::Object> (*)(Ref<brisol::String>)>(&Resources::Load)>("Load");
    c.Method<static_cast<Ref<ResourceRequest> (*)(Ref<brisol::String>, Ref<brisol::Type>)>(
        &Resources::LoadAsync)>("LoadAsync");
    c.Method<static_cast<Ref<ResourceRequest> (*)(Ref<brisol::String>)>(&Resources::LoadAsync)>("LoadAsync");
    c.Method<&Resources::FindObjectsOfTypeAll>("FindObjectsOfTypeAll");
    c.Method<&Resources::UnloadAsset>("UnloadAsset");
    c.Method<&Resources::UnloadUnusedAssets>("UnloadUnusedAssets");
}

Ref<OrvexEngine::Object> Resources::Load(Ref<brisol::String> path, Ref<brisol::Type> systemTypeInstance)
{
    static InternalCall<ScriptingObjectRef(brisol::String*, brisol::Object*)> icall{
        "OrvexEngine.Resources::Load(System.String,System.Type)"};
    return CastTo<OrvexEngine::Object>(icall(path.Get(), systemTypeInstance.Get()));
}

Ref<ResourceRequest> Resources::LoadAsync(Ref<brisol::String> path, Ref<brisol::Type> type)
{
    static InternalCall<ScriptingObjectRef(brisol::String*, brisol::Object*)> icall{
        "OrvexEngine.Resources::LoadAsyncInternal(System.String,System.Type)"};
    Ref<ResourceRequest> request = CastTo<ResourceRequest>(icall(path.Get(), type.Get()));
    // The moves must follow the engine call, which still reads both pointers; moving first could
    // leave it with emptied references.
    request->m_Path = std::move(path);
    request->m_Type = std::move(type);
    return request;
}

Ref<ResourceRequest> Resources::LoadAsync(Ref<brisol::String> path)
{
    return LoadAsync(std::move(path), brisol::TypeOf<OrvexEngine::Object>());
}

Ref<OrvexEngine::Object> Resources::Load(Ref<brisol::String> path)
{
    return Load(std::move(path), brisol::TypeOf<OrvexEngine::Object>());
}

Ref<brisol::Array> Resources::FindObjectsOfTypeAll(Ref<brisol::Type> type)
{
    static InternalCall<ScriptingArrayRef(brisol::Object*)> icall{
        "OrvexEngine.Resources::FindObjectsOfTypeAll(System.Type)"};
    // The array is passed on without an element cast. ConvertObjects copies such an array into one
    // of a chosen element class and checks every object.
    return icall(type.Get());
}

void Resources::UnloadAsset(Ref<OrvexEngine::Object> assetToUnload)
{
    static InternalCall<void(brisol::Object*)> icall{
        "OrvexEngine.Resources::UnloadAsset(OrvexEngine.Object)"};
    icall(assetToUnload.Get());
}

Ref<AsyncOperation> Resources::UnloadUnusedAssets()
{
    static InternalCall<ScriptingObjectRef()> icall{"OrvexEngine.Resources::UnloadUnusedAssets()"};
    return CastTo<AsyncOperation>(icall());
}

} // namespace OrvexEngine
