#pragma once
// Notification user info crosses between the platform's property-list values
// and the scripts' collections: dictionaries as Hashtable, arrays as
// ArrayList, data as a list of boxed bytes, dates as DateTime, numbers boxed
// by their type.
//
// A key that is no text, a value with no counterpart, or nesting deeper than
// kNotificationValueDepthLimit raises OrvexException "Invalid key/value
// type." to the calling script; nesting is bounded so no payload, however
// deep, can exhaust the native stack.

#include "platform/brisol/Object.h"
#include "platform/brisol/Ref.h"
#include "platform/foundation/Value.h"

#include <cstddef>

inline constexpr size_t kNotificationValueDepthLimit = 512;
inline constexpr char kInvalidNotificationValueMessage[] = "Invalid key/value type.";

// Null for the null value and for numbers the scripts have no box for
// (16-bit integers); a dictionary drops the entries that convert to null.
brisol::Ref<brisol::Object> ConvertPlatformValueToScript(const foundation::Value& value);

// The null value for a null object; collections skip such entries. A list
// whose first element is a boxed byte becomes data and must hold bytes only.
foundation::Value ConvertScriptValueToPlatform(brisol::Object* object);
