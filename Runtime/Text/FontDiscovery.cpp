/*
 * Turns a font name, style and character into an open FreeType face. FindFaceForCharacter goes
 * through the font's names and then the fallback names, and each lookup reaches FindFace, which
 * asks the font's own cache, the caches of its fallback fonts and finally the system through
 * LocateOSFont. One shared DiscoveryState remembers where faces lie on disk and which requests
 * failed, while each FaceCache holds the open faces. SetupDynamicFont seeds a cache from embedded
 * font data and fills in missing metrics, so it has to run before glyphs of an embedded typeface
 * are looked up.
 */
#include "Runtime/Text/FontDiscovery.h"

#include "Classes/Orvex/DeviceSettings.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontFreeType.h"

#include "platform/foundation/FontDescriptor.h"

#include <memory>
#include <set>

namespace TextRenderingPrivate
{
namespace
{
// Widely installed typefaces tried when no named one has a character; the
// device's own list follows them, then the system's last resort.
const char* const kFixedFallbackNames[] = {
    "Arial",         "Arial Unicode MS", "Microsoft Sans Serif", "Microsoft YaHei", "Gulim",
    "Malgun Gothic", "MS Gothic",        "Nirmala UI",
};

// An empty path records a request that found nothing, which keeps the system from being asked
// again.
struct OSFontLocation
{
    std::string path;
    int32_t faceIndex = 0;
};

// Shared by all fonts. A file enters scannedFiles when its faces are registered, so it is opened
// for scanning only once.
struct DiscoveryState
{
    std::map<FontRef, OSFontLocation> osFonts;
    std::set<std::string> scannedFiles;
};

// Null until EnsureState first needs it, and again after DestroyFontDiscoveryState, so a later
// lookup starts with nothing remembered.
std::unique_ptr<DiscoveryState>& State()
{
    static std::unique_ptr<DiscoveryState> state;
    return state;
}

DiscoveryState& EnsureState()
{
    if (!State())
        State() = std::make_unique<DiscoveryState>();
    return *State();
}

std::unique_ptr<std::vector<EngineString>>& FallbackNames()
{
    static std::unique_ptr<std::vector<EngineString>> names;
    return names;
}

SystemFontService g_SystemFontService = &FindSystemFont;

int32_t StyleOfFace(FT_Face face)
{
    return ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0 ? kStyleBold : 0) |
           ((face->style_flags & FT_STYLE_FLAG_ITALIC) != 0 ? kStyleItalic : 0);
}

// The caller owns the returned face: it must close it or store it in a FaceCache, whose Clear does
// so. Null means there is no library or the file could not be opened.
FT_Face OpenFileFace(const std::string& path, int32_t faceIndex)
{
    FT_Library library = GetFontFreeTypeLibrary();
    FT_Face face = nullptr;
    if (library == nullptr || FT_New_Face(library, path.c_str(), faceIndex, &face) != 0)
        return nullptr;
    return face;
}

bool HasGlyph(FT_Face face, uint32_t character)
{
    // FreeType returns glyph index 0 for a character the face does not map.
    return face != nullptr && FT_Get_Char_Index(face, character) != 0;
}

// Removes the first occurrence of `suffix`; true when there was one.
bool RemoveFirst(std::string& name, const char* suffix)
{
    const size_t at = name.find(suffix);
    if (at == std::string::npos)
        return false;
    name.erase(at, std::char_traits<char>::length(suffix));
    return true;
}

// Records r2 under the family name the platform matched: its entry, if the
// scan registered one, is also the request's.
const OSFontLocation* ResolveAlias(DiscoveryState& state, const FontRef& request, const SystemFontInfo& info)
{
    const FontRef alias{info.familyName, (info.bold ? kStyleBold : 0) | (info.italic ? kStyleItalic : 0)};
    const auto found = state.osFonts.find(alias);
    // The location is copied under the requested name too. If "Sans" was asked for and the
    // platform matched "Arial", the next request for "Sans" is answered from the map.
    if (found != state.osFonts.end())
        return &(state.osFonts[request] = found->second);
    state.osFonts[alias] = OSFontLocation{};
    state.osFonts[request] = OSFontLocation{};
    return nullptr;
}

// Callers must treat both null and an entry with an empty path as not found, because a remembered
// miss comes back as such an entry. Pointers into the map survive later insertions but not
// DestroyFontDiscoveryState.
const OSFontLocation* LocateOSFont(const FontRef& request)
{
    DiscoveryState& state = EnsureState();
    const auto known = state.osFonts.find(request);
    if (known != state.osFonts.end())
        return &known->second;

    SystemFontInfo info;
    g_SystemFontService(info, request.name.c_str(), (request.style & kStyleBold) != 0,
                        (request.style & kStyleItalic) != 0 ? foundation::kFontTraitItalic : 0u);
    if (info.filePath.empty())
    {
        state.osFonts[request] = OSFontLocation{};
        return nullptr;
    }
    const bool sameFamily = request.name == info.familyName;
    if (state.scannedFiles.insert(info.filePath).second)
    {
        ScanFontFile(info.filePath);
        if (!sameFamily)
            return ResolveAlias(state, request, info);
        // The scan has just registered the file's faces. If this name and style was not among
        // them, the subscript creates an empty entry, which then serves as the remembered miss.
        OSFontLocation& entry = state.osFonts[request];
        return entry.path.empty() ? nullptr : &entry;
    }
    if (sameFamily)
    {
        // The scan registered every face of the file: this style has none.
        state.osFonts[request] = OSFontLocation{};
        return nullptr;
    }
    return ResolveAlias(state, request, info);
}
} // namespace

