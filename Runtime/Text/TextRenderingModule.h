#pragma once

#include "Runtime/Text/ITextRendering.h"

// The text module's interface object: published in module slot 8 from the
// module's start-up to its shutdown.
class TextRenderingModule final : public ITextRendering
{
public:
    void FlushTextMeshGenerators() override;
    int32_t GetCharacterCountThatFits(TextRenderingPrivate::Font& font, const UTF16String& text, float width,
                                      int32_t fontSize, int32_t fontStyle) override;
};

// Listed in the program's module registrations.
void RegisterModule_TextRendering();

// The text mesh generator's cache, which the module drives: collected once a
// frame from the player loop's font slot and flushed after every scene load
// and whenever a font texture is rebuilt. The generator cache installs them
// when it starts; until then there is nothing to collect or flush.
struct TextMeshGeneratorCacheCalls
{
    void (*collectUnused)() = nullptr;
    void (*flush)() = nullptr;
};
void SetTextMeshGeneratorCacheCalls(const TextMeshGeneratorCacheCalls& calls);

// Drops every cached text layout so each text is laid out again against the
// fonts' current textures.
void RebuildAllText();
// Runs every loaded font's awake again (mode 2), then RebuildAllText.
void ReloadAllFonts();
