/*
 * Connects the script class WWW to the native downloads. InitWWW and INTERNAL_CALL_WWW create a
 * request and leave its first reference in the script object's handle; DestroyWWW takes the handle
 * back and drops that reference. The calls in between find the request through RequestOf and use
 * only the WebDownload interface, so they need not know which kind they hold. Those that need the
 * body itself ask CanReadBody first, which is how a cached download turns them away.
 */
#include "Runtime/Web/WWWInternalCalls.h"

#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Textures/ImageLoad.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureInternalCalls.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Web/PlatformWebRequest.h"
#include "Runtime/Web/WWWCached.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/ClassOf.h"
#include "platform/brisol/String.h"

#include <cstring>

namespace
{
constexpr const char* kDisposedMessage = "WWW class has already been disposed.";

WebDownload& RequestOf(brisol::Object* self)
{
    return *ScriptingObjectToNativeHandle<WebDownload>(self, kDisposedMessage);
}
// Done without an error: the body is the whole reply.
bool Succeeded(const WebDownload& request)
{
    return request.IsDone() && request.GetError().empty();
}

bool AsksForCompression(int32_t format)
{
    return format == 10 || format == 11 || format == 12;
}
} // namespace

namespace WWWInternalCalls
{

void InitWWW(brisol::Object* self, brisol::String* url, brisol::Array* postData, brisol::Array* headers)
{
    ScriptingHandleObject& handle = ScriptingObjectToHandleObject(self, kDisposedMessage);
    PlatformWebRequest::Headers fields;
    const size_t count = headers != nullptr ? headers->GetLength() : 0;
    // Testing i + 1 against the count keeps both halves of a pair in range and needs no
    // subtraction that would wrap at zero. With 5 entries the loop reads pairs 0-1 and 2-3 and
    // stops at 4; with none it does not run.
    for (size_t i = 0; i + 1 < count; i += 2)
    {
        const auto* name = static_cast<brisol::String*>(headers->GetObject(i).Get());
        const auto* value = static_cast<brisol::String*>(headers->GetObject(i + 1).Get());
        // A null name or value is passed on as an empty string.
        fields[name != nullptr ? brisol::StringToUTF8(name) : ""] =
            value != nullptr ? brisol::StringToUTF8(value) : "";
    }
    std::vector<uint8_t> body;
    // A null array and one of length zero both leave the body empty, and the request is then a
    // GET.
    if (postData != nullptr && postData->GetLength() != 0)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(postData->GetData());
        body.assign(bytes, bytes + postData->GetLength());
    }
    // RequestOf and DestroyWWW read the handle back as a WebDownload, so the pointer has to be
    // converted to that base before it is stored; storing the derived pointer would rely on both
    // having the same address.
    handle.m_NativeHandle = static_cast<WebDownload*>(new PlatformWebRequest(ScriptingStringToUTF8(url), body, fields));
}

void INTERNAL_CALL_WWW(brisol::Object* self, brisol::String* url, const uint32_t* hashWords, uint32_t crc)
{
    ScriptingHandleObject& handle = ScriptingObjectToHandleObject(self, kDisposedMessage);
    // The cache keys on the four words in memory order.
    Hash128 hash;
    // The caller must supply as many bytes as u64 holds, which is 16 for four 32-bit words.
    std::memcpy(hash.u64, hashWords, sizeof(hash.u64));
    handle.m_NativeHandle = static_cast<WebDownload*>(new WWWCached(ScriptingStringToUTF8(url), hash, crc));
}

void DestroyWWW(brisol::Object* self, int32_t cancel)
{
    auto* request = ScriptingObjectTakeNativeHandle<WebDownload>(self);
    if (request == nullptr)
        return;
    // Release drops only the script's reference, and a waiting coroutine may hold another.
    // Aborting first ends the transfer even when the request lives on.
    if (ScriptingBoolToNative(cancel))
        request->Abort();
    request->Release();
}

int32_t get_isDone(brisol::Object* self)
{
    // For a cached download this poll is also what moves it from one stage to the next.
    return ScriptingBoolFromNative(RequestOf(self).IsDone());
}

float get_progress(brisol::Object* self)
{
    return RequestOf(self).GetProgress();
}

ScriptingStringRef get_error(brisol::Object* self)
{
    const std::string error = RequestOf(self).GetError();
    return error.empty() ? ScriptingStringRef(nullptr) : ScriptingStringFromNative(error);
}

