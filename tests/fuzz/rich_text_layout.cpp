// The rich-text tag scan over arbitrary UTF-16 text: every record it keeps
// lies inside the text, in start order, and the scan ends.
#include "FuzzEntry.h"

#include "Runtime/Text/TextMeshGeneratorTags.h"

#include <cstdlib>
#include <cstring>
#include <memory>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    // Each byte as a unit, so the corpus stays readable text; odd inputs
    // also try the raw units, high bytes and all.
    for (int pass = 0; pass < 2; ++pass)
    {
        const size_t count = pass == 0 ? size : size / 2;
        auto units = std::make_unique<char16_t[]>(count);
        if (pass == 0)
            for (size_t i = 0; i < count; ++i)
                units[i] = data[i];
        else if (count != 0)
            std::memcpy(units.get(), data, count * sizeof(char16_t));
        const auto length = static_cast<int32_t>(count);
        const auto tags = TextRenderingPrivate::ScanRichTextTags(units.get(), length);
        int32_t previous = 0;
        for (const auto& tag : tags)
        {
            if (tag.start < previous || tag.length < 0 || tag.start + tag.length > length)
                std::abort();
            previous = tag.start;
        }
    }
    return 0;
}
