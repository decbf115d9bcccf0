/*
 * Passes the pools' UTF-8 messages to the engine log as script strings, and turns names and script
 * strings into UTF-8 for composing those messages.
 */
#include "scriptlibs/pool/PoolLog.h"

#include "scriptapi/Debug.h"
#include "scriptapi/Object.h"
#include "scriptapi/ScriptCast.h"

namespace ScriptLibs::PoolLog
{

void Info(const std::string& message)
{
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(message.c_str()));
}

void Warning(const std::string& message)
{
    OrvexEngine::Debug::LogWarning(brisol::NewStringFromUTF8(message.c_str()));
}

void Error(const std::string& message)
{
    OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(message.c_str()));
}

std::string NameOf(const brisol::Ref<brisol::Object>& engineObject)
{
    brisol::Ref<OrvexEngine::Object> object = OrvexEngine::CastTo<OrvexEngine::Object>(engineObject);
    // The engine's own test is used because a destroyed object can still be referenced; its name
    // is read only after passing.
    if (!OrvexEngine::Object::op_Implicit(object))
        return "null";
    return Text(object->get_name());
}

std::string Text(const brisol::Ref<brisol::String>& text)
{
    return brisol::StringToUTF8(text.Get());
}

} // namespace ScriptLibs::PoolLog
