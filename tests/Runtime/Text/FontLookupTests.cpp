/*
 * Checks how a Font finds the record, the advance and the quad for a character code, and how fonts
 * stored in earlier layouts become a character table. Bitmap fonts are filled with handmade
 * records whose advances reveal which one answered, while dynamic fonts fill their table as texts
 * are cached. Small structs write the earlier layouts, which are then read into a Font. Where
 * characters are looked up, AwakeFromLoad runs after the records or the stored data are in place.
 */
#include "tests/Runtime/Text/FontTestFixture.h"

#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OlderRecordRead.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace text_tests
{
namespace
{
using TextRenderingPrivate::CharacterInfo;

// Size 0 and style 0 mark the font's default, which lookups without overrides ask for. The quad is
// as wide as the advance and reaches one unit below the line, hence the height of -1.
CharacterInfo Record(int32_t index, float advance, int32_t size = 0, int32_t style = 0)
{
    CharacterInfo record;
    record.index = index;
    record.advance = advance;
    record.vert = Rectf{0, 0, advance, -1};
    record.size = size;
    record.style = style;
    return record;
}

// A bitmap font of records with the given indices, advances 1, 2, 3, ...
class BitmapFontTest : public FontTest
{
protected:
    Font& MakeBitmapFont(std::vector<CharacterInfo> records, int32_t startOffset = 0, int32_t convertCase = 0)
    {
        Font& font = *Make<Font>();
        font.Reset();
        font.SetAsciiStartOffset(startOffset);
        font.SetConvertCase(convertCase);
        font.GetCharacterRects() = std::move(records);
        font.AwakeFromLoad(kDidLoadFromDisk);
        return font;
    }
};

TEST_F(BitmapFontTest, CharacterCodesFindRecordsThroughOffsetAndCaseConversion)
{
    struct Case
    {
        int32_t startOffset;
        int32_t convertCase;
        uint16_t character;
        float expectedAdvance;
    };
    // Records at index 33 ('A' - 32), 65 - 32 + 32 = 'a' - 32 = 65, and 'A' = 65 without offset.
    const Case cases[] = {
        {32, 0, 'A', 33.0f},    // no conversion: 65 - 32
        {0, 1, 'a', 65.0f},     // to upper case: 'a' finds 'A'
        {0, 1, 'A', 65.0f},     //
        {0, 2, 'A', 97.0f},     // to lower case: 'A' finds 'a'
        {0, 2, 0x0141, 97.0f},  // only the low byte 0x41 counts
        {32, 2, 0x0141, 65.0f}, // 'a' - 32
        {0, 0, 0x0141, 0.0f},   // no conversion keeps all 16 bits: no record
    };
    for (const Case& c : cases)
    {
        // Each advance equals its record's index, so the number returned names the record found.
        // Case conversion comes before the offset: 0x0141 is cut to 0x41, 'A' becomes 'a' = 97,
        // and 97 - 32 = 65.
        Font& font = MakeBitmapFont({Record(33, 33), Record(65, 65), Record(97, 97), Record(200, 200)},
                                    c.startOffset, c.convertCase);
        EXPECT_EQ(font.GetCharacterAdvance(c.character, 0, 0), c.expectedAdvance)
            << "offset " << c.startOffset << " case " << c.convertCase << " character " << c.character;
    }
}

TEST_F(BitmapFontTest, OverridesOnABitmapFontAreReportedAndServedAtTheDefault)
{
    Font& font = MakeBitmapFont({Record(65, 7)});
    LogCapture log;
    // The size alone and the style alone each count as an override, so the two calls log one
    // message each and still get the default record.
    EXPECT_EQ(font.GetCharacterAdvance('A', 20, 0), 7.0f);
    EXPECT_EQ(font.GetCharacterAdvance('A', 0, TextRenderingPrivate::kStyleBold), 7.0f);
    EXPECT_THAT(log.TakeMessages(),
                testing::ElementsAre("Font size and style overrides are only supported for dynamic fonts.",
                                     "Font size and style overrides are only supported for dynamic fonts."));
}

TEST_F(BitmapFontTest, DuplicateRecordsKeepTheFirstExtendedAndTheLastAsciiEntry)
{
    // Code 65 lies in the ASCII range, where a later record replaces the earlier one; 300 lies
    // beyond it, where the first record stays. The two ranges follow opposite rules, and a change
    // to the lookup has to keep both.
    Font& font = MakeBitmapFont({Record(65, 1), Record(65, 2), Record(300, 3), Record(300, 4)});
    EXPECT_EQ(font.GetCharacterAdvance('A', 0, 0), 2.0f);
    EXPECT_EQ(font.GetCharacterAdvance(300, 0, 0), 3.0f);
}

// A table stored in falling order takes as long to look up as one in rising
// order: building the lookup must not shift every record for each new one.
TEST_F(BitmapFontTest, ALargeTableInFallingOrderLoadsAndKeepsTheFirstOfEachCharacter)
{
    constexpr int32_t kLowest = 300;
    constexpr int32_t kHighest = 65535;
    std::vector<CharacterInfo> records;
    // The plain records, with size 0 and style 0, come last. Each round of the two outer loops
    // adds 65236 records, 521888 in all, and a float holds each of these numbers exactly. The
    // first plain record is for 65535 and has the advance 521888 - 65235 = 456653; the last is for
    // 300 and has 521888.
    for (int32_t size = 1; size >= 0; --size)
        for (int32_t style = 3; style >= 0; --style)
            for (int32_t index = kHighest; index >= kLowest; --index)
                records.push_back(Record(index, float(records.size() + 1), size, style));
    const float lastAdvance = float(records.size());
    const float firstPlainAdvance = lastAdvance - float(kHighest - kLowest);
    // A second plain record for 65535 at the very end, whose advance of 7 must not win over the
    // first.
    records.push_back(Record(kHighest, 7));
    Font& font = MakeBitmapFont(std::move(records));
    EXPECT_EQ(font.GetCharacterAdvance(uint16_t(kHighest), 0, 0), firstPlainAdvance);
    EXPECT_EQ(font.GetCharacterAdvance(uint16_t(kLowest), 0, 0), lastAdvance);
    EXPECT_EQ(font.GetCharacterAdvance(uint16_t(kLowest - 1), 0, 0), 0.0f);
}

TEST_F(BitmapFontTest, RecordsWithoutIndexTakeTheirPositionAndTrackingScalesAdvances)
{
    Font& font = MakeBitmapFont({Record(-1, 4), Record(-1, 5)});
    font.SetTracking(2.0f);
    // An index of -1 means that none was given, so the second record takes its position, 1.
    EXPECT_EQ(font.GetCharacterRects()[1].index, 1);
    // Tracking was set after the load and still counts: 5 * 2 = 10.
    EXPECT_EQ(font.GetCharacterAdvance(1, 0, 0), 10.0f);
    EXPECT_TRUE(font.HasCharacter(1, 0, 0));
    EXPECT_FALSE(font.HasCharacter(2, 0, 0));
}

TEST_F(FontTest, DynamicFontsServeOverridesAtMostAtFiveHundredAndTheirOwnSizeAsDefault)
{
    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    ASSERT_TRUE(Cache(font, Text("A"), 600));
    ASSERT_TRUE(Cache(font, Text("B"), 16));
    // The request for 600 was stored at the limit of 500. A lookup for 700 is limited in the same
    // way, so it finds the same record.
    EXPECT_TRUE(font.HasCharacterCached('A', 500, 0));
    EXPECT_TRUE(font.HasCharacterCached('A', 700, 0));
    // 16 is the font's own size and is stored as 0, so asking for 0 and asking for 16 both find
    // the record.
    EXPECT_TRUE(font.HasCharacterCached('B', 0, 0));
    EXPECT_TRUE(font.HasCharacterCached('B', 16, 0));
    EXPECT_EQ(font.GetCharacterRects().back().size, 0);
    EXPECT_TRUE(font.HasCharacter(32, 0, 0));
    EXPECT_FALSE(font.HasCharacter(31, 0, 0));
}

// The layout of a version 3 font: a grid of equal cells and per-character
// advances in cell units.
struct GridFontVersion3
{
    // The defaults are the test data: 16 by 8 cells make 128 characters, and 'A' advances by half
    // a cell.
    int32_t m_AsciiStartOffset = 0;
    float m_LineSpacing = 1.0f;
    bool m_GridFont = true;
    int32_t m_FontCountX = 16;
    int32_t m_FontCountY = 8;
    std::vector<std::pair<int32_t, float>> m_PerCharacterKerning{{65, 0.5f}};
    PPtr<Texture> m_Texture;

    // The type name and the version number make the written record pass for a stored Font of that
    // layout.
    static const char* GetTypeString() { return "Font"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(3);
        TRANSFER(m_AsciiStartOffset);
        TRANSFER(m_LineSpacing);
        TRANSFER(m_GridFont);
        // The padding after the bool is part of the stored layout; without it the fields that
        // follow would be read from the wrong place.
        transfer.Align();
        TRANSFER(m_FontCountX);
        TRANSFER(m_FontCountY);
        TRANSFER(m_PerCharacterKerning);
        TRANSFER(m_Texture);
    }
};

TEST_F(FontTest, GridFontsOfVersionThreeBecomePixelQuads)
{
    Texture2D& texture = *Make<Texture2D>();
    texture.Reset();
    // 256 / 16 and 128 / 8 both give cells of 16 pixels. So 'A', with a stored advance of 0.5,
    // gets 8 pixels, 'B', with none stored, gets the full 16, and the line spacing of 1 becomes
    // 16.
    ASSERT_TRUE(texture.InitTexture(256, 128, kTexFormatAlpha8, 0, 1, -1, 0));
    GridFontVersion3 older;
    older.m_Texture = &texture;
    Font& font = *Make<Font>();
    font.Reset();
    SafeReadOlderRecord(older, font);
    font.AwakeFromLoad(kDidLoadFromDisk);

    EXPECT_FLOAT_EQ(font.GetPixelScale(), 1.0f / 16.0f);
    ASSERT_EQ(font.GetCharacterRects().size(), 128u);
    // 'A' is cell 65. Texture coordinates rise from the bottom while the rows count from the top,
    // so the quad starts at 1 - 5/8 = 0.375 and is 1/8 high.
    const auto info = font.GetCharacterRenderInfo('A', 0, 0);
    EXPECT_EQ(info.vert, (Rectf{0, 0, 16, -16}));
    EXPECT_FLOAT_EQ(font.GetCharacterAdvance('A', 0, 0), 8.0f);
    EXPECT_FLOAT_EQ(font.GetCharacterAdvance('B', 0, 0), 16.0f);
    // Row 4 (65 / 16), column 1, counted from the top.
    EXPECT_EQ(info.uv, (Rectf{1.0f / 16, 1.0f - 5.0f / 8, 1.0f / 16, 1.0f / 8}));
    EXPECT_FLOAT_EQ(font.GetLineSpacing(), 16.0f);
}

TEST_F(FontTest, GridFontsWithMoreCellsThanCharacterCodesGetNoTable)
{
    GridFontVersion3 older;
    // 2^16 * 2^16 is 2^32 cells, a product that wraps to 0 in 32 bits and is far above the 65536
    // codes that 16 bits can name.
    older.m_FontCountX = 1 << 16;
    older.m_FontCountY = 1 << 16;
    Font& font = *Make<Font>();
    font.Reset();
    SafeReadOlderRecord(older, font);
    EXPECT_TRUE(font.GetCharacterRects().empty());
}

// Each stored advance is matched to its cell once, not searched per cell:
// the largest grid with a long list of advances loads in linear time, and
// of several advances for one character the last holds.
TEST_F(FontTest, GridFontsWithManyStoredAdvancesLoadAndTheLastAdvanceHolds)
{
    GridFontVersion3 older;
    older.m_FontCountX = 256;
    older.m_FontCountY = 256;
    // Code 2^20 lies outside the grid of 65536 cells, so these entries only make the list long.
    // Searching the list anew for each cell would take about 5 * 10^11 steps.
    older.m_PerCharacterKerning.assign(8000000, {1 << 20, 3.0f});
    older.m_PerCharacterKerning.front() = {66, 0.5f};
    older.m_PerCharacterKerning.back() = {66, 0.25f};
    Font& font = *Make<Font>();
    font.Reset();
    SafeReadOlderRecord(older, font);
    ASSERT_EQ(font.GetCharacterRects().size(), 65536u);
    // The font has no texture and was not awakened, so the advances are still in cell units.
    // Assigning the list above also removed the default entry for 65, which therefore advances by
    // one whole cell.
    EXPECT_FLOAT_EQ(font.GetCharacterRects()[66].advance, 0.25f);
    EXPECT_FLOAT_EQ(font.GetCharacterRects()[65].advance, 1.0f);
}

// A character table stored before "width" became "advance".
struct OlderCharacterInfo
{
    uint32_t index = 65;
    Rectf uv;
    Rectf vert{0, 0, 3, -1};
    // Differs from the quad's width of 3, so an advance taken from the quad instead of this field
    // would be noticed.
    float width = 9.0f;
    bool flipped = false;

    static const char* GetTypeString() { return "CharacterInfo"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        TRANSFER(index);
        TRANSFER(uv);
        TRANSFER(vert);
        TRANSFER(width);
        TRANSFER(flipped);
        transfer.Align();
    }
};

struct FontWithOlderCharacters
{
    std::vector<OlderCharacterInfo> m_CharacterRects{OlderCharacterInfo()};
    // NaN compares false with every number, so a test for too small or too large a size would let
    // it through.
    float m_FontSize = std::numeric_limits<float>::quiet_NaN();

    static const char* GetTypeString() { return "Font"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(4);
        TRANSFER(m_CharacterRects);
        TRANSFER(m_FontSize);
    }
};

TEST_F(FontTest, AStoredWidthReadsIntoTheAdvanceAndAStoredSizeThatIsNoNumberIsZero)
{
    FontWithOlderCharacters older;
    Font& font = *Make<Font>();
    font.Reset();
    SafeReadOlderRecord(older, font);
    font.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(font.GetCharacterAdvance('A', 0, 0), 9.0f);
    EXPECT_EQ(font.GetFontSize(), 0);
}

TEST_F(FontTest, ADynamicFontSavedAndLoadedAgainHasAnEmptyCharacterTable)
{
    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    ASSERT_TRUE(Cache(font, Text("Hello")));
    ASSERT_FALSE(font.GetCharacterRects().empty());
    // Kerning belongs to an ordered pair: 'H' followed by 'e'.
    font.GetKerningValues()[{'H', 'e'}] = -1.5f;

    dynamic_array<uint8_t> bytes;
    {
        // The writing has to be completed before the bytes are read back, because a cached writer
        // may still hold the last part.
        MemoryCacheWriter provider(bytes);
        StreamWriteTransfer transfer;
        transfer.GetCachedWriter().InitWrite(provider);
        font.Transfer(transfer);
        transfer.GetCachedWriter().CompleteWriting();
    }
    Font& loaded = *Make<Font>();
    {
        StreamReadTransfer transfer;
        MemoryCacheReader provider(bytes);
        transfer.GetCachedReader().InitRead(provider, 0, bytes.size());
        loaded.Transfer(transfer);
        transfer.GetCachedReader().End();
    }
    // The cached characters are left out of the saved data, while the size, the kerning and the
    // names come back.
    EXPECT_TRUE(loaded.GetCharacterRects().empty());
    EXPECT_EQ(loaded.GetFontSize(), 16);
    EXPECT_EQ(loaded.GetKerning('H', 'e'), -1.5f);
    EXPECT_EQ(loaded.GetFontNames().size(), font.GetFontNames().size());
    loaded.SetTexture(font.GetTexturePPtr());
    loaded.AwakeFromLoad(kDidLoadFromDisk);
    // 'H' was cached in the first font before it was saved. The loaded font knows nothing of that
    // and has to cache it again.
    EXPECT_FALSE(loaded.HasCharacterCached('H', 0, 0));
    ASSERT_TRUE(Cache(loaded, Text("H")));
    EXPECT_TRUE(loaded.HasCharacterCached('H', 0, 0));
}
} // namespace
} // namespace text_tests
