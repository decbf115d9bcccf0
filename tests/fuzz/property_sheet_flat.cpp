// A property sheet read from arbitrary bytes in its flat form. A form that
// reads must give every property a value inside the data, and writing the
// sheet again must give back the same bytes.
#include "FuzzSupport.h"

#include "Runtime/Shaders/ShaderPropertySheet.h"

#include <cstdlib>
#include <cstring>
#include <vector>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    // The sheet reads its borrowed arrays as 32-bit words, from an aligned copy.
    std::vector<uint32_t> words((size + 3) / 4);
    if (size != 0)
        memcpy(words.data(), data, size);
    ShaderPropertySheet sheet(kMemShader);
    if (!sheet.ReadFlat(words.data(), size))
        return 0;
    for (int i = 0; i < sheet.GetPropertyCount(); ++i)
    {
        if (sheet.GetOffsetAt(i) < 0 || static_cast<size_t>(sheet.GetOffsetAt(i)) > sheet.GetDataSize())
            std::abort();
    }
    for (int i = sheet.RangeBegin(ShaderPropertySheet::kTexture);
         i < sheet.RangeEnd(ShaderPropertySheet::kTexture); ++i)
        sheet.GetTextureValue(sheet.GetOffsetAt(i));
    if (sheet.GetFlatSize() != size)
        std::abort();
    std::vector<uint32_t> written(words.size());
    sheet.WriteFlat(written.data());
    // The flag padding is written as zeros; compare the rest.
    const size_t flagsEnd = 24 + 8 * sheet.GetPropertyCount() + sheet.GetPropertyCount();
    const size_t dataStart = 24 + 8 * sheet.GetPropertyCount() + ((sheet.GetPropertyCount() + 3) & ~3);
    const uint8_t* again = reinterpret_cast<const uint8_t*>(written.data());
    if (memcmp(again, data, flagsEnd) != 0 ||
        memcmp(again + dataStart, data + dataStart, size - dataStart) != 0)
        std::abort();
    sheet.ComputeHash();
    return 0;
}
