#pragma once
// The analytics library's own JSON writer for event contexts, with its own
// spacing ("{ "key" : value, ... }", "[ a, b ]"). Keys are escaped like text
// values, so any key gives well-formed JSON. A dictionary's entries come in
// its order (by key).

#include "platform/foundation/Value.h"

#include <string>

namespace analytics
{
class VKAJSON
{
public:
    // "" for none (a null value), as for any value that is not an array.
    static std::string JSONStringFromArray(const foundation::Value& array);
    // "" for none, as for any value that is not a dictionary.
    static std::string JSONStringFromDictionary(const foundation::Value& dictionary);
};
} // namespace analytics
