/*
 * Interns shader tag strings as small integers and turns render queue and light mode text into
 * numbers. The tag table is one map on the heap, built by the first initialize or lookup call and
 * seeded so that the fixed tags take their enum ids before another name can. Calls that touch the
 * map hold the name-table mutex; the queue and light mode functions read constant arrays and take
 * no lock.
 */
#include "Runtime/Shaders/ShaderTags.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Threads/Mutex.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace
{
// Position decides the id: TagsLocked adds these in order, so entry 0 must match kTagLightMode and
// entry 11 kTagShadowSupport. Two entries differing only in letter case would share an id and
// shift the later ones down.
constexpr const char* kFixedTags[] = {
    "LIGHTMODE",       "SHADOWCASTER",  "SHADOWCOLLECTOR", "Vertex",         "VertexLM",
    "VertexLMRGBM",    "true",          "QUEUE",           "REQUIREOPTIONS", "FORCENOSHADOWCASTING",
    "IGNOREPROJECTOR", "SHADOWSUPPORT",
};

struct LightMode
{
    const char* name;
    int renderPath;
};
constexpr LightMode kLightModes[kLightModeCount] = {
    {"ALWAYS", kRenderPathNone},
    {"VERTEX", 0},
    {"VERTEXLM", 1},
    {"VERTEXLMRGBM", 1},
    {"FORWARDBASE", 2},
    {"FORWARDADD", 2},
    {"PREPASSBASE", 3},
    {"PREPASSFINAL", 3},
    {"SHADOWCASTER", kRenderPathNone},
    {"SHADOWCOLLECTOR", kRenderPathNone},
    {"DEFERRED", 4},
    {"META", kRenderPathNone},
};

struct RenderQueueName
{
    const char* name;
    int base;
};
constexpr RenderQueueName kRenderQueues[] = {
    {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000},
};

// ASCII letters compare as lower case; other bytes as they are.
struct CaseInsensitiveLess
{
    bool operator()(const std::string& a, const std::string& b) const
    {
        const size_t length = std::min(a.size(), b.size());
        for (size_t i = 0; i < length; ++i)
        {
            const unsigned char x = Lower(a[i]);
            const unsigned char y = Lower(b[i]);
            if (x != y)
                return x < y;
        }
        // When one string is a prefix of the other the shorter sorts first, so VERTEX and VERTEXLM
        // stay separate keys.
        return a.size() < b.size();
    }
    static unsigned char Lower(char c)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
    }
};

using TagMap = std::map<std::string, int, CaseInsensitiveLess>;
TagMap* g_Tags = nullptr;

// A new id is the map's size before insertion: after the twelve fixed tags the next new name gets
// 12. For a known name emplace changes nothing, so "lightmode" returns 0 and the stored spelling
// stays LIGHTMODE.
int GetOrAddLocked(TagMap& tags, const char* name)
{
    const auto [entry, added] = tags.emplace(name, static_cast<int>(tags.size()));
    return entry->second;
}

TagMap& TagsLocked()
{
    if (g_Tags == nullptr)
    {
        void* memory = NewWithLabel(sizeof(TagMap), kMemShader, alignof(TagMap), "", __LINE__);
        g_Tags = new (memory) TagMap();
        for (const char* name : kFixedTags)
            GetOrAddLocked(*g_Tags, name);
    }
    return *g_Tags;
}
} // namespace

std::string UpperAscii(const std::string& text)
{
    std::string upper = text;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - ('a' - 'A'));
    return upper;
}

void InitializeShaderTags()
{
    Mutex::AutoLock lock(GetPropertyNameTableMutex());
    TagsLocked();
}

void DestroyShaderTags()
{
    Mutex::AutoLock lock(GetPropertyNameTableMutex());
    if (g_Tags == nullptr)
        return;
    // The map was built with placement new, so its destructor is called by hand before the block
    // is freed. Resetting the pointer lets a later lookup rebuild the table.
    g_Tags->~TagMap();
    FreeWithLabel(g_Tags, kMemShader);
    g_Tags = nullptr;
}

int GetShaderTagID(const char* name)
{
    Mutex::AutoLock lock(GetPropertyNameTableMutex());
    return GetOrAddLocked(TagsLocked(), name);
}

const char* GetShaderTagName(int id)
{
    Mutex::AutoLock lock(GetPropertyNameTableMutex());
    // The map is ordered by name, so finding an id means scanning it.
    for (const auto& [name, tagId] : TagsLocked())
        if (tagId == id)
            return name.c_str();
    return "<unknown tag>";
}

// "Geometry+10" is uppercased, matches the eight letters of GEOMETRY and leaves "+10" for strtol,
// giving 2000 + 10 = 2010.
bool ParseRenderQueue(const std::string& value, int& queue)
{
    const std::string upper = UpperAscii(value);
    for (const RenderQueueName& entry : kRenderQueues)
    {
        const size_t length = strlen(entry.name);
        if (upper.compare(0, length, entry.name) != 0)
            continue;
        if (upper.size() == length)
        {
            queue = entry.base;
            return true;
        }
        const char* rest = upper.c_str() + length;
        char* end = nullptr;
        const long offset = strtol(rest, &end, 10);
        // No number follows the name, as in "GeometryX": this entry does not match, and queue is
        // left untouched.
        if (end == rest)
            continue;
        // Offsets beyond the int range saturate rather than wrap.
        const long clamped = std::clamp<long>(offset, -1000000000L, 1000000000L);
        queue = entry.base + static_cast<int>(clamped);
        return true;
    }
    return false;
}

const char* GetLightModeName(int lightMode)
{
    return lightMode >= 0 && lightMode < kLightModeCount ? kLightModes[lightMode].name : "";
}

int GetLightModeRenderPath(int lightMode)
{
    return lightMode >= 0 && lightMode < kLightModeCount ? kLightModes[lightMode].renderPath
                                                         : kRenderPathNone;
}
