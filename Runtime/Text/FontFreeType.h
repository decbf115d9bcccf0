#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

// FreeType on the engine allocator: every FreeType block is accounted under
// the "Font" label. The library lives from the font class's initialisation
// to its clean-up; main thread only.

// Creates a FreeType library over the engine memory record; 0 or FreeType's
// error code (7 when the record cannot be allocated).
FT_Error FontFreeTypeInit(FT_Library* library);
// Ends a library made by FontFreeTypeInit and frees its memory record.
void FontFreeTypeDone(FT_Library library);

// The process-wide library of the font class, null while FreeType is down.
FT_Library GetFontFreeTypeLibrary();
// Starts the class's library ("Could not initialize FreeType" when it
// cannot) and ends it again.
void InitializeFontFreeType();
void CleanupFontFreeType();
