#pragma once

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Text/TextMeshGenerator.h"

#include <cstdint>
#include <vector>

namespace TextRenderingPrivate
{
class Font;

struct TextVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};

// The result of laying out one text: four vertices per character plus four
// for the end of the text, triangle lists per material, the pen position
// before every character and the rectangle the text covers.
struct TextLayoutResult
{
    std::vector<TextVertex> vertices;
    std::vector<std::vector<uint16_t>> indices;
    std::vector<Vector2f> cursorPositions;
    Rectf textRect;
    // The line height of the text's own size.
    float lineHeight = 0.0f;
};

// At most this many characters are laid out: 16-bit indices reach
// 4 * 16382 + 4 vertices.
constexpr int32_t kMaxTextMeshCharacters = 16382;
constexpr int32_t kMaxTextMeshMaterials = 8;

TextLayoutResult LayoutText(Font& font, const TextMeshSettings& settings, const char16_t* text,
                            int32_t length);
} // namespace TextRenderingPrivate
