/*
 * Writes optional values into a dictionary, treating a null Value like an absent one.
 */
#include "publisher/AdnexaSDK/Internal/MPDictionaryAdditions.h"

namespace adnexa
{
void mp_safeSetObjectForKey(foundation::Dictionary& dictionary, const std::string& key,
                            const std::optional<foundation::Value>& object)
{
    if (object && !object->IsNull())
        dictionary[key] = *object;
}

void mp_safeSetObjectForKeyWithDefault(foundation::Dictionary& dictionary, const std::string& key,
                                       const std::optional<foundation::Value>& object,
                                       const foundation::Value& defaultObject)
{
    // Writes in either case, so an earlier value under the key is replaced, if need be by the
    // default.
    dictionary[key] = object && !object->IsNull() ? *object : defaultObject;
}
} // namespace adnexa
