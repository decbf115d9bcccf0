/*
 * Follows a font name and a style until they become an open FreeType face, whether from embedded
 * bytes, from another font or from the platform's font service. A counting wrapper around that
 * service lets the tests tell which requests reached it and how often. The discovery results
 * outlive a single face cache, so the fixture clears them together with the counts before each
 * test. The expected families and file paths rely on the DejaVu fonts being installed. The last
 * tests use the FreeType library directly, to check its setup and its memory callbacks.
 */
#include "tests/Runtime/Text/FontTestFixture.h"

#include "Classes/Orvex/DeviceSettings.h"
#include "Runtime/Text/FontFreeType.h"
#include "tests/support/HeldBatchDeleteWorker.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <map>

namespace text_tests
{
namespace
{
using TextRenderingPrivate::FaceCache;
using TextRenderingPrivate::FindFace;
using TextRenderingPrivate::FindFaceForCharacter;
using TextRenderingPrivate::FontRef;
using TextRenderingPrivate::kStyleBold;
using TextRenderingPrivate::kStyleItalic;

// The service is a plain function pointer without a context argument, so the counts have to live
// in static storage. A key spells out the whole request, such as "DejaVu Sans +bold +italic".
// Reading with [] adds a zero entry, so tests that want to show that a name was never asked use
// count() instead.
std::map<std::string, int>& ServiceQueries()
{
    static std::map<std::string, int> queries;
    return queries;
}

// The platform's service, counting what it is asked.
void CountingFontService(SystemFontInfo& info, const char* familyName, bool bold, uint32_t traits)
{
    ++ServiceQueries()[std::string(familyName) + (bold ? " +bold" : "") + (traits != 0 ? " +italic" : "")];
    // The request is passed on unchanged, so the tests see the faces that the real service leads
    // to.
    FindSystemFont(info, familyName, bold, traits);
}

// A file that cannot be opened reads as an empty vector, not as an error.
std::vector<uint8_t> FileBytes(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Lets a string comparison fail with a readable text where there is no face, instead of reading
// through null.
const char* FamilyOf(FT_Face face)
{
    return face != nullptr ? face->family_name : "(none)";
}

class FontDiscoveryTest : public FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        // The discovery maps live for the process; every test starts afresh.
        TextRenderingPrivate::DestroyFontDiscoveryState();
        // The tests expect exact numbers, so the counts must start empty along with the maps: a
        // request already answered by a map would never reach the service.
        ServiceQueries().clear();
        TextRenderingPrivate::SetSystemFontService(&CountingFontService);
    }
    // Faces go before FreeType does.
    void TearDown() override
    {
        cache.Clear();
        FontTest::TearDown();
    }

    std::vector<EngineString> Names(std::initializer_list<const char*> names)
    {
        return std::vector<EngineString>(names.begin(), names.end());
    }

