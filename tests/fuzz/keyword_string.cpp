// A material's keyword string from arbitrary text: whatever the table holds,
// only the 128 bits of a keyword set are ever set.
#include "FuzzSupport.h"

#include "Runtime/Shaders/ShaderKeywords.h"

#include <string_view>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    // A text with a NUL is cut there, as the C string it is stored as.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    ShaderKeywordSet set;
    ShaderKeywords::ParseKeywordString(text, set);
    return 0;
}
