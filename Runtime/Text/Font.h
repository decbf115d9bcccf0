#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Strings/EngineString.h"
#include "Runtime/Text/RichTextTag.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class Material;
class Texture;
class Texture2D;

namespace TextRenderingPrivate
{
struct FaceCache;

// Style bits of a glyph request.
enum FontStyle : int32_t
{
    kStyleDefault = 0,
    kStyleBold = 1,
    kStyleItalic = 2,
    kStyleBoldAndItalic = 3,
};

// The largest glyph size rendered: larger requests render at this size.
constexpr int32_t kMaxGlyphSize = 500;

// The size a request for `requested` pixels is served at: 0 is the font's
// own size, and so is a negative size, which has no meaning (left as it is,
// it gave negative line heights and glyphs FreeType refuses, so the text
// vanished); sizes above the largest glyph size are capped.
constexpr int32_t UsableFontSize(int32_t requested)
{
    return requested <= 0 ? 0 : (requested < kMaxGlyphSize ? requested : kMaxGlyphSize);
}

// m_ConvertCase values.
enum FontCaseConversion : int32_t
{
    kDynamicFont = -2,
    kUpperCase = 1,
    kLowerCase = 2,
};

// Where one character's image lies in the font texture and where its quad
// lies relative to the pen (y upwards from the base line).
struct CharacterInfo
{
    int32_t index = -1;
    Rectf uv;
    Rectf vert;
    float advance = 0.0f;
    // Run-time only: the size (0 for the font's own) and style it was
    // rendered at, and the frame that last asked for it.
    int32_t size = 0;
    int32_t style = 0;
    int32_t lastUsedInFrame = 0;
    bool flipped = false;

