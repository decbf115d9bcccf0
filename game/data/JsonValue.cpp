/*
 * Converts parsed numbers to game types and parses texts whose outermost kind is known.
 * Conversions never raise on a wrong kind, whereas the typed parses do.
 */
#include "game/data/JsonValue.h"

#include "game/data/JsonText.h"
#include "scriptapi/Debug.h"

namespace Game
{
int32_t JsonValue::ToInt(const Ref<brisol::Object>& value)
{
    // The reader boxes whole numbers as Int64. Higher bits are cut off without a clamp: 5000000000
    // gives 705032704.
    if (const int64_t* wide = brisol::Unbox<int64_t>(value.Get()))
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(*wide)));
    if (const int32_t* narrow = brisol::Unbox<int32_t>(value.Get()))
        return *narrow;
    return 0;
}

double JsonValue::ToDouble(const Ref<brisol::Object>& value)
{
    // Whole numbers beyond 2^53 may be rounded here.
    if (const int64_t* wide = brisol::Unbox<int64_t>(value.Get()))
        return static_cast<double>(*wide);
    if (const double* number = brisol::Unbox<double>(value.Get()))
        return *number;
    if (value.IsNull())
        OrvexEngine::Debug::Log(brisol::NewStringFromUTF8("JSON number expected, found null"));
    else
        OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(
            ("JSON number expected, found " + value->GetClass()->GetFullName()).c_str()));
    return 0;
}

Ref<brisol::String> JsonShortcuts::ToJson(const Ref<brisol::Object>& value)
{
    return JsonCodec::Serialize(value);
}

namespace
{
template <typename T>
Ref<T> ParseAs(const brisol::String* text)
{
    // Empty, malformed and too deeply nested texts all arrive as null and are passed on as null,
    // so callers must test for it.
    Ref<brisol::Object> value = JsonText::Deserialize(text);
    if (value.IsNull())
        return nullptr;
    // The static cast checks nothing itself, so another class must raise before it.
    if (value->GetClass() != brisol::ClassOf<T>())
        brisol::RaiseInvalidCast(value->GetClass(), brisol::ClassOf<T>());
    return Ref<T>(static_cast<T*>(value.Get()));
}
} // namespace

Ref<JsonList> JsonShortcuts::ParseList(const brisol::String* text)
{
    return ParseAs<JsonList>(text);
}

Ref<JsonObject> JsonShortcuts::ParseDictionary(const brisol::String* text)
{
    return ParseAs<JsonObject>(text);
}
} // namespace Game
