#pragma once
// The two signatures of the analytics service's requests, both HMAC-SHA1
// under "<application secret>&", Base64 and then parameter-encoded:
// - the analytics signature over the URL encoding of the sorted field pairs;
// - the generic signature over "<method>&<URL-encoded URL>&<URL-encoded pairs>".
// A pair is the field's name, "=", and its text form with spaces made "+"
// and then parameter-encoded; binary fields are not signed.

#include "platform/foundation/Value.h"

#include <string>

namespace analytics
{
// The text a field is sent and signed as: texts as they are, numbers in
// decimal, binary data as nothing.
std::string FieldText(const foundation::Value& value);

// The URL encoding of the joined pairs: for b = 1 and a = "x y" the pairs
// are "a=x%2By&b=1" and the base string "a%3Dx%252By%26b%3D1".
std::string AnalyticsBaseString(const foundation::Dictionary& fields);
std::string GenericBaseString(const foundation::Dictionary& fields, const std::string& httpMethod,
                              const std::string& url);

// The "api_sig" value for a base string.
std::string SignBaseString(const std::string& baseString, const std::string& secret);
std::string AnalyticsSignature(const foundation::Dictionary& fields, const std::string& secret);
} // namespace analytics
