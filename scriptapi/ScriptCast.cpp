#include "scriptapi/ScriptCast.h"

#include "platform/brisol/Class.h"
#include "platform/brisol/Exception.h"

#include <string>

namespace OrvexEngine
{

void RaiseCastFailure(const brisol::Class* from, const brisol::Class* to)
{
    const std::string message =
        "Unable to cast object of type '" + from->GetFullName() + "' to type '" + to->GetFullName() + "'.";
    brisol::Raise<brisol::InvalidCastException>(message.c_str());
}

brisol::Ref<brisol::Array> CastToArrayOf(const brisol::Ref<brisol::Object>& value, const brisol::Class* elementClass)
{
    brisol::Object* object = value.GetObject();
    if (object == nullptr)
        return nullptr;
    auto* array = dynamic_cast<brisol::Array*>(object);
    if (array == nullptr || !array->GetElementClass()->IsSubclassOf(elementClass))
        RaiseCastFailure(object->GetClass(), elementClass->GetArrayClass());
    return brisol::Ref<brisol::Array>(array);
}

} // namespace OrvexEngine
