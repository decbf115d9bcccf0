// The platform's JSON reader on arbitrary bytes: it refuses or reads without
// overrunning the stack, what it read can be written, and writing what that
// text reads gives the same text again (integral reals come back as integers,
// so the text, not the value, is what stays fixed). The same bytes as one text
// value, UTF-8 or not, are written to a text that reads back and writes the
// same again.
#include "FuzzEntry.h"

#include "platform/foundation/Json.h"

#include <cstdlib>
#include <string_view>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> asText = foundation::WriteJson(foundation::Value(std::string(text)));
    if (!asText)
        std::abort();
    const std::optional<foundation::Value> textRead = foundation::ReadJson(*asText);
    if (!textRead || foundation::WriteJson(*textRead) != asText)
        std::abort();

    const std::optional<foundation::Value> value = foundation::ReadJson(text);
    if (!value)
        return 0;
    const std::optional<std::string> written = foundation::WriteJson(*value);
    if (!written)
        std::abort();
    const std::optional<foundation::Value> again = foundation::ReadJson(*written);
    if (!again || foundation::WriteJson(*again) != written)
        std::abort();
    return 0;
}
