#pragma once

#include <cstdint>

class UTF16String;
namespace TextRenderingPrivate
{
class Font;
}

// What the engine reaches the text module through (module slot 8).
class ITextRendering
{
public:
    virtual ~ITextRendering() = default;
    // Deletes every cached text mesh generator.
    virtual void FlushTextMeshGenerators() = 0;
    // How many leading characters of `text` fit in `width` at the size and
    // style, -1 when one has no glyph there.
    virtual int32_t GetCharacterCountThatFits(TextRenderingPrivate::Font& font, const UTF16String& text,
                                              float width, int32_t fontSize, int32_t fontStyle) = 0;
};
