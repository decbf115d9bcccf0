#pragma once

#include "platform/brisol/Array.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <vector>

namespace brisol
{

// The System.String operations script code uses. Comparisons and searches
// are ordinal (UTF-16 unit by unit); case mapping is the invariant one for
// Latin, Greek and Cyrillic letters. Misuse raises what the runtime raises:
// ArgumentNullException for a null argument the operation needs,
// ArgumentOutOfRangeException for positions outside the text.

bool IsNullOrEmpty(const String* text);
// Null arguments count as empty.
Ref<String> Concat(const String* a, const String* b);
Ref<String> Concat(const std::vector<const String*>& parts);
Ref<String> Join(const String* separator, const std::vector<const String*>& parts);

Ref<String> Substring(const String* text, int32_t start);
Ref<String> Substring(const String* text, int32_t start, int32_t length);

// -1 when absent; an empty value is found at `start`.
int32_t IndexOf(const String* text, const String* value, int32_t start = 0);
int32_t IndexOf(const String* text, char16_t value, int32_t start = 0);
int32_t LastIndexOf(const String* text, const String* value);
bool Contains(const String* text, const String* value);
bool StartsWith(const String* text, const String* value);
bool EndsWith(const String* text, const String* value);
// Negative, zero or positive as `a` sorts before, with or after `b`; null first.
int32_t CompareOrdinal(const String* a, const String* b);
// The default order of texts (what sorting names for people uses): letters
// compared through the invariant case map, so "apple" < "Banana"; texts equal
// but for case put lower case first at the first difference ("a" < "A");
// then ordinal, so only identical texts compare 0. Null first.
int32_t Compare(const String* a, const String* b);

// Every occurrence of `oldValue`, left to right; a null `newValue` removes.
// ArgumentException for an empty `oldValue`.
Ref<String> Replace(const String* text, const String* oldValue, const String* newValue);
Ref<String> Replace(const String* text, char16_t oldValue, char16_t newValue);

// The pieces between separators, empty pieces included; no separators splits
// at white space.
Ref<Array> Split(const String* text, const std::vector<char16_t>& separators);

Ref<String> Trim(const String* text);
Ref<String> TrimStart(const String* text);
Ref<String> TrimEnd(const String* text);
bool IsWhiteSpace(char16_t c);

Ref<String> ToLowerInvariant(const String* text);
Ref<String> ToUpperInvariant(const String* text);
char16_t ToLowerInvariant(char16_t c);
char16_t ToUpperInvariant(char16_t c);

} // namespace brisol
