#pragma once

// The native side of the scripting API's WWW: the script object's handle word
// holds its WebDownload (a plain request or a cached bundle download). Every call but InitWWW and DestroyWWW raises
// NullReferenceException "WWW class has already been disposed." without one.

#include "Runtime/Mono/ScriptingAPI.h"

namespace WWWInternalCalls
{

// The headers come as a flat array name, value, ...: a repeated name keeps
// its last value, an unpaired last entry is ignored.
void InitWWW(brisol::Object* self, brisol::String* url, brisol::Array* postData, brisol::Array* headers);
// A cached bundle download; the hash comes as its four words.
void INTERNAL_CALL_WWW(brisol::Object* self, brisol::String* url, const uint32_t* hashWords, uint32_t crc);
// Clears the handle first, so a second call finds nothing to do.
void DestroyWWW(brisol::Object* self, int32_t cancel);
int32_t get_isDone(brisol::Object* self);
float get_progress(brisol::Object* self);
// Null when there is none.
ScriptingStringRef get_error(brisol::Object* self);
// Empty until the request is done; null for a cached download.
ScriptingArrayRef get_bytes(brisol::Object* self);
// A new texture decoded from the body (the placeholder image when there is
// none); null for a cached download.
ScriptingObjectRef GetTexture(brisol::Object* self, int32_t markNonReadable);
// Decodes the body into the texture; without a body the texture stays as it is.
void LoadImageIntoTexture(brisol::Object* self, brisol::Object* texture);
// Waits for the download; null when its body is no bundle.
ScriptingObjectRef get_assetBundle(brisol::Object* self);
ScriptingStringRef get_responseHeadersString(brisol::Object* self);
// The priority of the download's background work (a bundle body's conversion).
void set_threadPriority(brisol::Object* self, int32_t priority);

} // namespace WWWInternalCalls

void RegisterWWWInternalCalls();