    // A member is destroyed only after TearDown has run, which would be too late for its faces;
    // that is why TearDown clears it by hand.
    FaceCache cache;
    std::vector<PPtr<Font>> noFallbacks;
};

TEST_F(FontDiscoveryTest, ArialResolvesToDejaVuSansThroughTheFamilyTheServiceMatched)
{
    FT_Face face = FindFaceForCharacter(cache, Names({"Arial"}), noFallbacks, 0, 'A');
    ASSERT_NE(face, nullptr);
    EXPECT_STREQ(face->family_name, "DejaVu Sans");
    EXPECT_EQ(face->style_flags & (FT_STYLE_FLAG_BOLD | FT_STYLE_FLAG_ITALIC), 0);
}

TEST_F(FontDiscoveryTest, StyleSuffixesOfANameBecomeStyleBits)
{
    struct Case
    {
        const char* name;
        long expectedStyle;
    };
    const Case cases[] = {
        {"DejaVu Sans Bold", FT_STYLE_FLAG_BOLD},
        {"DejaVu Sans Italic Bold", FT_STYLE_FLAG_BOLD | FT_STYLE_FLAG_ITALIC},
        {"DejaVu Serif Italic", FT_STYLE_FLAG_ITALIC},
    };
    for (const Case& c : cases)
    {
        // A cache of its own for each case, so that a face opened for one name cannot answer the
        // next. The discovery maps are still shared by all three.
        FaceCache own;
        FT_Face face = FindFaceForCharacter(own, Names({c.name}), noFallbacks, 0, 'A');
        ASSERT_NE(face, nullptr) << c.name;
        EXPECT_EQ(face->style_flags & (FT_STYLE_FLAG_BOLD | FT_STYLE_FLAG_ITALIC), c.expectedStyle) << c.name;
    }
    // The full name was asked first, then the family with the bits.
    EXPECT_EQ(ServiceQueries()["DejaVu Sans Italic Bold"], 1);
    EXPECT_EQ(ServiceQueries()["DejaVu Sans +bold +italic"], 1);
}

TEST_F(FontDiscoveryTest, EachRequestAsksTheServiceOnceAndScannedFilesAnswerTheirOtherStyles)
{
    // No DejaVu typeface has U+4E00: every name and fallback name is tried.
    EXPECT_EQ(FindFaceForCharacter(cache, Names({"No Such Family"}), noFallbacks, 0, 0x4E00), nullptr);
    // The second cache has no faces yet, so it has to search again. The counts still stay at 1,
    // which shows that even a fruitless answer is remembered outside the caches.
    FaceCache other;
    EXPECT_EQ(FindFaceForCharacter(other, Names({"No Such Family"}), noFallbacks, 0, 0x4E00), nullptr);
    EXPECT_EQ(ServiceQueries()["No Such Family"], 1);
    EXPECT_EQ(ServiceQueries()["LastResort"], 1);

    FaceCache third;
    // Three styles of one family are requested from the same cache. Whatever was asked on the way,
    // the loop below requires that no request reached the service twice.
    ASSERT_NE(FindFace(third, FontRef{"DejaVu Sans", kStyleBold}, noFallbacks), nullptr);
    ASSERT_NE(FindFace(third, FontRef{"DejaVu Sans", 0}, noFallbacks), nullptr);
    ASSERT_NE(FindFace(third, FontRef{"DejaVu Sans", kStyleItalic}, noFallbacks), nullptr);
    for (const auto& [query, count] : ServiceQueries())
        EXPECT_EQ(count, 1) << query;
}

TEST_F(FontDiscoveryTest, ACharacterMissingFromTheNamedTypefacesComesFromTheFallbackNames)
{
    // The Math typeface lacks U+0180, which DejaVu Sans (found for the first
    // fallback name, "Arial") has.
    FT_Face face = FindFaceForCharacter(cache, Names({"DejaVu Math TeX Gyre"}), noFallbacks, 0, 0x0180);
    EXPECT_STREQ(FamilyOf(face), "DejaVu Sans");
    // This name comes right after "Arial" in the fallback list, so its absence shows that the
    // search stopped at the first typeface that has the character.
    EXPECT_EQ(ServiceQueries().count("Arial Unicode MS"), 0u);
    // U+4E00 is in none of the typefaces, so this search runs through the list to its last name.
    EXPECT_EQ(FindFaceForCharacter(cache, Names({"DejaVu Sans"}), noFallbacks, 0, 0x4E00), nullptr);
    EXPECT_EQ(ServiceQueries()["LastResort"], 1);
}

TEST_F(FontDiscoveryTest, TheFallbackNamesAreTheWidelyInstalledOnesThenTheDevicesThenTheLastResort)
{
    std::vector<std::string> expected = {"Arial",         "Arial Unicode MS", "Microsoft Sans Serif", "Microsoft YaHei",
                                         "Gulim",         "Malgun Gothic",    "MS Gothic",            "Nirmala UI"};
    // The leading :: picks the global function, which returns an array ended by null, and not the
    // one of the same name in TextRenderingPrivate that returns the complete list.
    for (const char* const* name = ::GetFallbackFontNames(); *name != nullptr; ++name)
        expected.emplace_back(*name);
    expected.emplace_back("LastResort");
    std::vector<std::string> names;
    for (const EngineString& name : TextRenderingPrivate::GetFallbackFontNames())
        names.emplace_back(name.c_str());
    EXPECT_EQ(names, expected);
}

TEST_F(FontDiscoveryTest, AnEmbeddedTypefaceIsSearchedFirstAndABoldOneAnswersRegularRequests)
{
    const std::vector<uint8_t> bold = FileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    ASSERT_FALSE(bold.empty());
    Font& font = *Make<Font>();
    font.Reset();
    font.SetConvertCase(TextRenderingPrivate::kDynamicFont);
    font.SetFontSize(16);
    font.GetFontNames().emplace_back("Arial");
    font.SetFontData(bold.data(), bold.size());
    font.AwakeFromLoad(kDidLoadFromDisk);

    // The family name read from the embedded bytes is put before the names that were set, so the
    // search meets the embedded typeface first.
    EXPECT_THAT(font.GetFontNames(),
                testing::ElementsAre(EngineString("DejaVu Sans"), EngineString("Arial")));
    // The only embedded file is bold, yet it answers a request without style bits. The zero count
    // below shows that the service was not asked for a regular one.
    FT_Face regular = FindFace(font.GetFaceCache(), FontRef{"DejaVu Sans", 0}, noFallbacks);
    ASSERT_NE(regular, nullptr);
    EXPECT_NE(regular->style_flags & FT_STYLE_FLAG_BOLD, 0);
    EXPECT_EQ(ServiceQueries().count("DejaVu Sans"), 0u);
    EXPECT_GT(font.GetAscent(), 0.0f);
    EXPECT_GT(font.GetLineSpacing(), font.GetAscent());
}

TEST_F(FontDiscoveryTest, EmbeddedBytesThatAreNoTypefaceAreReported)
{
    const uint8_t garbage[] = {0, 1, 0, 0, 9, 9, 9, 9};
    Font& font = *Make<Font>();
    font.Reset();
    font.SetConvertCase(TextRenderingPrivate::kDynamicFont);
    font.SetFontData(garbage, sizeof(garbage));
    LogCapture log;
    font.AwakeFromLoad(kDidLoadFromDisk);
    // Other messages may appear as well; only these two are required, in either order.
    EXPECT_THAT(log.TakeMessages(), testing::IsSupersetOf({"Font does not contain font names!",
                                                           "Failed to load font from memory"}));
    // No name was set and none could be read from the bytes, so the font ends up with "Arial"
    // alone.
    EXPECT_THAT(font.GetFontNames(), testing::ElementsAre(EngineString("Arial")));
}

TEST_F(FontDiscoveryTest, FallbackFontsLendOnlyTheFacesTheyHaveOpened)
{
    const std::vector<uint8_t> serif = FileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    Font& fallback = *Make<Font>();
    fallback.Reset();
    fallback.SetConvertCase(TextRenderingPrivate::kDynamicFont);
    fallback.GetFontNames().emplace_back("DejaVu Serif");
    fallback.SetFontData(serif.data(), serif.size());
    std::vector<PPtr<Font>> fallbacks{&fallback};

    FaceCache before;
    EXPECT_EQ(FindFace(before, FontRef{"Serif Only Embedded", 0}, fallbacks), nullptr);
    fallback.AwakeFromLoad(kDidLoadFromDisk);
    FT_Face lent = FindFace(cache, FontRef{"DejaVu Serif", 0}, fallbacks);
    ASSERT_NE(lent, nullptr);
    // The pointers themselves are compared, so a second face opened from the same bytes would
    // fail: the fallback font lends the very face that it holds.
    EXPECT_EQ(lent, fallback.GetFaceCache().faces.at(FontRef{"DejaVu Serif", 0}));
    EXPECT_EQ(ServiceQueries().count("DejaVu Serif"), 0u);
}

// Unused assets are destroyed in batches: cleaned up at once, freed later on
// the batch-delete worker. FreeType's library is the main thread's, which
// goes on opening faces: a font's faces are closed before the destruction
// returns, while the held worker has not freed the font yet.
TEST_F(FontDiscoveryTest, AFontFreedOnTheBatchDeleteWorkerClosesItsFacesBeforeTheDestructionReturns)
{
    const std::vector<uint8_t> serif = FileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    HeldBatchDeleteWorker worker;
    Font& font = *Make<Font>();
    font.Reset();
    font.SetConvertCase(TextRenderingPrivate::kDynamicFont);
    font.GetFontNames().emplace_back("DejaVu Serif");
    font.SetFontData(serif.data(), serif.size());
    font.AwakeFromLoad(kDidLoadFromDisk);
    // Without an open face at this point, the empty cache at the end would prove nothing.
    ASSERT_FALSE(font.GetFaceCache().faces.empty());
    const int32_t instanceID = font.GetInstanceID();
    DeleteObjectsInBatches(&instanceID, 1);
    // The font can still be read here only because the held worker has not freed it yet.
    EXPECT_TRUE(font.GetFaceCache().faces.empty());
}

TEST_F(FontDiscoveryTest, ReplacingEmbeddedBytesReopensTheTypefaceFromTheNewOnes)
{
    const std::vector<uint8_t> sans = FileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const std::vector<uint8_t> mono = FileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    Font& font = *Make<Font>();
    font.Reset();
    font.SetConvertCase(TextRenderingPrivate::kDynamicFont);
    font.GetFontNames().emplace_back("Embedded");
    font.SetFontData(sans.data(), sans.size());
    font.AwakeFromLoad(kDidLoadFromDisk);
    // FreeType reads a face in memory from the caller's bytes for as long as it is open, so a face
    // opened from the first bytes must not outlive them.
    font.SetFontData(mono.data(), mono.size());
    font.AwakeFromLoad(kDidLoadFromDisk);
    FT_Face face = FindFace(font.GetFaceCache(), FontRef{"DejaVu Sans Mono", 0}, noFallbacks);
    ASSERT_NE(face, nullptr);
    // FreeType returns glyph index 0 for a character that the face does not map.
    EXPECT_EQ(FT_Get_Char_Index(face, 'A') != 0, true);
}

TEST(FontFreeType, LibrariesLiveOnTheEngineAllocatorUnderTheFontLabel)
{
    FT_Library library = nullptr;
    ASSERT_EQ(FontFreeTypeInit(&library), 0);
    ASSERT_NE(library, nullptr);
    FT_Face face = nullptr;
    EXPECT_EQ(FT_New_Face(library, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face), 0);
    // A face belongs to its library, so it is closed first.
    FT_Done_Face(face);
    FontFreeTypeDone(library);
}

TEST(FontFreeType, ABlockTheAllocatorCannotGiveIsNullNotTheEndOfTheProcess)
{
    FT_Library library = nullptr;
    ASSERT_EQ(FontFreeTypeInit(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face), 0);
    // A face carries the memory callbacks of its library, so the calls below reach the same ones
    // that FreeType itself uses.
    FT_Memory memory = face->memory;
    // 2^50 bytes are one pebibyte. The shift needs a long of 64 bits.
    constexpr long kMoreThanAnyMachineHas = 1L << 50;
    EXPECT_EQ(memory->alloc(memory, kMoreThanAnyMachineHas), nullptr);
    void* block = memory->alloc(memory, 64);
    ASSERT_NE(block, nullptr);
    // The arguments are the present size, the new size and the block. A failed resize has to leave
    // the block as it was, which is why it is still freed afterwards.
    EXPECT_EQ(memory->realloc(memory, 64, kMoreThanAnyMachineHas, block), nullptr);
    memory->free(memory, block);
    FT_Done_Face(face);
    FontFreeTypeDone(library);
}
} // namespace
} // namespace text_tests
