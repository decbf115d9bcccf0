#pragma once
// The analytics library's own text codecs: the two percent-encodings and
// Base64 of the request signature, and the query-text reader.
//
// Both percent-encodings write every byte outside their kept set as "%" and
// two upper-case hexadecimal digits, so non-ASCII text goes by its UTF-8 bytes.

#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace analytics
{
// Keeps letters, digits and - _ . ! ~ * ' ( ) ; @ $ , only.
std::string encodedURLString(std::string_view text);
// Keeps letters, digits and - _ . ~ only.
std::string encodedURLParameterString(std::string_view text);

// Standard alphabet, "=" padding, no line breaks.
std::string base64Encoding(const foundation::Data& data);
// White space and "=" are skipped wherever they stand; any other character
// outside the alphabet, or a last group of one character, gives nothing.
std::optional<foundation::Data> dataWithBase64EncodedString(std::string_view text);

// Items split at every run of "&" and ";"; an item of exactly one "=" gives a
// key and a value, each percent-decoded; a later key replaces an earlier one.
foundation::Dictionary queryDictionary(std::string_view query);
} // namespace analytics
