#include "scriptapi/TextAsset.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(TextAsset, "OrvexEngine", "OrvexEngine")
void TextAsset::Bind(brisol::ClassBuilder<TextAsset>& c)
{
    c.Method<&TextAsset::get_text>("get_text");
    c.Method<&TextAsset::get_bytes>("get_bytes");
    c.Method<&TextAsset::ToString>("ToString");
}

Ref<brisol::String> TextAsset::get_text()
{
    static InternalCall<ScriptingStringRef(brisol::Object*)> icall{"OrvexEngine.TextAsset::get_text()"};
    return icall(this);
}

Ref<brisol::Array> TextAsset::get_bytes()
{
    static InternalCall<ScriptingArrayRef(brisol::Object*)> icall{"OrvexEngine.TextAsset::get_bytes()"};
    return icall(this);
}

} // namespace OrvexEngine
