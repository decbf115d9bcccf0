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
class Texture2D;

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
    // The bytes in the reply's charset (UTF-8 when it names none or one no
    // converter knows); raises until done.
    Ref<brisol::String> get_text();
    Ref<Texture2D> get_texture();
    // The body decoded into an existing texture.
    void LoadImageIntoTexture(Ref<Texture2D> texture);
    Ref<brisol::String> get_responseHeadersString();
    // Waits for the download; null when the body is no bundle.
    Ref<AssetBundle> get_assetBundle();

private:
    void ctor(Ref<brisol::String> url, Hash128 hash, uint32_t crc);
    void InitWWW(Ref<brisol::String> url, Ref<brisol::Array> postData, Ref<brisol::Array> headers);
    void DestroyWWW(bool cancel);
    Ref<Texture2D> GetTexture(bool markNonReadable);
};

} // namespace OrvexEngine
