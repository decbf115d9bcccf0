/*
 * Maps keyword names to small indices in one process-wide map, built on first use, that holds its
 * own copies of the names. Lookups by name take the shared name-table mutex, and the helpers
 * ending in Locked expect the caller to hold it. A generation counter moves both when the table is
 * built and when it is destroyed, which lets a CachedIndex answer without the lock for as long as
 * its table lives. Once the table is full a new name gets -1, and its report is logged only after
 * the mutex is released.
 */
#include "Runtime/Shaders/ShaderKeywords.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/Utilities/LabelledAllocator.h"

#include <cstring>
#include <map>
#include <string>

namespace
{
// The position here is the index, because KeywordsLocked registers the names in this order into an
// empty table: SPOT gets 0, ETC1_EXTERNAL_ALPHA 31. Inserting or moving a name renumbers others.
// The count must match too, since a missing entry would be a null pointer handed to strlen.
constexpr const char* kBuiltinKeywords[ShaderKeywords::kBuiltinKeywordCount] = {
    "SPOT",
    "DIRECTIONAL",
    "DIRECTIONAL_COOKIE",
    "POINT",
    "POINT_COOKIE",
    "SHADOWS_OFF",
    "SHADOWS_DEPTH",
    "SHADOWS_SCREEN",
    "SHADOWS_CUBE",
    "SHADOWS_SOFT",
    "SHADOWS_SPLIT_SPHERES",
    "SHADOWS_NATIVE",
    "SHADOWS_SINGLE_CASCADE",
    "LIGHTMAP_OFF",
    "LIGHTMAP_ON",
    "DIRLIGHTMAP_OFF",
    "DIRLIGHTMAP_COMBINED",
    "DIRLIGHTMAP_SEPARATE",
    "DYNAMICLIGHTMAP_OFF",
    "DYNAMICLIGHTMAP_ON",
    "FOG_LINEAR",
    "FOG_EXP",
    "FOG_EXP2",
    "_EMISSION",
    "VERTEXLIGHT_ON",
    "SOFTPARTICLES_ON",
    "HDR_LIGHT_PREPASS_ON",
    "ENABLE_LOD_FADE",
    "ORVEX_HDR_ON",
    "LOD_FADE_PERCENTAGE",
    "LOD_FADE_CROSSFADE",
    "ETC1_EXTERNAL_ALPHA",
};

// Orders by text. The default order for const char* compares addresses, so a caller's string would
// not match the table's copy of the same name.
struct NameLess
{
    using is_transparent = void;
    bool operator()(const char* a, const char* b) const { return strcmp(a, b) < 0; }
};

using KeywordMap = std::map<const char*, int, NameLess, LabelledAllocator<std::pair<const char* const, int>>>;

// Guarded by the name-table mutex.
KeywordMap* g_Keywords = nullptr;
// Which table the indices belong to: a new one for each table built.
// Written under the mutex; read without it by the cached indices.
std::atomic<uint32_t> g_Generation{0};
// The generation whose full table has been listed, and the name refused then;
// under the mutex. Listing the table for every refused name would make the log
// grow with the table's size times the number of names.
uint32_t g_ListedGeneration = 0;
std::string g_FirstRefused;

// The caller must have checked that the name is absent and that there is room; for a name already
// present, emplace would insert nothing and the copy would leak. The index is the size before
// insertion, which stays unique because names are never removed one at a time: with 32 names
// present, the next gets 32.
int RegisterLocked(KeywordMap& keywords, const char* name)
{
    const size_t length = strlen(name);
    // The map keeps only the pointer, and the caller's text may be short-lived, like the piece in
    // ParseKeywordString.
    char* copy = static_cast<char*>(NewWithLabel(length + 1, kMemShader, 1, "", __LINE__));
    memcpy(copy, name, length + 1);
    const int index = static_cast<int>(keywords.size());
    keywords.emplace(copy, index);
    return index;
}

KeywordMap& KeywordsLocked()
{
    if (g_Keywords == nullptr)
    {
        void* memory = NewWithLabel(sizeof(KeywordMap), kMemShader, alignof(KeywordMap), "", __LINE__);
        g_Keywords =
            new (memory) KeywordMap(LabelledAllocator<std::pair<const char* const, int>>(kMemShader));
        for (const char* name : kBuiltinKeywords)
            RegisterLocked(*g_Keywords, name);
        // The first table gets generation 1. Destroy adds one as well, so a table built after it
        // gets 3.
        g_Generation.fetch_add(1, std::memory_order_relaxed);
    }
    return *g_Keywords;
}
} // namespace

void ShaderKeywords::Create()
{
    Mutex::AutoLock lock(GetPropertyNameTableMutex());
    KeywordsLocked();
}

