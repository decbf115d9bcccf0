/*
 * Lets scripts start a web request and read its reply, while the engine holds the request behind
 * internal calls. The public constructors end in InitWWW, which takes headers as one flat array,
 * and the LoadCachedOrDownload overloads funnel into the private constructor taking a hash. Raw
 * state such as bytes and progress comes straight from the engine. get_text builds on it: it
 * checks that the request is done, fetches the bytes, and picks an encoding from the Content-Type
 * entry of get_responseHeaders. Dispose and Finalize share DestroyWWW and differ in the flag they
 * pass.
 */
#include "scriptapi/WWW.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Logging/LogAssert.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/AssetBundle.h"
#include "scriptapi/FormTranscoder.h"
#include "scriptapi/OrvexException.h"
#include "scriptapi/Texture2D.h"
#include "scriptapi/WWWForm.h"
#include "scriptapi/WWWTextEncoding.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/ScriptCast.h"

#include <string>

BRISOL_REGISTER_ENUM(OrvexEngine::ThreadPriority, "OrvexEngine", "OrvexEngine", "ThreadPriority")
{
    c.Value("Low", OrvexEngine::ThreadPriority::Low);
    c.Value("BelowNormal", OrvexEngine::ThreadPriority::BelowNormal);
    c.Value("Normal", OrvexEngine::ThreadPriority::Normal);
    c.Value("High", OrvexEngine::ThreadPriority::High);
}

