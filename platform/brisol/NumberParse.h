#pragma once

#include "platform/brisol/String.h"

#include <cstdint>

namespace brisol
{

// Int32.Parse, Single.Parse and the like with the invariant culture: blanks
// around the text and a leading sign are accepted; floating-point text may
// have a decimal point, an exponent, group separators in its integer part and
// the invariant names "NaN", "Infinity" and "-Infinity". Null raises
// ArgumentNullException, malformed text FormatException, a value outside the
// type OverflowException. The Try forms answer false instead of raising.
int32_t ParseInt32(const String* text);
int64_t ParseInt64(const String* text);
float ParseSingle(const String* text);
double ParseDouble(const String* text);
// "True" or "False" in any case.
bool ParseBoolean(const String* text);

bool TryParseInt32(const String* text, int32_t& value);
bool TryParseInt64(const String* text, int64_t& value);
bool TryParseSingle(const String* text, float& value);
bool TryParseDouble(const String* text, double& value);

} // namespace brisol