void FaceCache::Clear()
{
    for (auto& [request, face] : faces)
        if (face != nullptr)
            FT_Done_Face(face);
    faces.clear();
}

void SetSystemFontService(SystemFontService service)
{
    g_SystemFontService = service != nullptr ? service : &FindSystemFont;
}

FT_Face FindFaceForCharacter(FaceCache& cache, const std::vector<EngineString>& names,
                             const FallbackFonts& fallbacks, int32_t style, uint32_t character)
{
    for (const EngineString& name : names)
    {
        const std::string full(name.c_str(), name.size());
        if (FT_Face face = FindFaceWithGlyph(cache, FontRef{full, style}, fallbacks, character))
            return face;
        // Style words inside a name become style bits: "Foo Bold Italic" with style 0 is tried as
        // "Foo" with style 3. The full name goes first because some families carry such a word in
        // their real name.
        FontRef derived{full, style};
        if (RemoveFirst(derived.name, " Bold"))
            derived.style |= kStyleBold;
        if (RemoveFirst(derived.name, " Italic"))
            derived.style |= kStyleItalic;
        if (FT_Face face = FindFaceWithGlyph(cache, derived, fallbacks, character))
            return face;
    }
    for (const EngineString& name : GetFallbackFontNames())
        if (FT_Face face = FindFaceWithGlyph(cache, FontRef{std::string(name.c_str(), name.size()), style},
                                             fallbacks, character))
            return face;
    return nullptr;
}

FT_Face FindFaceWithGlyph(FaceCache& cache, const FontRef& request, const FallbackFonts& fallbacks,
                          uint32_t character)
{
    FT_Face face = FindFace(cache, request, fallbacks);
    if (HasGlyph(face, character))
        return face;
    // A regular face that has the character is preferred to no glyph, so the face returned may
    // lack the style asked for.
    if (request.style != 0)
    {
        face = FindFace(cache, FontRef{request.name, 0}, fallbacks);
        if (HasGlyph(face, character))
            return face;
    }
    return nullptr;
}

// A cached null is returned as it is, so a failed open is not repeated. Fallback fonts are only
// asked for faces they already hold; nothing is opened on their behalf. A face found there belongs
// to that font's cache and is valid only until that cache is cleared.
FT_Face FindFace(FaceCache& cache, const FontRef& request, const FallbackFonts& fallbacks)
{
    const auto cached = cache.faces.find(request);
    if (cached != cache.faces.end())
        return cached->second;
    for (const PPtr<Font>& fallback : fallbacks)
    {
        Font* font = fallback.Dereference();
        if (font == nullptr || &font->GetFaceCache() == &cache)
            continue;
        const auto found = font->GetFaceCache().faces.find(request);
        if (found != font->GetFaceCache().faces.end())
            return found->second;
    }
    return FindOSFace(cache, request);
}

FT_Face FindOSFace(FaceCache& cache, const FontRef& request)
{
    const OSFontLocation* location = LocateOSFont(request);
    if (location == nullptr || location->path.empty())
        return nullptr;
    // The entry is made before the file is opened, so a failure is stored as null. A request
    // without a location leaves no entry here.
    FT_Face& entry = cache.faces[request];
    entry = OpenFileFace(location->path, location->faceIndex);
    return entry;
}

void ScanFontFile(const std::string& path)
{
    // The number of faces is known only once a face is open, so the loop starts with a count of 1
    // and raises it: a collection of three faces sets it to 3 on the first pass. If the first face
    // cannot be opened, the scan ends with nothing registered.
    for (FT_Long index = 0, faceCount = 1; index < faceCount; ++index)
    {
        FT_Face face = OpenFileFace(path, static_cast<int32_t>(index));
        if (face == nullptr)
            continue;
        faceCount = face->num_faces;
        if (face->family_name != nullptr && (face->face_flags & FT_FACE_FLAG_SCALABLE) != 0)
            RegisterOSFace(FontRef{face->family_name, StyleOfFace(face)}, path, static_cast<int32_t>(index));
        FT_Done_Face(face);
    }
}

