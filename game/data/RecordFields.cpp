/*
 * Supplies the conversions between boxed JSON values and plain C++ types that record readers and
 * writers share. A reader finds an entry with TryGetEntry and passes it to a converter, which
 * returns the result or raises on a value it cannot take. TryNumberOf instead returns false for a
 * box of another type. Writers use the boxing and text functions at the end.
 */
#include "game/data/RecordFields.h"

#include "platform/brisol/Boxing.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/NumberParse.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game
{
Ref<brisol::String> Key(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

bool TryGetEntry(const Ref<JsonObject>& record, const char* key, Ref<brisol::Object>& value)
{
    // The record is used without a null test, so callers rule out null before their first lookup.
    return record->TryGetValue(Key(key), value);
}

Ref<brisol::String> TextOf(const Ref<brisol::Object>& value)
{
    if (value.IsNull())
        return nullptr;
    Ref<brisol::String> text = AsJsonString(value);
    // Null was handled above, so a null here means the value is of another type.
    if (text.IsNull())
        brisol::RaiseInvalidCast(value->GetClass(), brisol::ClassOf<brisol::String>());
    return text;
}

int64_t Int64Of(const Ref<brisol::Object>& value)
{
    return brisol::UnboxOrRaise<int64_t>(value.Get());
}

bool BooleanOf(const Ref<brisol::Object>& value)
{
    return brisol::UnboxOrRaise<bool>(value.Get());
}

bool TryNumberOf(const Ref<brisol::Object>& value, double& number)
{
    if (value.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    // Each numeric type is tried in turn because unboxing matches the exact type. An Int64 beyond
    // 2^53 can lose its last digit: 9007199254740993 becomes 9007199254740992.
    if (const int64_t* wide = brisol::Unbox<int64_t>(value.Get()))
        number = static_cast<double>(*wide);
    else if (const int32_t* narrow = brisol::Unbox<int32_t>(value.Get()))
        number = *narrow;
    else if (const double* real = brisol::Unbox<double>(value.Get()))
        number = *real;
    else
        return false;
    return true;
}

int32_t ParsedInt32Of(const Ref<brisol::Object>& value)
{
    // TextOf comes first, so a boxed 42 raises here although the text "42" parses;
    // WholeNumberByText accepts both.
    return brisol::ParseInt32(TextOf(value).Get());
}

float ParsedSingleOf(const Ref<brisol::Object>& value)
{
    return brisol::ParseSingle(TextOf(value).Get());
}

int32_t WholeNumberByText(const Ref<brisol::Object>& value)
{
    if (value.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    return brisol::ParseInt32(brisol::NewStringFromUTF8(brisol::ObjectToText(value.Get()).c_str()).Get());
}

int32_t ClampedInt32(double value)
{
    // NaN would pass through the clamp unchanged, and converting it to an integer is undefined.
    if (std::isnan(value))
        return 0;
    // Both ends are exact doubles, so the clamped value converts defined.
    return static_cast<int32_t>(std::clamp(std::trunc(value), double(std::numeric_limits<int32_t>::min()),
                                           double(std::numeric_limits<int32_t>::max())));
}

int32_t LowBitsOfMagnitude(int64_t value)
{
    const uint64_t bits = static_cast<uint64_t>(value);
    // Negating as unsigned wraps instead of overflowing, even for the smallest Int64. -5 gives 5,
    // and 4294967301 also gives 5 because the high half is cut. A magnitude with bit 31 set comes
    // out negative: 2147483648 gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(value < 0 ? 0 - bits : bits));
}

Ref<brisol::Object> BoxedInt(int32_t value)
{
    return brisol::Box(value);
}

Ref<brisol::Object> BoxedDouble(double value)
{
    return brisol::Box(value);
}

Ref<brisol::Object> BoxedBoolean(bool value)
{
    return brisol::Box(value);
}

// The result is a text, so it is read back with ParsedInt32Of or WholeNumberByText; Int64Of would
// raise on it.
Ref<brisol::Object> DecimalText(int32_t value)
{
    return brisol::NewStringFromUTF8(std::to_string(value).c_str());
}

Ref<brisol::Object> FloatText(float value)
{
    return brisol::NewStringFromUTF8(brisol::ObjectToText(brisol::Box(value).Get()).c_str());
}
} // namespace Game