namespace OrvexEngine
{
namespace
{
// Guards the members that need a finished reply: it raises a script exception while get_isDone is
// false and otherwise has no effect of its own. It does not wait, so the caller has to let the
// request finish first.
void RaiseUntilDone(WWW& www)
{
    if (!www.get_isDone())
        brisol::Raise(brisol::New<OrvexException>(brisol::NewStringFromUTF8("WWW is not finished downloading yet")));
}
} // namespace

BRISOL_REGISTER(WWW, "OrvexEngine", "OrvexEngine")
void WWW::Bind(brisol::ClassBuilder<WWW>& c)
{
    // The registered name is m_Ptr although the C++ member is m_NativeHandle, so renaming the
    // member must leave this string as it is.
    c.Field("m_Ptr", &WWW::m_NativeHandle, brisol::kFieldPrivate);
    // ctor, LoadCachedOrDownload and UnescapeURL are overloaded, so a cast to the exact signature
    // picks the one to bind; a bare &WWW::ctor would be ambiguous. A changed parameter list has to
    // be changed here too.
    c.Method<static_cast<void (WWW::*)(Ref<brisol::String>)>(&WWW::ctor)>(".ctor");
    c.Method<static_cast<void (WWW::*)(Ref<brisol::String>, Ref<WWWForm>)>(&WWW::ctor)>(".ctor");
    c.Method<static_cast<void (WWW::*)(Ref<brisol::String>, Ref<brisol::Array>)>(&WWW::ctor)>(".ctor");
    c.Method<static_cast<void (WWW::*)(Ref<brisol::String>, Ref<brisol::Array>, Ref<HeaderTable>)>(&WWW::ctor)>(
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
    c.Method<&WWW::get_responseHeaders>("get_responseHeaders");
    c.Method<&WWW::set_threadPriority>("set_threadPriority");
    c.Method<static_cast<Ref<brisol::String> (*)(Ref<brisol::String>)>(&WWW::UnescapeURL)>("UnescapeURL");
    c.Method<static_cast<Ref<brisol::String> (*)(Ref<brisol::String>, Ref<brisol::Encoding>)>(&WWW::UnescapeURL)>(
        "UnescapeURL");
    c.Method<&WWW::GetTextEncoder>("GetTextEncoder");
    c.Method<&WWW::FlattenedHeadersFrom>("FlattenedHeadersFrom");
    c.Method<&WWW::get_assetBundle>("get_assetBundle");
    c.Method<&WWW::get_texture>("get_texture");
    c.Method<&WWW::LoadImageIntoTexture>("LoadImageIntoTexture");
}

void WWW::ctor(Ref<brisol::String> url)
{
    InitWWW(std::move(url), nullptr, nullptr);
}

void WWW::ctor(Ref<brisol::String> url, Ref<WWWForm> form)
{
    // Has to come first, since the call below reads both body and headers through this pointer.
    if (!form)
        brisol::RaiseNullReference();
    // Body and headers come from the same form, so the boundary named in Content-Type is the one
    // that separates the parts of a multipart body.
    InitWWW(std::move(url), form->get_data(), FlattenedHeadersFrom(form->get_headers()));
}

void WWW::ctor(Ref<brisol::String> url, Ref<brisol::Array> postData)
{
    InitWWW(std::move(url), std::move(postData), nullptr);
}

void WWW::ctor(Ref<brisol::String> url, Ref<brisol::Array> postData, Ref<HeaderTable> headers)
{
    InitWWW(std::move(url), std::move(postData), FlattenedHeadersFrom(std::move(headers)));
}

Ref<brisol::Array> WWW::FlattenedHeadersFrom(Ref<HeaderTable> headers)
{
    if (!headers)
        return nullptr;
    // Two slots per header: a table of A=1 and B=2 gives the four elements A, 1, B, 2. The index
    // moves twice in each pass and ends at the array's length.
    Ref<brisol::Array> flat =
        brisol::NewArray(brisol::String::StaticClass(), static_cast<size_t>(headers->get_Count()) * 2);
    size_t index = 0;
    for (auto [name, value] : *headers)
    {
        flat->SetObject(index++, name.Get());
        flat->SetObject(index++, value.Get());
    }
    return flat;
}

Ref<brisol::String> WWW::UnescapeURL(Ref<brisol::String> text)
{
    return UnescapeURL(std::move(text), brisol::Encoding::get_UTF8());
}

Ref<brisol::String> WWW::UnescapeURL(Ref<brisol::String> text, Ref<brisol::Encoding> encoding)
{
    if (!text)
        return text;
    // This UTF-8 copy serves only the search. Text with neither mark goes back as the same
    // reference, and the encoding is then not used at all.
    const std::string utf8 = brisol::StringToUTF8(text.Get());
    if (utf8.find_first_of("%+") == std::string::npos)
        return text;
    return FormTranscoder::UrlDecodeText(std::move(text), std::move(encoding));
}

void WWW::ctor(Ref<brisol::String> url, Hash128 hash, uint32_t crc)
{
    // The hash goes by address because the engine's signature takes it by reference. The static
    // binding object is made on the first call and reused by later ones, as in the other engine
    // calls below.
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
    // The cast keeps the bits of a negative version: 5 gives a last word of 5, while -1 gives
    // 4294967295.
    return LoadCachedOrDownload(std::move(url), Hash128(0, 0, 0, static_cast<uint32_t>(version)), crc);
}

Ref<WWW> WWW::LoadCachedOrDownload(Ref<brisol::String> url, Hash128 hash, uint32_t crc)
{
    // Creation and construction are separate steps; the request exists only after the explicit
    // ctor call, so the object is returned after both.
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
    // The flag crosses as an int32_t of 1 or 0 rather than a C++ bool; get_isDone turns such an
    // integer back with a test against zero.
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
    // Checked before the bytes are fetched, so a script gets the exception instead of text from a
    // partial body.
    RaiseUntilDone(*this);
    Ref<brisol::Array> bytes = get_bytes();
    // A null byte array is replaced by an empty one, so GetString is handed an array in either
    // case.
    if (!bytes)
        bytes = brisol::NewArray(brisol::ClassOf<uint8_t>(), 0);
    return GetTextEncoder()->GetString(bytes);
}

Ref<brisol::Encoding> WWW::GetTextEncoder()
{
    Ref<brisol::String> contentType;
    // The table's keys are upper-cased, so this mixed-case name finds CONTENT-TYPE only because
    // the table compares without regard to case.
    if (!get_responseHeaders()->TryGetValue(brisol::NewStringFromUTF8("Content-Type"), contentType))
        return brisol::Encoding::get_UTF8();
    const std::string charset = CharsetOf(brisol::StringToUTF8(contentType.Get()));
    if (charset.empty())
        return brisol::Encoding::get_UTF8();
    // Only script exceptions are caught. They fall through to the log message and the UTF-8 return
    // below; another kind of C++ exception would leave the method.
    try
    {
        return brisol::Encoding::GetEncoding(brisol::NewStringFromUTF8(charset.c_str()));
    }
    catch (const brisol::ScriptException&)
    {
        // Any name the converters do not know reads as UTF-8.
    }
    ReportLogMessage(("Unknown charset \"" + charset + "\": the text is read as UTF-8").c_str(), 0, "", 0,
                     kLogModeLog);
    return brisol::Encoding::get_UTF8();
}

Ref<Texture2D> WWW::get_texture()
{
    return GetTexture(false);
}

Ref<Texture2D> WWW::GetTexture(bool markNonReadable)
{
    static InternalCall<ScriptingObjectRef(brisol::Object*, int32_t)> icall{
        "OrvexEngine.WWW::GetTexture(System.Boolean)"};
    return CastTo<Texture2D>(icall(this, markNonReadable ? 1 : 0));
}

void WWW::LoadImageIntoTexture(Ref<Texture2D> texture)
{
    static InternalCall<void(brisol::Object*, brisol::Object*)> icall{
        "OrvexEngine.WWW::LoadImageIntoTexture(OrvexEngine.Texture2D)"};
    icall(this, texture.Get());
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

Ref<WWW::HeaderTable> WWW::get_responseHeaders()
{
    RaiseUntilDone(*this);
    // A null header block raises even when the request is done. GetTextEncoder and get_text pass
    // that exception on, since both depend on this method.
    Ref<brisol::String> block = get_responseHeadersString();
    if (!block)
        brisol::Raise<brisol::ArgumentNullException>("Value cannot be null.\nParameter name: value");
    Ref<HeaderTable> table = brisol::New<HeaderTable>();
    // The comparer has to be in place before the first entry goes in, because lookup and
    // replacement of entries both rely on it.
    table->ctor(brisol::StringComparer::get_OrdinalIgnoreCase());
    for (const ResponseHeaderField& field : ResponseHeaderFields(brisol::StringToUTF8(block.Get())))
    {
        Ref<brisol::String> name = brisol::NewStringFromUTF8(field.name.data(), field.name.size());
        // set_Item overwrites: "Set-Cookie: a=1" followed by "set-cookie: b=2" leaves one entry,
        // SET-COOKIE with the value b=2.
        table->set_Item(brisol::ToUpperInvariant(name.Get()),
                        brisol::NewStringFromUTF8(field.value.data(), field.value.size()));
    }
    return table;
}

void WWW::set_threadPriority(ThreadPriority priority)
{
    // The enum's number is sent as it stands (0, 1, 2 or 4), so renumbering ThreadPriority changes
    // what the engine receives.
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.WWW::set_threadPriority(OrvexEngine.ThreadPriority)"};
    icall(this, static_cast<int32_t>(priority));
}

} // namespace OrvexEngine
