#pragma once
// What the ad library reads out of an HTTP response and a JSON body: the text
// encoding its content type names, and JSON with its null values removed.

#include "platform/foundation/Value.h"
#include "platform/webview/WebView.h"

#include <cstddef>
#include <optional>
#include <string>

namespace adnexa
{
// The longest page the library fetches to show (a click-through's, an
// expanded creative's), the web view's own bound: a longer one, announced or
// as it arrives, ends its fetch with kUrlErrorDataLengthExceedsMaximum rather
// than fill the game's memory.
inline constexpr size_t kMPMaximumPageLength = webview::kMaximumPageLength;
inline constexpr net::BodyLengthBound kMPPageBound = webview::kPageBound;

// The character set the content type's "charset=" names, as an iconv name
// (IANA names); "UTF-8" without a content type (logged at the warn level),
// without a charset or for a set the system does not know.
std::string stringEncodingFromContentType(const std::string& contentType);

// The bytes read as text in `encoding` (an iconv name, as above), as UTF-8;
// nothing when they do not decode in it.
std::optional<std::string> MPStringFromBytesInEncoding(const std::string& bytes, const std::string& encoding);

// The JSON value of `data`; with `clearNullObjects` its null values removed
// from every dictionary and array, at every depth.
std::optional<foundation::Value> mp_JSONObjectWithData(const std::string& data, bool clearNullObjects);
void mp_removeNullsRecursively(foundation::Value& value);
} // namespace adnexa
