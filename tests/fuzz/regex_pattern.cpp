// Regular expressions from arbitrary patterns, as address patterns read from
// settings are: the first byte picks the options (bit 0 folds case), the second
// is the pattern's length in bytes, the rest of the input is the text matched.
// A pattern either compiles or raises ArgumentException; a match ends within
// the step bound (the fuzzer's time-out catches one that would not).
#include "FuzzSupport.h"

#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "platform/brisol/Regex.h"

#include <cstdlib>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    SetUpProcess(false);
    InputBytes input(data, size);
    const auto options = static_cast<brisol::RegexOptions>(input.TakeByte() & 1);
    size_t patternSize = 0;
    const uint8_t* pattern = input.Take(input.TakeByte(), patternSize);
    const brisol::Ref<brisol::String> patternText =
        brisol::NewStringFromUTF8(reinterpret_cast<const char*>(pattern), patternSize);
    const brisol::Ref<brisol::String> text =
        brisol::NewStringFromUTF8(reinterpret_cast<const char*>(input.Rest()), input.RestSize());
    brisol::Ref<brisol::Regex> regex;
    try
    {
        regex = brisol::New<brisol::Regex>(patternText, options);
    }
    catch (const brisol::ScriptException& raised)
    {
        if (raised.GetException()->GetClass() != brisol::ArgumentException::StaticClass())
            std::abort();
        return 0;
    }
    // Matching decides the same way every time: no state is left behind.
    if (regex->IsMatch(text) != regex->IsMatch(text))
        std::abort();
    return 0;
}
