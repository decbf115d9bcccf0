#include "scriptapi/WWW.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/AssetBundle.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/ScriptCast.h"

namespace OrvexEngine
{

BRISOL_REGISTER(WWW, "OrvexEngine", "OrvexEngine")
void WWW::Bind(brisol::ClassBuilder<WWW>& c)
{
    c.Field("m_Ptr", &WWW::m_NativeHandle, brisol::kFieldPrivate);
    c.Method<static_cast<void (WWW::*)(Ref<brisol::String>)>(&WWW::ctor)>(".ctor");
    c.Method<static_cast<void (WWW::*)(Ref<brisol::String>, Ref<brisol::Array>, Ref<brisol::Array>)>(&WWW::ctor)>(
        ".ctor");
    c.Method<static_cast<void (WWW::*)(Ref<brisol::String>, Hash128, uint32_t)>(&WWW::ctor)>(".ctor");
    c.Method<static_cast<Ref<WWW> (*)(Ref<brisol::String>, int32_t)>(&WWW::LoadCachedOrDownload)>(
        "LoadCachedOrDownload");
    c.Method<static_cast<Ref<WWW> (*)(Ref<brisol::String>, int32_t, uint32_t)>(&WWW::LoadCachedOrDownload)>(
        "LoadCachedOrDownload");
    c.Method<static_cast<Ref<WWW> (*)(Ref<brisol::String>, Hash128, uint32_t)>(&WWW::LoadCachedOrDownload)>(
        "LoadCachedOrDownload");
    c.Method<&WWW::Dispose>("Dispose");
    c.Method<&WWW::get_isDone>("get_isDone");
    c.Method<&WWW::get_progress>("get_progress");
    c.Method<&WWW::get_error>("get_error");
    c.Method<&WWW::get_bytes>("get_bytes");
    c.Method<&WWW::get_text>("get_text");
    c.Method<&WWW::get_responseHeadersString>("get_responseHeadersString");
    c.Method<&WWW::get_assetBundle>("get_assetBundle");
}

void WWW::ctor(Ref<brisol::String> url)
{
    InitWWW(std::move(url), nullptr, nullptr);
}

void WWW::ctor(Ref<brisol::String> url, Ref<brisol::Array> postData, Ref<brisol::Array> headers)
{
    InitWWW(std::move(url), std::move(postData), std::move(headers));
}

void WWW::ctor(Ref<brisol::String> url, Hash128 hash, uint32_t crc)
{
    static InternalCall<void(brisol::Object*, brisol::String*, const Hash128*, uint32_t)> icall{
        "OrvexEngine.WWW::INTERNAL_CALL_WWW(OrvexEngine.WWW,System.String,OrvexEngine.Hash128&,System.UInt32)"};
    icall(this, url.Get(), &hash, crc);
}

Ref<WWW> WWW::LoadCachedOrDownload(Ref<brisol::String> url, int32_t version)
{
    return LoadCachedOrDownload(std::move(url), version, 0);
}

Ref<WWW> WWW::LoadCachedOrDownload(Ref<brisol::String> url, int32_t version, uint32_t crc)
{
    return LoadCachedOrDownload(std::move(url), Hash128(0, 0, 0, static_cast<uint32_t>(version)), crc);
}

Ref<WWW> WWW::LoadCachedOrDownload(Ref<brisol::String> url, Hash128 hash, uint32_t crc)
{
    Ref<WWW> www = brisol::New<WWW>();
    www->ctor(std::move(url), hash, crc);
    return www;
}

void WWW::Dispose()
{
    DestroyWWW(true);
}

void WWW::Finalize()
{
    DestroyWWW(false);
}

void WWW::InitWWW(Ref<brisol::String> url, Ref<brisol::Array> postData, Ref<brisol::Array> headers)
{
    static InternalCall<void(brisol::Object*, brisol::String*, brisol::Array*, brisol::Array*)> icall{
        "OrvexEngine.WWW::InitWWW(System.String,System.Byte[],System.String[])"};
    icall(this, url.Get(), postData.Get(), headers.Get());
}

void WWW::DestroyWWW(bool cancel)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{"OrvexEngine.WWW::DestroyWWW(System.Boolean)"};
    icall(this, cancel ? 1 : 0);
}

bool WWW::get_isDone()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.WWW::get_isDone()"};
    return icall(this) != 0;
}

float WWW::get_progress()
{
    static InternalCall<float(brisol::Object*)> icall{"OrvexEngine.WWW::get_progress()"};
    return icall(this);
}

Ref<brisol::String> WWW::get_error()
{
    static InternalCall<ScriptingStringRef(brisol::Object*)> icall{"OrvexEngine.WWW::get_error()"};
    return icall(this);
}

Ref<brisol::Array> WWW::get_bytes()
{
    static InternalCall<ScriptingArrayRef(brisol::Object*)> icall{"OrvexEngine.WWW::get_bytes()"};
    return icall(this);
}

Ref<brisol::String> WWW::get_text()
{
    Ref<brisol::Array> bytes = get_bytes();
    return brisol::NewStringFromUTF8(bytes->GetData(), bytes->GetLength());
}

Ref<AssetBundle> WWW::get_assetBundle()
{
    static InternalCall<ScriptingObjectRef(brisol::Object*)> icall{"OrvexEngine.WWW::get_assetBundle()"};
    return CastTo<AssetBundle>(icall(this));
}

Ref<brisol::String> WWW::get_responseHeadersString()
{
    static InternalCall<ScriptingStringRef(brisol::Object*)> icall{"OrvexEngine.WWW::get_responseHeadersString()"};
    return icall(this);
}

} // namespace OrvexEngine