    static const char* GetTypeString() { return "CharacterInfo"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The vertex and texture rectangles of one character.
struct CharacterRenderInfo
{
    Rectf vert;
    Rectf uv;
    bool flipped = false;
};

using KerningPair = std::pair<uint16_t, uint16_t>;
using KerningValues = std::map<KerningPair, float>;

// Free spots of the dynamic texture's packing area, nearest its corner first.
struct PackingCandidateOrder
{
    bool operator()(const std::pair<int32_t, int32_t>& a, const std::pair<int32_t, int32_t>& b) const
    {
        const int64_t sumA = int64_t(a.first) + a.second;
        const int64_t sumB = int64_t(b.first) + b.second;
        return sumA != sumB ? sumA < sumB : a.first < b.first;
    }
};
using PackingCandidates = std::set<std::pair<int32_t, int32_t>, PackingCandidateOrder>;

struct PackedRect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// A typeface and its metrics. A bitmap font stores its character table and
// texture; a dynamic font (m_ConvertCase -2) renders glyphs on demand from a
// typeface into a texture it manages itself.
class Font : public NamedObject
{
    ORVEX_DECLARE_CLASS(Font, NamedObject, ClassID::Font, false)
    ORVEX_DECLARE_SERIALIZE(Font)
public:
    Font(MemLabelId label, ObjectCreationMode mode);
    ~Font() override;
    // Closes the font's faces: the destructor may run on the batch-delete
    // worker, and FreeType's library is the main thread's.
    void Cleanup() override;

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    bool IsDynamic() const { return m_ConvertCase == kDynamicFont; }

    // Character code to record index (case conversion, then the start offset).
    int32_t CharacterToIndex(uint16_t character) const;
    // Size 0 and style 0 are the font's own; sizes above 500 are served at 500.
    CharacterRenderInfo GetCharacterRenderInfo(uint16_t character, int32_t size, int32_t style) const;
    // Stamps the found record with the current frame.
    bool HasCharacterCached(uint16_t character, int32_t size, int32_t style);
    bool HasCharacter(uint16_t character, int32_t size, int32_t style);
    float GetCharacterAdvance(uint16_t character, int32_t size, int32_t style) const;
    // The kerning offset of a pair of characters, 0 when none is stored.
    float GetKerning(uint16_t first, uint16_t second) const;

    // The instance id of the texture to draw with (the default material's
    // "_MainTex" when m_Texture is gone), 0 for none.
    int32_t GetTexture() const;
    Texture2D* GetTexture2D() const;

    void RebuildCharacterLookup();
    void AddToCharacterLookup(const CharacterInfo& record);

    // Renders every character of `text` the font does not hold yet; false
    // when the texture cannot hold them (the text is laid out with what exists).
    // `tags` are the rich-text tags of the text, sorted by start.
    bool CacheFontForText(const char16_t* text, int32_t length, int32_t size, float scale, int32_t style,
                          const std::vector<RichTextTag>& tags);
    // How many leading characters fit in `width` at (size, style), -1 when a
    // character has no glyph there.
    int32_t GetCharacterCountThatFits(const char16_t* text, int32_t length, float width, int32_t size,
                                      int32_t style);
    // Empties the character table and re-creates the texture; false when
    // the texture is missing, cannot be re-created or is over the maximum.
    bool ResetCachedTexture();
    // Tells the scripts the texture was rebuilt.
    void InvokeTextureRebuilt();

    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    int32_t GetFontSize() const { return m_FontSize; }
    void SetFontSize(int32_t size) { m_FontSize = size; }
    float GetAscent() const { return m_Ascent; }
    void SetAscent(float ascent) { m_Ascent = ascent; }
    float GetTracking() const { return m_Tracking; }
    void SetTracking(float tracking) { m_Tracking = tracking; }
    int32_t GetAsciiStartOffset() const { return m_AsciiStartOffset; }
    void SetAsciiStartOffset(int32_t offset) { m_AsciiStartOffset = offset; }
    int32_t GetConvertCase() const { return m_ConvertCase; }
    void SetConvertCase(int32_t convertCase) { m_ConvertCase = convertCase; }
    float GetPixelScale() const { return m_PixelScale; }
    void SetPixelScale(float scale) { m_PixelScale = scale; }
    int32_t GetCharacterSpacing() const { return m_CharacterSpacing; }
    void SetCharacterSpacing(int32_t spacing) { m_CharacterSpacing = spacing; }
    int32_t GetCharacterPadding() const { return m_CharacterPadding; }
    void SetCharacterPadding(int32_t padding) { m_CharacterPadding = padding; }
    uint32_t GetDefaultStyle() const { return m_DefaultStyle; }
    void SetDefaultStyle(uint32_t style) { m_DefaultStyle = style; }
    int32_t GetFontRenderingMode() const { return m_FontRenderingMode; }
    void SetFontRenderingMode(int32_t mode) { m_FontRenderingMode = mode; }
    const KerningValues& GetKerningValues() const { return m_KerningValues; }
    KerningValues& GetKerningValues() { return m_KerningValues; }
    PPtr<Material> GetMaterial() const { return m_DefaultMaterial; }
    void SetMaterial(PPtr<Material> material) { m_DefaultMaterial = material; }
    PPtr<Texture> GetTexturePPtr() const { return m_Texture; }
    void SetTexture(PPtr<Texture> texture) { m_Texture = texture; }

    const std::vector<CharacterInfo>& GetCharacterRects() const { return m_CharacterRects; }
    std::vector<CharacterInfo>& GetCharacterRects() { return m_CharacterRects; }
    const dynamic_array<char>& GetFontData() const { return m_FontData; }
    // Replaces the embedded typeface: the faces reading the old bytes go first.
    void SetFontData(const uint8_t* bytes, size_t size);
    const std::vector<EngineString>& GetFontNames() const { return m_FontNames; }
    std::vector<EngineString>& GetFontNames() { return m_FontNames; }
    const std::vector<PPtr<Font>>& GetFallbackFonts() const { return m_FallbackFonts; }
    std::vector<PPtr<Font>>& GetFallbackFonts() { return m_FallbackFonts; }
    FaceCache& GetFaceCache() { return *m_FaceCache; }

    // The dynamic texture's size and packing state.
    uint32_t GetTexWidth() const { return m_TexWidth; }
    uint32_t GetTexHeight() const { return m_TexHeight; }
    uint32_t GetPackingAreaSize() const { return m_PackingAreaSize; }
    uint32_t GetPackingAreaIndex() const { return m_PackingAreaIndex; }
    const PackingCandidates& GetPackingCandidates() const { return m_Candidates; }
    const std::vector<PackedRect>& GetUsedRects() const { return m_UsedRects; }

    // Packing steps of the glyph cache, public for its tests.
    void ResetPacking();
    bool IsRectFree(int32_t x, int32_t y, int32_t width, int32_t height) const;
    // Packs a cell of width x height; answers its corner in the texture.
    bool PlaceCell(int32_t width, int32_t height, int32_t& textureX, int32_t& textureY);
    bool AddCharacterToTexture(uint16_t character, int32_t size, float scale, int32_t style);
    void GrowTexture(int32_t largestSize);

private:
    struct NormalizedRequest
    {
        int32_t index;
        int32_t size;
        int32_t style;
    };
    NormalizedRequest Normalize(uint16_t character, int32_t size, int32_t style) const;
    const CharacterInfo* FindRecord(const NormalizedRequest& request) const;
    CharacterInfo* FindRecord(const NormalizedRequest& request);
    void AddCharacterInfo(const Rectf& uv, const Rectf& vert, float advance, uint16_t character, bool flipped,
                          int32_t size, int32_t style);
    struct UsedCharacters;
    UsedCharacters CollectUsedCharacters(const char16_t* text, int32_t length) const;
    bool FindFreeCandidate(int32_t width, int32_t height, PackingCandidates::iterator& found);
    void ReleaseFaces();
    void ConvertLegacyGridFont();

    float m_LineSpacing = 0.0f;
    int32_t m_FontSize = 0;
    PPtr<Material> m_DefaultMaterial;
    PPtr<Texture> m_Texture;
    KerningValues m_KerningValues;
    float m_Tracking = 0.0f;
    int32_t m_CharacterSpacing = 1;
    int32_t m_CharacterPadding = 0;
    int32_t m_AsciiStartOffset = 0;
    int32_t m_ConvertCase = 0;
    float m_PixelScale = 0.1f;
    std::vector<CharacterInfo> m_CharacterRects;
    std::vector<CharacterInfo> m_ExtendedCharacters;
    std::vector<CharacterInfo> m_AsciiCharacters;
    dynamic_array<char> m_FontData;
    std::vector<EngineString> m_FontNames;
    std::vector<PPtr<Font>> m_FallbackFonts;
    std::vector<PackedRect> m_UsedRects;
    PackingCandidates m_Candidates;
    std::pair<int32_t, int32_t> m_SearchPosition{0, 0};
    uint32_t m_TexWidth = 256;
    uint32_t m_TexHeight = 256;
    uint32_t m_PackingAreaSize = 1;
    uint32_t m_PackingAreaIndex = 0;
    uint32_t m_DefaultStyle = 0;
    float m_Ascent = 0.0f;
    int32_t m_FontRenderingMode = 0;
    FaceCache* m_FaceCache = nullptr;
    // Requests (text, size, style) that did not fit the largest texture:
    // asked again, they are refused at once instead of rebuilding the
    // texture and reporting it every frame. A changed text is tried anew.
    std::set<std::tuple<std::u16string, int32_t, int32_t>> m_RefusedRequests;
};
} // namespace TextRenderingPrivate

using TextRenderingPrivate::Font;
