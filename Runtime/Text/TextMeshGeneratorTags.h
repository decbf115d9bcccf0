#pragma once

#include "Runtime/Text/RichTextTag.h"

#include <cstdint>
#include <vector>

namespace TextRenderingPrivate
{
// Finds the rich-text tags of a text, in start order. Unbalanced or crossed
// tags give no records at all: the text is then shown as written.
std::vector<RichTextTag> ScanRichTextTags(const char16_t* text, int32_t length);
} // namespace TextRenderingPrivate
