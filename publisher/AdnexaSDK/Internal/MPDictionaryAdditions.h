#pragma once
// Storing into a dictionary only what is there.

#include "platform/foundation/Value.h"

#include <optional>
#include <string>

namespace adnexa
{
// Stores the object when there is one; nothing (and no removal) otherwise.
void mp_safeSetObjectForKey(foundation::Dictionary& dictionary, const std::string& key,
                            const std::optional<foundation::Value>& object);
// Stores the object, or the default when there is none.
void mp_safeSetObjectForKeyWithDefault(foundation::Dictionary& dictionary, const std::string& key,
                                       const std::optional<foundation::Value>& object,
                                       const foundation::Value& defaultObject);
} // namespace adnexa
