#pragma once
// Reads the ad server's positions answer, a JSON object with optional
// "fixed" (an array of {"section", "position"} objects) and "repeating"
// ({"interval": 2 to 65536}), into a client positioning. Null values count
// as absent. The first broken rule decides the error (domain
// kMPPositionDeserializationErrorDomain): 0 no body, 1 no JSON (the parser's
// error underneath), 2 a rule broken, a top level that is no object
// included.

#include "platform/foundation/Value.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"
#include "publisher/AdnexaSDK/MPAdPositioning.h"

#include <cstdint>
#include <memory>
#include <string>

namespace adnexa
{
inline constexpr const char* kMPPositionDeserializationErrorDomain = "com.adnexa.iossdk.position.deserialization";

class MPNativePositionResponseDeserializer
{
public:
    static MPNativePositionResponseDeserializer deserializer() { return {}; }

    // On failure `error` (when given) says why, and the positioning returned
    // is a new empty one.
    std::shared_ptr<MPClientAdPositioning> clientPositioningForData(const std::string& data, ErrorValue* error) const;

    // A number's integer part (true 1, false 0); the leading signed decimal
    // of a text made only of digits and minus signs (0 when it has none);
    // else, or when missing, `defaultValue`.
    static int64_t integerFromDictionaryForKeyDefaultValue(const foundation::Dictionary& dictionary,
                                                           const std::string& key, int64_t defaultValue);
};
} // namespace adnexa
