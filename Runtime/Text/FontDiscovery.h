#pragma once

#include "Runtime/PlatformEntry/DeviceQueries.h"
#include "Runtime/Strings/EngineString.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

template <class T>
class PPtr;

namespace TextRenderingPrivate
{
class Font;

// A typeface request: a name and FontStyle bits. Ordered by name, then style.
struct FontRef
{
    std::string name;
    int32_t style = 0;

    friend bool operator<(const FontRef& a, const FontRef& b)
    {
        const int order = a.name.compare(b.name);
        return order != 0 ? order < 0 : a.style < b.style;
    }
};

// A font's open faces by request; an entry without a face records a request
// that failed to open and is not tried again. Destroying it closes every face.
struct FaceCache
{
    FaceCache() = default;
    FaceCache(const FaceCache&) = delete;
    FaceCache& operator=(const FaceCache&) = delete;
    ~FaceCache() { Clear(); }
    void Clear();

    std::map<FontRef, FT_Face> faces;
};

using FallbackFonts = std::vector<PPtr<Font>>;

// The face with a glyph for `character`: the named typefaces first (each
// also as its " Bold"/" Italic" suffixes turned into style bits), then the
// process-wide fallback names. Null when none has it.
FT_Face FindFaceForCharacter(FaceCache& cache, const std::vector<EngineString>& names,
                             const FallbackFonts& fallbacks, int32_t style, uint32_t character);
FT_Face FindFaceWithGlyph(FaceCache& cache, const FontRef& request, const FallbackFonts& fallbacks,
                          uint32_t character);
// The cached face, a fallback font's cached face, else the installed one.
FT_Face FindFace(FaceCache& cache, const FontRef& request, const FallbackFonts& fallbacks);
// Opens the installed typeface of a request into the cache; each request asks
// the platform's font service at most once and each file is scanned once.
FT_Face FindOSFace(FaceCache& cache, const FontRef& request);
void ScanFontFile(const std::string& path);
// The first registration of a request stays.
void RegisterOSFace(const FontRef& request, const std::string& path, int32_t faceIndex);
const std::vector<EngineString>& GetFallbackFontNames();

// The embedded typeface (named first in m_FontNames) and, when the font has
// none, its line metrics.
void SetupDynamicFont(Font& font);
struct FontMetrics
{
    float ascent = 0.0f;
    float lineSpacing = 0.0f;
    bool found = false;
};
FontMetrics GetFontMetrics(FaceCache& cache, const std::vector<EngineString>& names, int32_t size,
                           const FallbackFonts& fallbacks);

// Process-wide discovery state, made on first use and dropped by the font
// class clean-up: the fallback name list, the installed-typeface map and the
// set of scanned files.
void CreateFallbackFontNames();
void DestroyFontDiscoveryState();
// The platform's font service the installed-typeface lookup asks
// (FindSystemFont unless replaced; null restores it).
using SystemFontService = void (*)(SystemFontInfo& info, const char* familyName, bool bold, uint32_t traits);
void SetSystemFontService(SystemFontService service);
} // namespace TextRenderingPrivate