void ShaderKeywords::Destroy()
{
    Mutex::AutoLock lock(GetPropertyNameTableMutex());
    if (g_Keywords == nullptr)
        return;
    // The map owns no key memory, so the names are freed by hand. Neither stepping through the map
    // nor destroying it compares keys, so the freed text is not read again.
    for (const auto& entry : *g_Keywords)
        FreeWithLabel(const_cast<char*>(entry.first), kMemShader);
    // Placement new put the map in labelled memory, so it is destroyed and freed in two steps; a
    // plain delete would not match the allocation.
    g_Keywords->~KeywordMap();
    FreeWithLabel(g_Keywords, kMemShader);
    g_Keywords = nullptr;
    // Indices kept from the old table no longer hold, even before a new one is built.
    g_Generation.fetch_add(1, std::memory_order_relaxed);
}

namespace
{
// The name's index and the generation of the table that gave it.
int GetIndexWithGeneration(const char* name, uint32_t& generation)
{
    std::string overLimitMessage;
    {
        Mutex::AutoLock lock(GetPropertyNameTableMutex());
        KeywordMap& keywords = KeywordsLocked();
        // Read after KeywordsLocked, which may just have built the table and moved the number.
        generation = g_Generation.load(std::memory_order_relaxed);
        const auto found = keywords.find(name);
        if (found != keywords.end())
            return found->second;
        if (keywords.size() < static_cast<size_t>(ShaderKeywordSet::kMaxKeywords))
            return RegisterLocked(keywords, name);
        overLimitMessage =
            FormatString("Maximum number (%i) of shader keywords exceeded, keyword %s will be ignored.",
                         ShaderKeywordSet::kMaxKeywords, name);
        // The first refused name is reported together with the listing. Its plain message would be
        // a different text, so on a repeat the branch below returns early instead of leaving it to
        // the log-once call.
        if (g_ListedGeneration != generation)
        {
            g_ListedGeneration = generation;
            g_FirstRefused = name;
            overLimitMessage +=
                "\nYou will have to delete some shaders or make them use less keywords.\nKeywords "
                "used in project now:";
            for (const auto& entry : keywords)
            {
                overLimitMessage += ' ';
                overLimitMessage += entry.first;
            }
        }
        else if (g_FirstRefused == name)
            return -1; // its report, with the table, is already out
    }
    // The log may call observers that intern names themselves.
    ReportLogMessageOnce(overLimitMessage, 256);
    return -1;
}
} // namespace

int ShaderKeywords::GetIndex(const char* name)
{
    uint32_t generation = 0;
    return GetIndexWithGeneration(name, generation);
}

int ShaderKeywords::CachedIndex::Get() const
{
    // Index and generation share one atomic word, so a reader cannot see one without the other and
    // relaxed order is enough. Generation 1 with index 5 is kept as 0x0000000100000005.
    const uint64_t kept = m_Kept.load(std::memory_order_relaxed);
    if (kept != 0 && static_cast<uint32_t>(kept >> 32) == g_Generation.load(std::memory_order_relaxed))
        return static_cast<int>(static_cast<uint32_t>(kept));
    uint32_t generation = 0;
    // The generation comes from the same locked section as the index. If the table is rebuilt
    // before the store below, the kept value carries the old number and is simply looked up again.
    const int index = GetIndexWithGeneration(m_Name, generation);
    if (index >= 0)
        m_Kept.store((uint64_t(generation) << 32) | static_cast<uint32_t>(index), std::memory_order_relaxed);
    return index;
}

// The map is sorted by name, so finding an index means walking it. The returned text belongs to
// the table and is valid only until Destroy.
const char* ShaderKeywords::GetName(int index)
{
    Mutex::AutoLock lock(GetPropertyNameTableMutex());
    for (const auto& entry : KeywordsLocked())
        if (entry.second == index)
            return entry.first;
    return "";
}

int ShaderKeywords::Count()
{
    Mutex::AutoLock lock(GetPropertyNameTableMutex());
    return static_cast<int>(KeywordsLocked().size());
}

void ShaderKeywords::ParseKeywordString(std::string_view text, ShaderKeywordSet& out)
{
    out.Reset();
    std::string piece;
    size_t start = 0;
    // For "SPOT POINT" the pieces are 0-4 and 5-10; start then becomes 11, past the size of 10,
    // and the loop ends. Double or trailing blanks give end == start and are skipped. Only the
    // blank character separates names.
    while (start <= text.size())
    {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
        {
            // The view is not null-terminated, and GetIndex needs a C string.
            piece.assign(text.data() + start, end - start);
            out.Enable(GetIndex(piece.c_str()));
        }
        start = end + 1;
    }
}
