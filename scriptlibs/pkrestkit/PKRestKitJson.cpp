#include "platform/brisol/Exception.h"
#include "platform/brisol/Json.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Debug.h"
#include "scriptlibs/pkrestkit/PKRestKit.h"

#include <string>

namespace ScriptLibs
{
namespace
{
void LogError(const std::string& text)
{
    OrvexEngine::Debug::LogError(
        Ref<brisol::Object>(brisol::NewStringFromUTF8(("PKRestKit: " + text).c_str()).Get()));
}
} // namespace

Ref<brisol::String> PKRestKit::ToJson(Ref<brisol::Object> value)
{
    Ref<brisol::String> json = brisol::JsonWriter::Write(value);
    if (json.IsNull())
        LogError("a " + value->GetClass()->GetFullName() + " has no JSON form");
    return json;
}

Ref<brisol::Object> PKRestKit::FromJson(Ref<brisol::String> json)
{
    try
    {
        return brisol::JsonReader::Parse(json.Get());
    }
    catch (const brisol::ScriptException& raised)
    {
        // The reason names where the text broke; the text itself may be long.
        LogError("the JSON text cannot be read: " +
                 brisol::StringToUTF8(raised.GetException()->get_Message().Get()));
        return nullptr;
    }
}
} // namespace ScriptLibs
