#pragma once

// Reading and writing the game's records in their dictionary form: each key
// read only when present, a value of the wrong type raising InvalidCast (the
// error that ends a record's reading), numbers boxed as the JSON reader gives
// them (Int64, Double) or as writers store them (Int32, Single, Double).

#include "game/data/JsonTree.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/EnumText.h"
#include "platform/brisol/Exception.h"

#include <cstdint>
#include <string>

namespace Game
{
Ref<brisol::String> Key(const char* text);

// The entry under `key`, or false when there is none.
bool TryGetEntry(const Ref<JsonObject>& record, const char* key, Ref<brisol::Object>& value);

// Null stays null; a text is itself; any other value raises InvalidCast.
Ref<brisol::String> TextOf(const Ref<brisol::Object>& value);
// A boxed Int64; null raises NullReference, another value InvalidCast.
int64_t Int64Of(const Ref<brisol::Object>& value);
// A boxed Boolean, raising as Int64Of does.
bool BooleanOf(const Ref<brisol::Object>& value);
// A boxed Int64, Int32 or Double as a double, into `number`; false, leaving
// it, for any other box; null raises NullReference.
bool TryNumberOf(const Ref<brisol::Object>& value, double& number);
// The text's decimal integer or float, strictly: a bad text raises Format,
// null ArgumentNull, a value that is no text InvalidCast.
int32_t ParsedInt32Of(const Ref<brisol::Object>& value);
float ParsedSingleOf(const Ref<brisol::Object>& value);
// Any value's text form as a decimal integer: null raises NullReference, a
// form that is no integer Format.
int32_t WholeNumberByText(const Ref<brisol::Object>& value);

// The number truncated and held at the int32 range's ends rather than
// converted past them (integers read as doubles take the same rule); NaN
// gives 0.
int32_t ClampedInt32(double value);

// The low 32 bits of the number's magnitude (the magnitude of the smallest
// Int64 included).
int32_t LowBitsOfMagnitude(int64_t value);

// The member a text names by its exact name (a number names none).
template <typename E>
bool TryParseMemberName(const std::string& text, E& member)
{
    for (const brisol::EnumValue& declared : brisol::ClassOf<E>()->GetEnumValues())
    {
        if (text == declared.name)
        {
            member = static_cast<E>(declared.value);
            return true;
        }
    }
    return false;
}

// A text naming a member sets it; another text or null leaves it; any other
// value raises InvalidCast.
template <typename E>
bool ReadMember(const Ref<brisol::Object>& value, E& member)
{
    Ref<brisol::String> text = TextOf(value);
    return !text.IsNull() && TryParseMemberName(brisol::StringToUTF8(text.Get()), member);
}

template <typename E>
Ref<brisol::Object> MemberName(E member)
{
    return brisol::NewStringFromUTF8(
        brisol::EnumToText(brisol::ClassOf<E>(), static_cast<int64_t>(member)).c_str());
}

// Writers' boxes.
Ref<brisol::Object> BoxedInt(int32_t value);
Ref<brisol::Object> BoxedDouble(double value);
Ref<brisol::Object> BoxedBoolean(bool value);
Ref<brisol::Object> DecimalText(int32_t value);
Ref<brisol::Object> FloatText(float value);
} // namespace Game
