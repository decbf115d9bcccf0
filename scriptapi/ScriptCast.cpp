/*
 * Casts from general script references to arrays are done here in two ways: CastToArrayOf checks
 * the element class and returns the same array, while ConvertObjectsTo copies into a new one and
 * checks each object. Both report a mismatch through RaiseCastFailure.
 */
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
    // Control must not come back from here: the function is declared [[noreturn]], and its callers
    // would go on with a value they have just rejected.
    brisol::Raise<brisol::InvalidCastException>(message.c_str());
}

brisol::Ref<brisol::Array> CastToArrayOf(const brisol::Ref<brisol::Object>& value, const brisol::Class* elementClass)
{
    brisol::Object* object = value.GetObject();
    if (object == nullptr)
        return nullptr;
    auto* array = dynamic_cast<brisol::Array*>(object);
    // An array of RenderTexture passes as an array of Texture. The reverse raises, even if every
    // element happens to be a RenderTexture.
    if (array == nullptr || !array->GetElementClass()->IsSubclassOf(elementClass))
        RaiseCastFailure(object->GetClass(), elementClass->GetArrayClass());
    return brisol::Ref<brisol::Array>(array);
}

brisol::Ref<brisol::Array> ConvertObjectsTo(const brisol::Ref<brisol::Array>& raw,
                                            const brisol::Class* elementClass)
{
    if (raw.IsNull())
        return nullptr;
    const size_t length = raw->GetLength();
    brisol::Ref<brisol::Array> converted = brisol::NewArray(elementClass, length);
    for (size_t index = 0; index < length; ++index)
    {
        brisol::Ref<brisol::Object> element = raw->GetObject(index);
        // Skipping relies on the slots of a new array starting out null.
        if (element.IsNull())
            continue;
        if (!element->GetClass()->IsSubclassOf(elementClass))
            RaiseCastFailure(element->GetClass(), elementClass);
        converted->SetObject(index, element.Get());
    }
    return converted;
}

} // namespace OrvexEngine