ScriptingArrayRef get_bytes(brisol::Object* self)
{
    WebDownload& request = RequestOf(self);
    if (!request.CanReadBody())
        return nullptr;
    // The policy is checked before IsDone, so a refused body raises even while it is still
    // arriving.
    if (!request.HasAccessPolicy())
        RaiseSecurityException("No valid crossdomain policy available to allow access");
    const std::vector<uint8_t> bytes = request.IsDone() ? request.CopyBytes() : std::vector<uint8_t>();
    ScriptingArrayRef array = brisol::NewArray(brisol::ClassOf<uint8_t>(), bytes.size());
    // An empty vector may give a null data pointer, which memcpy must not receive even for zero
    // bytes. The script still gets an array, of length zero.
    if (!bytes.empty())
        std::memcpy(array->GetData(), bytes.data(), bytes.size());
    return array;
}

ScriptingObjectRef GetTexture(brisol::Object* self, int32_t markNonReadable)
{
    WebDownload& request = RequestOf(self);
    if (!request.CanReadBody())
        return nullptr;
    auto* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID::Texture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    const bool allowed = request.HasAccessPolicy();
    // A request that is unfinished or has failed gives no bytes, so a partial body is never
    // decoded.
    const std::vector<uint8_t> bytes = Succeeded(request) ? request.CopyBytes() : std::vector<uint8_t>();
    // A missing policy overrides the script's wish: with markNonReadable 0 and no policy the last
    // argument is still true.
    LoadImage(*texture, bytes.data(), bytes.size(), false, ScriptingBoolToNative(markNonReadable) || !allowed);
    // The texture can still be drawn, and reading the screen back would then reveal its pixels.
    if (!allowed)
        ForbidScreenReads(true);
    return ScriptingWrapperFor(texture);
}

void LoadImageIntoTexture(brisol::Object* self, brisol::Object* texture)
{
    WebDownload& request = RequestOf(self);
    if (!request.CanReadBody())
        return;
    Texture2D* target = ScriptingObjectToNative<Texture2D>(texture);
    if (!Succeeded(request))
        return;
    const std::vector<uint8_t> bytes = request.CopyBytes();
    // The target's present format decides the compression argument: format 12 passes true, format
    // 5 passes false. The texture stays readable.
    LoadImage(*target, bytes.data(), bytes.size(), AsksForCompression(target->GetTextureFormat()), false);
}

ScriptingObjectRef get_assetBundle(brisol::Object* self)
{
    WebDownload& request = RequestOf(self);
    // Reading this property before the download is done blocks the calling thread until it is.
    request.WaitUntilDone();
    // The id is 0 when there is no bundle, and an id may also outlive its object, so the object is
    // looked up and its class checked before the cast-free wrapper is made.
    Object* object = FindLiveObject(request.TakeAssetBundleInstanceID());
    return object != nullptr && object->IsDerivedFrom(ClassID::AssetBundle) ? ScriptingWrapperFor(object)
                                                                            : nullptr;
}

ScriptingStringRef get_responseHeadersString(brisol::Object* self)
{
    // Without headers, as for a cached download, the script gets an empty string, not null as from
    // get_error.
    return ScriptingStringFromNative(RequestOf(self).GetResponseHeaders());
}

void set_threadPriority(brisol::Object* self, int32_t priority)
{
    RequestOf(self).SetPriority(priority);
}

} // namespace WWWInternalCalls

// Each name pairs a script method with its function above; a new call needs a line here as well as
// its definition.
void RegisterWWWInternalCalls()
{
    RegisterInternalCall("OrvexEngine.WWW::InitWWW", WWWInternalCalls::InitWWW);
    RegisterInternalCall("OrvexEngine.WWW::INTERNAL_CALL_WWW", WWWInternalCalls::INTERNAL_CALL_WWW);
    RegisterInternalCall("OrvexEngine.WWW::DestroyWWW", WWWInternalCalls::DestroyWWW);
    RegisterInternalCall("OrvexEngine.WWW::get_isDone", WWWInternalCalls::get_isDone);
    RegisterInternalCall("OrvexEngine.WWW::get_progress", WWWInternalCalls::get_progress);
    RegisterInternalCall("OrvexEngine.WWW::get_error", WWWInternalCalls::get_error);
    RegisterInternalCall("OrvexEngine.WWW::get_bytes", WWWInternalCalls::get_bytes);
    RegisterInternalCall("OrvexEngine.WWW::GetTexture", WWWInternalCalls::GetTexture);
    RegisterInternalCall("OrvexEngine.WWW::LoadImageIntoTexture", WWWInternalCalls::LoadImageIntoTexture);
    RegisterInternalCall("OrvexEngine.WWW::get_assetBundle", WWWInternalCalls::get_assetBundle);
    RegisterInternalCall("OrvexEngine.WWW::get_responseHeadersString", WWWInternalCalls::get_responseHeadersString);
    RegisterInternalCall("OrvexEngine.WWW::set_threadPriority", WWWInternalCalls::set_threadPriority);
}
