#pragma once

// OrvexEngine.WWW: one web request started by its constructor; its bytes,
// text and error once it is done, or the asset bundle of its body. One made
// by LoadCachedOrDownload gives only its bundle, from the bundle cache when
// the URL and version are there. Dispose ends it (aborting a transfer in
// flight); after that every property raises.

#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Registration.h"
#include "scriptapi/Hash128.h"
#include "scriptapi/Object.h"

namespace OrvexEngine
{

class AssetBundle;

class WWW : public ScriptingHandleObject
{
    BRISOL_CLASS(WWW, brisol::Object)

public:
    void ctor(Ref<brisol::String> url);
    // Headers as name, value, name, value ...
    void ctor(Ref<brisol::String> url, Ref<brisol::Array> postData, Ref<brisol::Array> headers);
    // The bundle cache's download; the version v stands for the hash (0, 0, 0, v).
    static Ref<WWW> LoadCachedOrDownload(Ref<brisol::String> url, int32_t version);
    static Ref<WWW> LoadCachedOrDownload(Ref<brisol::String> url, int32_t version, uint32_t crc);
    static Ref<WWW> LoadCachedOrDownload(Ref<brisol::String> url, Hash128 hash, uint32_t crc);
    void Dispose();
    void Finalize();

    bool get_isDone();
    float get_progress();
    Ref<brisol::String> get_error();
    Ref<brisol::Array> get_bytes();
    // The bytes read as UTF-8.
    Ref<brisol::String> get_text();
    Ref<brisol::String> get_responseHeadersString();
    // Waits for the download; null when the body is no bundle.
    Ref<AssetBundle> get_assetBundle();

private:
    void ctor(Ref<brisol::String> url, Hash128 hash, uint32_t crc);
    void InitWWW(Ref<brisol::String> url, Ref<brisol::Array> postData, Ref<brisol::Array> headers);
    void DestroyWWW(bool cancel);
};

} // namespace OrvexEngine
