/*
 * Runs FreeType on the engine's allocator and holds the one library that GetFontFreeTypeLibrary
 * hands out. FontFreeTypeInit builds a library around its own heap copy of a callback table, and a
 * side list pairs the two so that FontFreeTypeDone can free the copy later. InitializeFontFreeType
 * and CleanupFontFreeType wrap that pair with a flag, so a repeated call does nothing. The list
 * and the globals are shared without a lock.
 */
#include "Runtime/Text/FontFreeType.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Logging/LogAssert.h"

#include FT_MODULE_H

#include <cstring>
#include <utility>
#include <vector>

namespace
{
constexpr size_t kFreeTypeAlignment = 16;
constexpr FT_Error kOutOfMemoryError = 7;

// FreeType answers a null block with its out-of-memory error: a font whose
// data asks for more than there is fails to load instead of ending the game.
void* FreeTypeAllocate(FT_Memory, long size)
{
    return AllocateWithLabel(static_cast<size_t>(size), kFreeTypeAlignment, kMemFont, kAllocateOptionMayFail, "",
                             __LINE__);
}

void FreeTypeFree(FT_Memory, void* block)
{
    FreeWithLabel(block, kMemFont);
}

void* FreeTypeReallocate(FT_Memory, long, long newSize, void* block)
{
    return ReallocateWithLabel(block, static_cast<size_t>(newSize), kFreeTypeAlignment, kMemFont,
                               kAllocateOptionMayFail, "", __LINE__);
}

const FT_MemoryRec_ kEngineMemory = {nullptr, &FreeTypeAllocate, &FreeTypeFree, &FreeTypeReallocate};

// The memory record of each library made here, freed with it (FreeType
// keeps the record's address but offers no public way to read it back).
std::vector<std::pair<FT_Library, FT_Memory>>& LibraryMemoryRecords()
{
    static std::vector<std::pair<FT_Library, FT_Memory>> records;
    return records;
}

FT_Library g_Library = nullptr;
bool g_Initialized = false;
} // namespace

FT_Error FontFreeTypeInit(FT_Library* library)
{
    auto* memory = static_cast<FT_Memory>(AllocateWithLabel(sizeof(FT_MemoryRec_), kFreeTypeAlignment,
                                                            kMemFont, kAllocateOptionMayFail, "", __LINE__));
    if (memory == nullptr)
    {
        ReportLogMessage("FT_Init_FreeType: cannot allocate memory manager", 0, "", 0, kLogModeError);
        return kOutOfMemoryError;
    }
    // Each library gets its own writable copy, since FT_New_Library takes a non-const record and
    // keeps using it.
    std::memcpy(memory, &kEngineMemory, sizeof(FT_MemoryRec_));
    const FT_Error error = FT_New_Library(memory, library);
    if (error != 0)
    {
        // No pair has been recorded yet, so FontFreeTypeDone could not find this block; it has to
        // be freed here.
        FreeWithLabel(memory, kMemFont);
        return error;
    }
    // FT_New_Library makes a library without modules; until the font drivers are added it cannot
    // open a face.
    FT_Add_Default_Modules(*library);
    LibraryMemoryRecords().emplace_back(*library, memory);
    return 0;
}

void FontFreeTypeDone(FT_Library library)
{
    if (library == nullptr)
        return;
    // FreeType releases its own blocks through the record's callbacks, so the library must end
    // before the record is freed.
    FT_Done_Library(library);
    auto& records = LibraryMemoryRecords();
    for (auto record = records.begin(); record != records.end(); ++record)
    {
        if (record->first != library)
            continue;
        FreeWithLabel(record->second, kMemFont);
        records.erase(record);
        return;
    }
}

FT_Library GetFontFreeTypeLibrary()
{
    return g_Library;
}

void InitializeFontFreeType()
{
    if (g_Initialized)
        return;
    if (FontFreeTypeInit(&g_Library) != 0)
    {
        g_Library = nullptr;
        ReportLogMessage("Could not initialize FreeType", 0, "", 0, kLogModeError);
    }
    // Set after a failure too: later calls return early instead of trying and logging again, until
    // CleanupFontFreeType clears the flag.
    g_Initialized = true;
}

void CleanupFontFreeType()
{
    if (!g_Initialized)
        return;
    FontFreeTypeDone(g_Library);
    g_Library = nullptr;
    g_Initialized = false;
}
