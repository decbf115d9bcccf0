/*
 * Creates the state that fonts share and tears it down again; the registered rename lets
 * CharacterInfo data stored with a "width" field load into advance.
 */
#include "Runtime/Serialize/FieldRenameTable.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontDiscovery.h"
#include "Runtime/Text/FontFreeType.h"
#include "Runtime/Text/GlyphRenderer.h"

namespace TextRenderingPrivate
{
void Font::InitializeClass()
{
    CreateFallbackFontNames();
    InitializeFontFreeType();
    RegisterFieldRenameConversion("CharacterInfo", "width", "advance");
}

void Font::CleanupClass()
{
    ReleaseGlyphConversionBitmap();
    CleanupFontFreeType();
    DestroyFontDiscoveryState();
}
} // namespace TextRenderingPrivate
