// The defaults store's file form from arbitrary bytes: decoding either fails
// with a reason or gives a value that encodes and decodes back to itself.
#include "FuzzEntry.h"

#include "platform/foundation/ValueCoding.h"

#include <cstdlib>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::optional<foundation::Value> value = foundation::DecodeValue(bytes, &problem);
    if (!value)
    {
        if (problem.empty())
            std::abort();
        return 0;
    }
    std::string encoded;
    if (!foundation::EncodeValue(*value, encoded))
        std::abort();
    const std::optional<foundation::Value> again = foundation::DecodeValue(encoded, nullptr);
    // NaN payloads compare unequal, so the round trip is checked on the bytes.
    std::string reencoded;
    if (!again || !foundation::EncodeValue(*again, reencoded) || reencoded != encoded)
        std::abort();
    return 0;
}
