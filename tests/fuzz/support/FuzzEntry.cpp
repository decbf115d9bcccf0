// libFuzzer's entry point for every target: the input goes to the target in a
// malloc block of exactly its size, so AddressSanitizer reports a read of even
// one byte past its end.
#include "tests/fuzz/FuzzEntry.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // malloc(0) still answers a block of its own, any read of which is reported.
    uint8_t* exact = static_cast<uint8_t*>(std::malloc(size));
    if (exact == nullptr)
        std::abort();
    if (size != 0)
        std::memcpy(exact, data, size);
    const int result = fuzz::TestOneInput(exact, size);
    std::free(exact);
    return result;
}
