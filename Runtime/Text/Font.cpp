/*
 * Keeps a font's character records and answers which rectangles, advance, kerning and texture a
 * character has. Normalize reduces a request to an index, size and style, and FindRecord looks
 * that key up in one of two tables: a directly indexed one for indices 0 to 255 at the font's own
 * size and default style, and a sorted vector for the rest. RebuildCharacterLookup fills both with
 * copies of m_CharacterRects, so edits to those records show only after it runs again.
 */
#include "Runtime/Text/Font.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/FontDiscovery.h"
#include "Runtime/Text/TextFrameClock.h"
#include "Runtime/Text/TextRenderingModule.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <tuple>

namespace TextRenderingPrivate
{
namespace
{
// Must stay one more than the highest index InAsciiTable accepts, since lookups index the table
// without a further check.
constexpr size_t kAsciiTableSize = 256;

bool InAsciiTable(int32_t index, int32_t size, int32_t style)
{
    // The unsigned cast rejects negative indices with the same comparison: -1 becomes 4294967295.
    return static_cast<uint32_t>(index) <= 255 && size == 0 && style == 0;
}

// Character code minus the start offset, wrapping like the 32-bit index it
// is stored as rather than overflowing.
int32_t OffsetIndex(int32_t code, int32_t offset)
{
    return static_cast<int32_t>(static_cast<uint32_t>(code) - static_cast<uint32_t>(offset));
}

auto RecordKey(const CharacterInfo& record)
{
    // This order of index, size and style is also the sort order of m_ExtendedCharacters. The
    // binary searches build their keys the same way, and a different order in one place would make
    // them miss records.
    return std::make_tuple(record.index, record.size, record.style);
}
} // namespace

Font::Font(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_AsciiCharacters(kAsciiTableSize), m_FaceCache(new FaceCache())
{
    // The corner is the first free spot; without a candidate the packing would have nowhere to
    // start.
    m_Candidates.insert({0, 0});
}

Font::~Font()
{
    delete m_FaceCache;
}

void Font::Cleanup()
{
    m_FaceCache->Clear();
    Super::Cleanup();
}

void Font::Reset()
{
    NamedObject::Reset();
    m_Tracking = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
}

// With kLowerCase and a start offset of 32, 'A' (65) becomes 97 and then index 65. A character
// outside the 26 letters keeps its low byte.
int32_t Font::CharacterToIndex(uint16_t character) const
{
    int32_t code = character;
    if (m_ConvertCase == kLowerCase || m_ConvertCase == kUpperCase)
    {
        // Case conversion works on the low byte only: the rest of the code is dropped.
        const int8_t low = static_cast<int8_t>(character & 0xFF);
        const uint8_t first = m_ConvertCase == kLowerCase ? 'A' : 'a';
        int8_t converted = low;
        if (static_cast<uint8_t>(low - first) < 26)
            converted = static_cast<int8_t>(m_ConvertCase == kLowerCase ? low + 32 : low - 32);
        code = converted;
    }
    return OffsetIndex(code, m_AsciiStartOffset);
}

Font::NormalizedRequest Font::Normalize(uint16_t character, int32_t size, int32_t style) const
{
    // A request for the font's own size must share the key of size 0, or the same glyph would be
    // stored twice. In a dynamic font of size 16, a request for 16 gives 0, -4 gives 0 and 900
    // gives 500.
    if (size == m_FontSize)
        size = 0;
    size = UsableFontSize(size);
    if (!IsDynamic() && (size != 0 || style != 0))
    {
        ReportLogMessage("Font size and style overrides are only supported for dynamic fonts.", 0, "", 0,
                         kLogModeError, GetInstanceID());
        size = 0;
        style = 0;
    }
    return {CharacterToIndex(character), size, style};
}

// For an index in the ASCII table the result is never null, even if the slot was never filled, so
// callers that need to know must look at the advance. The pointer goes stale when a table is
// rebuilt or a record is inserted.
const CharacterInfo* Font::FindRecord(const NormalizedRequest& request) const
{
    if (InAsciiTable(request.index, request.size, request.style))
        return &m_AsciiCharacters[static_cast<size_t>(request.index)];
    const auto key = std::make_tuple(request.index, request.size, request.style);
    const auto found = std::lower_bound(m_ExtendedCharacters.begin(), m_ExtendedCharacters.end(), key,
                                        [](const CharacterInfo& record, const auto& wanted)
                                        { return RecordKey(record) < wanted; });
    if (found == m_ExtendedCharacters.end() || RecordKey(*found) != key)
        return nullptr;
    return &*found;
}

CharacterInfo* Font::FindRecord(const NormalizedRequest& request)
{
    return const_cast<CharacterInfo*>(static_cast<const Font*>(this)->FindRecord(request));
}

CharacterRenderInfo Font::GetCharacterRenderInfo(uint16_t character, int32_t size, int32_t style) const
{
    CharacterRenderInfo info;
    if (const CharacterInfo* record = FindRecord(Normalize(character, size, style)))
    {
        info.vert = record->vert;
        info.uv = record->uv;
        info.flipped = record->flipped;
    }
    return info;
}

bool Font::HasCharacterCached(uint16_t character, int32_t size, int32_t style)
{
    const NormalizedRequest request = Normalize(character, size, style);
    CharacterInfo* record = FindRecord(request);
    // An ASCII entry with no advance was never filled (or has no glyph):
    // the extended set is asked instead, which holds no such record.
    if (record != nullptr && InAsciiTable(request.index, request.size, request.style) &&
        record->advance == 0.0f)
        record = nullptr;
    if (record == nullptr)
        return false;
    record->lastUsedInFrame = GetTextFrameCount();
    return true;
}

bool Font::HasCharacter(uint16_t character, int32_t size, int32_t style)
{
    // A dynamic font can be asked to render a glyph later, so every code above the control
    // characters counts as present, whether or not a face has it.
    if (IsDynamic())
        return character > 31;
    return HasCharacterCached(character, size, style);
}

float Font::GetCharacterAdvance(uint16_t character, int32_t size, int32_t style) const
{
    const CharacterInfo* record = FindRecord(Normalize(character, size, style));
    return record != nullptr ? m_Tracking * record->advance : 0.0f;
}

float Font::GetKerning(uint16_t first, uint16_t second) const
{
    // Pairs are looked up by raw character codes, without the case conversion or start offset that
    // records go through, and the order of the two matters.
    const auto found = m_KerningValues.find({first, second});
    return found != m_KerningValues.end() ? found->second : 0.0f;
}

int32_t Font::GetTexture() const
{
    if (m_Texture.Dereference() != nullptr)
        return m_Texture.GetInstanceID();
    if (Material* material = m_DefaultMaterial.Dereference())
    {
        static const FastPropertyName kMainTex("_MainTex");
        Texture* texture = material->GetTexture(kMainTex);
        return texture != nullptr ? texture->GetInstanceID() : 0;
    }
    return 0;
}

// Unlike GetTexture, this does not fall back to the material's texture.
Texture2D* Font::GetTexture2D() const
{
    Texture* texture = m_Texture.Dereference();
    if (texture == nullptr || !texture->IsDerivedFrom(ClassID::Texture2D))
        return nullptr;
    return static_cast<Texture2D*>(texture);
}

void Font::RebuildCharacterLookup()
{
    m_AsciiCharacters.assign(kAsciiTableSize, CharacterInfo());
    m_ExtendedCharacters.clear();
    for (size_t position = 0; position < m_CharacterRects.size(); ++position)
    {
        CharacterInfo& record = m_CharacterRects[position];
        // An index of -1 means the record's place in the list is its index, so the fourth record
        // gets index 3. The value is written back into m_CharacterRects.
        if (record.index == -1)
            record.index = static_cast<int32_t>(position);
        if (InAsciiTable(record.index, record.size, record.style))
            m_AsciiCharacters[static_cast<size_t>(record.index)] = record;
        else
            m_ExtendedCharacters.push_back(record);
    }
    // Sorted once rather than inserted one by one, which would shift the
    // whole table per record; the stable sort keeps the first of equal keys.
    const auto byKey = [](const CharacterInfo& a, const CharacterInfo& b)
    { return RecordKey(a) < RecordKey(b); };
    std::stable_sort(m_ExtendedCharacters.begin(), m_ExtendedCharacters.end(), byKey);
    const auto sameKey = [](const CharacterInfo& a, const CharacterInfo& b)
    { return RecordKey(a) == RecordKey(b); };
    m_ExtendedCharacters.erase(std::unique(m_ExtendedCharacters.begin(), m_ExtendedCharacters.end(), sameKey),
                               m_ExtendedCharacters.end());
}

// A record in the ASCII range replaces the one there, while an extended record whose key exists is
// dropped and the first one stays.
void Font::AddToCharacterLookup(const CharacterInfo& record)
{
    if (InAsciiTable(record.index, record.size, record.style))
    {
        m_AsciiCharacters[static_cast<size_t>(record.index)] = record;
        return;
    }
    const auto place = std::lower_bound(m_ExtendedCharacters.begin(), m_ExtendedCharacters.end(), record,
                                        [](const CharacterInfo& a, const CharacterInfo& b)
                                        { return RecordKey(a) < RecordKey(b); });
    if (place != m_ExtendedCharacters.end() && RecordKey(*place) == RecordKey(record))
        return;
    m_ExtendedCharacters.insert(place, record);
}

void Font::ReleaseFaces()
{
    m_FaceCache->Clear();
}

void Font::SetFontData(const uint8_t* bytes, size_t size)
{
    // FreeType reads a memory face straight from the caller's buffer, so faces must be closed
    // before m_FontData changes beneath them.
    ReleaseFaces();
    m_FontData.assign(bytes, bytes + size);
}

void Font::AwakeFromLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeFromLoad(mode);
    // A negative scale marks the old grid layout. The conversion runs before the lookup is built
    // because the lookup copies the records, and it leaves a positive scale for a texture with a
    // positive width, so a second load does not convert again.
    if (m_PixelScale < 0.0f)
        ConvertLegacyGridFont();
    RebuildCharacterLookup();
    if (IsDynamic())
    {
        if (m_FontNames.empty())
        {
            ReportLogMessage("Font does not contain font names!", 0, "", 0, kLogModeError, GetInstanceID());
            m_FontNames.emplace_back("Arial");
        }
        // Faces are found by name, so the list must have an entry by now.
        SetupDynamicFont(*this);
        ResetCachedTexture();
        // Mode 0 runs both this and the text rebuild below; a mode with the lowest bit set runs
        // only this one, and other modes only the text rebuild.
        if (mode == 0 || (mode & 1) != 0)
            InvokeTextureRebuilt();
    }
    if ((mode & 1) == 0)
        RebuildAllText();
}

void Font::ConvertLegacyGridFont()
{
    float scale = 1.0f;
    const Object* texture = PPtrDereference(GetTexture());
    if (texture != nullptr && texture->IsDerivedFrom(ClassID::Texture))
    {
        const int width = static_cast<const Texture*>(texture)->GetDataWidth();
        // The negated scale is a cell size in pixels: -16 on a texture 256 wide gives 0.0625, so
        // each quad becomes 16 by -16 and a stored advance of 1 becomes 16.
        scale = width != 0 ? -m_PixelScale / static_cast<float>(width) : 1.0f;
    }
    m_PixelScale = scale;
    for (CharacterInfo& record : m_CharacterRects)
    {
        record.vert = Rectf{0.0f, 0.0f, 1.0f / scale, -1.0f / scale};
        record.advance /= scale;
    }
    m_LineSpacing /= scale;
}
} // namespace TextRenderingPrivate
