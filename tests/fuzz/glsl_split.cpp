// The GLSL "#ifdef" splitter on arbitrary text. The first byte picks the
// define; the rest is the source. The two outputs together never hold more
// than the source, and a source with no block comes back whole outside.
#include "FuzzSupport.h"

#include "Runtime/GfxDevice/GlslSourceSplit.h"

#include <cstdlib>
#include <string>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    fuzz::InputBytes input(data, size);
    const char* define = (input.TakeByte() & 1) != 0 ? "FRAGMENT" : "VERTEX";
    const std::string source(reinterpret_cast<const char*>(input.Rest()), input.RestSize());
    std::string inside;
    std::string outside;
    ExtractIfdefBlocks(source, define, inside, &outside);
    if (inside.size() + outside.size() > source.size())
        std::abort();
    if (inside.empty() && outside.size() < source.size() && source.find("#endif") == std::string::npos)
        std::abort();
    return 0;
}
