/*
 * Forwards bundle loading, asset lookup and unloading to engine functions, each named by a
 * signature string. Loads of an asset by name pass through one argument check first, then through
 * an _Internal method that makes the engine call and casts its result. The overloads with fewer
 * arguments fill in defaults and call the fuller ones.
 */
#include "scriptapi/AssetBundle.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/ScriptCast.h"

namespace OrvexEngine
{

BRISOL_REGISTER(AssetBundle, "OrvexEngine", "OrvexEngine")
void AssetBundle::Bind(brisol::ClassBuilder<AssetBundle>& c)
{
    c.Flags(brisol::kClassSealed);
    // The casts pick one overload each; the bare address of an overloaded method would be
    // ambiguous.
    c.Method<static_cast<Ref<AssetBundle> (*)(Ref<brisol::String>, uint32_t, uint64_t)>(&AssetBundle::LoadFromFile)>(
        "LoadFromFile");
    c.Method<static_cast<Ref<AssetBundle> (*)(Ref<brisol::String>)>(&AssetBundle::LoadFromFile)>("LoadFromFile");
    c.Method<static_cast<Ref<Object> (AssetBundle::*)(Ref<brisol::String>)>(&AssetBundle::LoadAsset)>("LoadAsset");
    c.Method<static_cast<Ref<Object> (AssetBundle::*)(Ref<brisol::String>, Ref<brisol::Type>)>(
        &AssetBundle::LoadAsset)>("LoadAsset");
    c.Method<&AssetBundle::LoadAssetAsync>("LoadAssetAsync");
    c.Method<&AssetBundle::Unload>("Unload");
}

Ref<AssetBundle> AssetBundle::LoadFromFile(Ref<brisol::String> path, uint32_t crc, uint64_t offset)
{
    // As a function-local static, the call object is built once, on the first use, and serves
    // later calls.
    static InternalCall<ScriptingObjectRef(brisol::String*, uint32_t, uint64_t)> icall{
        "OrvexEngine.AssetBundle::LoadFromFile(System.String,System.UInt32,System.UInt64)"};
    return CastTo<AssetBundle>(icall(path.Get(), crc, offset));
}

Ref<AssetBundle> AssetBundle::LoadFromFile(Ref<brisol::String> path)
{
    // A crc of 0 asks for no comparison with the bundle's data.
    return LoadFromFile(std::move(path), 0, 0);
}

void AssetBundle::CheckLoadArguments(const Ref<brisol::String>& name, const Ref<brisol::Type>& type)
{
    // This test must come first, since the length below is read through the reference. With both
    // arguments null, the name is the one reported.
    if (!name)
        brisol::RaiseNullReference("The input asset name cannot be null.");
    if (name->GetLength() == 0)
        brisol::Raise<brisol::ArgumentException>("The input asset name cannot be empty.");
    if (!type)
        brisol::RaiseNullReference("The input type cannot be null.");
}

Ref<Object> AssetBundle::LoadAsset(Ref<brisol::String> name)
{
    // The name is not checked here because the two-argument overload does it.
    return LoadAsset(std::move(name), brisol::TypeOf<Object>());
}

Ref<Object> AssetBundle::LoadAsset(Ref<brisol::String> name, Ref<brisol::Type> type)
{
    CheckLoadArguments(name, type);
    return LoadAsset_Internal(std::move(name), std::move(type));
}

Ref<AssetBundleRequest> AssetBundle::LoadAssetAsync(Ref<brisol::String> name, Ref<brisol::Type> type)
{
    // Bad arguments raise here in the caller, so no request object is made for them.
    CheckLoadArguments(name, type);
    return LoadAssetAsync_Internal(std::move(name), std::move(type));
}

Ref<Object> AssetBundle::LoadAsset_Internal(Ref<brisol::String> name, Ref<brisol::Type> type)
{
    // Instance calls pass the object itself first, although the signature string lists only the
    // script-visible parameters.
    static InternalCall<ScriptingObjectRef(brisol::Object*, brisol::String*, brisol::Object*)> icall{
        "OrvexEngine.AssetBundle::LoadAsset_Internal(System.String,System.Type)"};
    return CastTo<Object>(icall(this, name.Get(), type.Get()));
}

Ref<AssetBundleRequest> AssetBundle::LoadAssetAsync_Internal(Ref<brisol::String> name, Ref<brisol::Type> type)
{
    static InternalCall<ScriptingObjectRef(brisol::Object*, brisol::String*, brisol::Object*)> icall{
        "OrvexEngine.AssetBundle::LoadAssetAsync_Internal(System.String,System.Type)"};
    return CastTo<AssetBundleRequest>(icall(this, name.Get(), type.Get()));
}

void AssetBundle::Unload(bool unloadAllLoadedObjects)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{"OrvexEngine.AssetBundle::Unload(System.Boolean)"};
    // The flag crosses the call as an integer, 1 or 0.
    icall(this, unloadAllLoadedObjects ? 1 : 0);
}

} // namespace OrvexEngine
