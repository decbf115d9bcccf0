#pragma once

#include <cstdint>

namespace TextRenderingPrivate
{
// Kind bits of a rich-text tag record.
enum RichTextTagKind : uint16_t
{
    kTagBold = 1u << 0,
    kTagItalic = 1u << 1,
    kTagColor = 1u << 2,
    kTagSize = 1u << 3,
    kTagMaterial = 1u << 4,
    kTagQuad = 1u << 5,
    kTagClosing = 1u << 15,
};

// One tag found by the rich-text scan: where it sits in the text and what
// it sets. The glyph cache and the layout both walk these in start order.
struct RichTextTag
{
    int32_t start = 0;
    // From "<" to ">" inclusive; 0 for the closing record after a quad.
    int32_t length = 0;
    int32_t reserved = 0;
    uint32_t color = 0xFFFFFFFFu;
    int32_t size = 0;
    int32_t material = 0;
    float quadX = 0.0f;
    float quadY = 0.0f;
    float quadWidth = 1.0f;
    float quadHeight = 1.0f;
    uint16_t kind = 0;
};
} // namespace TextRenderingPrivate
