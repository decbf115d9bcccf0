// Both platform text converters over arbitrary bytes, into buffers of exactly
// the sizes their callers promise (ASan catches a write past them), and the
// round trip of whatever the first conversion produced.
#include "FuzzEntry.h"

#include "Runtime/PlatformEntry/UTFConversion.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const auto* utf8 = reinterpret_cast<const char*>(data);
    auto units = std::make_unique<char16_t[]>(size);
    size_t unitCount = 0;
    UTF8ToUTF16(utf8, size, units.get(), &unitCount);
    if (unitCount > size)
        std::abort();

    auto bytes = std::make_unique<char[]>(4 * unitCount);
    size_t byteCount = 0;
    UTF16ToUTF8(units.get(), unitCount, bytes.get(), &byteCount);
    if (byteCount > 4 * unitCount)
        std::abort();

    // The UTF-8 produced is well formed, so it converts back to the same units.
    auto again = std::make_unique<char16_t[]>(byteCount);
    size_t againCount = 0;
    UTF8ToUTF16(bytes.get(), byteCount, again.get(), &againCount);
    if (againCount != unitCount || std::memcmp(again.get(), units.get(), unitCount * sizeof(char16_t)) != 0)
        std::abort();

    // The same bytes read as UTF-16 units, lone surrogates and all.
    const size_t rawUnits = size / 2;
    auto raw = std::make_unique<char16_t[]>(rawUnits);
    std::memcpy(raw.get(), data, rawUnits * sizeof(char16_t));
    auto rawBytes = std::make_unique<char[]>(4 * rawUnits);
    UTF16ToUTF8(raw.get(), rawUnits, rawBytes.get(), &byteCount);
    if (byteCount > 4 * rawUnits)
        std::abort();
    return 0;
}