void RegisterOSFace(const FontRef& request, const std::string& path, int32_t faceIndex)
{
    // emplace leaves an existing entry alone, so the first file to register a name and style keeps
    // it.
    EnsureState().osFonts.emplace(request, OSFontLocation{path, faceIndex});
}

void CreateFallbackFontNames()
{
    FallbackNames() = std::make_unique<std::vector<EngineString>>();
}

const std::vector<EngineString>& GetFallbackFontNames()
{
    if (!FallbackNames())
        CreateFallbackFontNames();
    std::vector<EngineString>& names = *FallbackNames();
    // Filled on first use; "LastResort" is added at the end, so the list is not empty afterwards
    // and is built only once.
    if (names.empty())
    {
        for (const char* name : kFixedFallbackNames)
            names.emplace_back(name);
        // The leading :: selects the platform's null-terminated list; without it the name would
        // mean this very function.
        for (const char* const* name = ::GetFallbackFontNames(); *name != nullptr; ++name)
            names.emplace_back(*name);
        names.emplace_back("LastResort");
    }
    return names;
}

void DestroyFontDiscoveryState()
{
    State().reset();
    FallbackNames().reset();
}

void SetupDynamicFont(Font& font)
{
    FaceCache& cache = font.GetFaceCache();
    const dynamic_array<char>& data = font.GetFontData();
    FT_Library library = GetFontFreeTypeLibrary();
    // The check for an empty cache keeps a repeated set-up from opening the embedded data again.
    // The faces read the font's data in place, so it must stay unchanged until they are closed.
    if (!data.empty() && cache.faces.empty() && library != nullptr)
    {
        const auto* bytes = reinterpret_cast<const FT_Byte*>(data.data());
        const auto size = static_cast<FT_Long>(data.size());
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library, bytes, size, 0, &face) != 0)
        {
            ReportLogMessage("Failed to load font from memory", 0, "", 0, kLogModeError,
                             font.GetInstanceID());
        }
        else
        {
            const std::string family =
                face->family_name != nullptr ? face->family_name : "Unreadeable font name.";
            std::vector<EngineString>& names = font.GetFontNames();
            // The embedded family goes to the front so that lookups by name try it before the
            // other names.
            if (names.empty() || family != std::string(names.front().c_str(), names.front().size()))
                names.insert(names.begin(), EngineString(family.c_str(), family.size()));
            const int32_t style = StyleOfFace(face);
            cache.faces[FontRef{family, style}] = face;
            FT_Face regular = nullptr;
            // A bold or italic typeface also answers regular requests. A second face is opened for
            // that key because Clear closes each entry, and one face stored under two keys would
            // be closed twice.
            if (style != 0 && FT_New_Memory_Face(library, bytes, size, 0, &regular) == 0)
                cache.faces[FontRef{family, 0}] = regular;
        }
    }
    // A stored ascent is kept along with its line spacing; only an ascent of 0 leads to a
    // measurement.
    if (font.GetAscent() != 0.0f)
        return;
    FontMetrics metrics =
        GetFontMetrics(cache, font.GetFontNames(), font.GetFontSize(), font.GetFallbackFonts());
    if (!metrics.found)
        metrics = GetFontMetrics(cache, GetFallbackFontNames(), font.GetFontSize(), font.GetFallbackFonts());
    if (!metrics.found)
        return;
    font.SetAscent(metrics.ascent);
    font.SetLineSpacing(metrics.lineSpacing);
}

FontMetrics GetFontMetrics(FaceCache& cache, const std::vector<EngineString>& names, int32_t size,
                           const FallbackFonts& fallbacks)
{
    FontMetrics metrics;
    // The first name that yields a face decides the metrics; later names are not compared.
    for (const EngineString& name : names)
    {
        FT_Face face = FindFace(cache, FontRef{std::string(name.c_str(), name.size()), 0}, fallbacks);
        if (face == nullptr)
            continue;
        // The face is shared through the cache and keeps this size, so code that renders with it
        // has to set its own.
        FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(size > 0 ? size : 0), 0);
        const float pixelsPerEm = face->size->metrics.y_ppem;
        const float unitsPerEm = face->units_per_EM != 0 ? face->units_per_EM : 1.0f;
        // Converts font units to pixels: an ascender of 800 in a 1000-unit em at 20 pixels per em
        // gives 16, and a height of 1200 gives a line spacing of 24.
        metrics.ascent = face->ascender * pixelsPerEm / unitsPerEm;
        metrics.lineSpacing = face->height * pixelsPerEm / unitsPerEm;
        metrics.found = true;
        return metrics;
    }
    return metrics;
}
} // namespace TextRenderingPrivate
