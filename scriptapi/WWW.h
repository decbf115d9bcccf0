#pragma once

// OrvexEngine.WWW: one web request started by its constructor; its bytes,
// text and error once it is done, or the asset bundle of its body. One made
// by LoadCachedOrDownload gives only its bundle, from the bundle cache when
// the URL and version are there. Dispose ends it (aborting a transfer in
// flight); after that every property raises.

#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Encoding.h"
#include "platform/brisol/Registration.h"
#include "scriptapi/Hash128.h"
#include "scriptapi/Object.h"

namespace OrvexEngine
{

class AssetBundle;
class Texture2D;
class WWWForm;

// The priority of a download's background work (its bundle's conversion).
enum class ThreadPriority : int32_t
{
    Low = 0,
    BelowNormal = 1,
    Normal = 2,
    High = 4,
};

class WWW : public ScriptingHandleObject
{
    BRISOL_CLASS(WWW, brisol::Object)

public:
    using HeaderTable = brisol::Dictionary<Ref<brisol::String>, Ref<brisol::String>>;

    void ctor(Ref<brisol::String> url);
    // Posts the form's body with its headers.
    void ctor(Ref<brisol::String> url, Ref<WWWForm> form);
    void ctor(Ref<brisol::String> url, Ref<brisol::Array> postData);
    // A null table sends no extra headers.
    void ctor(Ref<brisol::String> url, Ref<brisol::Array> postData, Ref<HeaderTable> headers);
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
    // The bytes read with GetTextEncoder's encoding; raises until done.
    Ref<brisol::String> get_text();
    // The encoding the reply's Content-Type charset names; UTF-8 when it
    // names none or one no converter knows (then logged). Raises until done.
    Ref<brisol::Encoding> GetTextEncoder();
    Ref<Texture2D> get_texture();
    // The body decoded into an existing texture.
    void LoadImageIntoTexture(Ref<Texture2D> texture);
    Ref<brisol::String> get_responseHeadersString();
    // The reply's headers by upper-cased name, looked up in any case, a later
    // one replacing an earlier one; the status line under "STATUS". Raises
    // until done.
    Ref<HeaderTable> get_responseHeaders();
    void set_threadPriority(ThreadPriority priority);

    // The text itself when it holds neither "%" nor "+"; else its URL
    // decoding read as UTF-8, or in the encoding.
    static Ref<brisol::String> UnescapeURL(Ref<brisol::String> text);
    static Ref<brisol::String> UnescapeURL(Ref<brisol::String> text, Ref<brisol::Encoding> encoding);
    // Name, value, name, value ... in the table's order; null for null.
    static Ref<brisol::Array> FlattenedHeadersFrom(Ref<HeaderTable> headers);
    // Waits for the download; null when the body is no bundle.
    Ref<AssetBundle> get_assetBundle();

private:
    void ctor(Ref<brisol::String> url, Hash128 hash, uint32_t crc);
    void InitWWW(Ref<brisol::String> url, Ref<brisol::Array> postData, Ref<brisol::Array> headers);
    void DestroyWWW(bool cancel);
    Ref<Texture2D> GetTexture(bool markNonReadable);
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::ThreadPriority)
