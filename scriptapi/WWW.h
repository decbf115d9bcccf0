#pragma once

// OrvexEngine.WWW: one web request started by its constructor; its bytes,
// text and error once it is done. Dispose ends it (aborting a transfer in
// flight); after that every property raises.

#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Registration.h"
#include "scriptapi/Object.h"

namespace OrvexEngine
{

class WWW : public ScriptingHandleObject
{
    BRISOL_CLASS(WWW, brisol::Object)

public:
    void ctor(Ref<brisol::String> url);
    // Headers as name, value, name, value ...
    void ctor(Ref<brisol::String> url, Ref<brisol::Array> postData, Ref<brisol::Array> headers);
    void Dispose();
    void Finalize();

    bool get_isDone();
    float get_progress();
    Ref<brisol::String> get_error();
    Ref<brisol::Array> get_bytes();
    // The bytes read as UTF-8.
    Ref<brisol::String> get_text();
    Ref<brisol::String> get_responseHeadersString();

private:
    void InitWWW(Ref<brisol::String> url, Ref<brisol::Array> postData, Ref<brisol::Array> headers);
    void DestroyWWW(bool cancel);
};

} // namespace OrvexEngine
