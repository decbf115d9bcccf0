#include "tests/Runtime/Text/TextMeshFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Runtime/Textures/Texture2D.h"

#include <cmath>

namespace
{
using TextMeshGeneratorTest = TextMeshTest;

TEST_F(TextMeshGeneratorTest, TabMovesToTheNextStopOfTabSizeSpaces)
{
    struct Case
    {
        float spaceAdvance;
        float secondLetterX;
    };
    // With a space advance of 0 the tab counts 4 units per space.
    for (const Case& c : {Case{5.0f, 20.0f}, Case{0.0f, 16.0f}})
    {
        // Text and font pointer are the same in both rounds, so without the flush the second round
        // would get the first one's cached layout.
        FlushTextMeshGenerators();
        font->GetCharacterRects().front().advance = c.spaceAdvance;
        font->RebuildCharacterLookup();
        const TextMeshGenerator& generator = Generate("a\tb");
        // The "a" ends at 6 and the tab moves on to the first stop: 4 spaces of 5 units give 20, 4
        // of the substitute 4 units give 16.
        EXPECT_FLOAT_EQ(generator.GetCursorPositions()[2].x, c.secondLetterX) << c.spaceAdvance;
        EXPECT_FLOAT_EQ(Positions(generator)[8].x, c.secondLetterX);
    }
}

TEST_F(TextMeshGeneratorTest, EmptyTextIsOneZeroSizeQuadOneLineHigh)
{
    const TextMeshGenerator& generator = Generate("");
    const std::vector<Vector3f> positions = Positions(generator);
    ASSERT_EQ(positions.size(), 4u);
    for (const Vector3f& p : positions)
        EXPECT_EQ(p, positions[0]);
    EXPECT_FLOAT_EQ(generator.GetTextRect().height, 12.0f);
    EXPECT_FLOAT_EQ(generator.GetTextRect().width, 0.0f);
}

TEST_F(TextMeshGeneratorTest, MalformedTagsShowAsPlainCharacters)
{
    // Crossed, unclosed and unopened tags. One bad tag turns the whole string plain, so the 15
    // characters of the first text measure 90.
    for (const char* text : {"<b><i>x</b></i>", "<b>x", "x</i>"})
    {
        const TextMeshGenerator& generator = Generate(text);
        // The "<" is drawn as a glyph: its quad has width.
        const std::vector<Vector3f> positions = Positions(generator);
        EXPECT_FLOAT_EQ(positions[1].x - positions[0].x, 6.0f) << text;
        EXPECT_FLOAT_EQ(generator.GetTextRect().width, 6.0f * std::string(text).size()) << text;
    }
    // Balanced tags take no room.
    EXPECT_FLOAT_EQ(Generate("<b><i>x</i></b>").GetTextRect().width, 6.0f);
}

TEST_F(TextMeshGeneratorTest, ColorTagsSetTheVertexColours)
{
    struct Case
    {
        const char* text;
        ColorRGBAf expected;
    };
    // Eight digits carry alpha (0x80 is 128 of 255), six leave it at 1, and a value that cannot be
    // read gives white.
    for (const Case& c : {Case{"<color=#ff000080>x</color>", ColorRGBAf(1.0f, 0.0f, 0.0f, 128.0f / 255.0f)},
                          Case{"<color='#00ff00'>x</color>", ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f)},
                          Case{"<color=nonsense>x</color>", ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f)}})
    {
        // The base colour is blue, which no case expects, so a tag without effect would fail the
        // checks.
        const std::vector<ColorRGBAf> colors = Colors(Generate(c.text, 0, 0.0f, ColorRGBA32(0, 0, 255, 255)));
        // First vertex of the character behind the tag: in the first text ">" is character 16, so
        // x is character 17 and starts at vertex 68.
        const size_t x = 4 * (std::string(c.text).find('>') + 1);
        EXPECT_NEAR(colors[x].r, c.expected.r, 1e-3f) << c.text;
        EXPECT_NEAR(colors[x].g, c.expected.g, 1e-3f) << c.text;
        EXPECT_NEAR(colors[x].b, c.expected.b, 1e-3f) << c.text;
        EXPECT_NEAR(colors[x].a, c.expected.a, 1e-3f) << c.text;
    }
}

TEST_F(TextMeshGeneratorTest, MaterialTagsChooseSubMeshes)
{
    LogCapture log;
    // Material 2 needs sub-meshes 0 to 2, hence 3. Material 9 is beyond the limit of 8: it is
    // reported and its text stays in the one sub-mesh.
    EXPECT_EQ(Generate("<material=2>x</material>").GetMesh()->GetSubMeshCount(), 3u);
    EXPECT_EQ(Generate("<material=9>x</material>").GetMesh()->GetSubMeshCount(), 1u);
    EXPECT_THAT(log.TakeMessages(), testing::Contains("Only 8 materials are allowed per TextMesh."));
}

TEST_F(TextMeshGeneratorTest, SubMeshBoundsHoldOnlyTheirOwnQuads)
{
    // Glyphs are 6 wide and span y 6..16 on the first line; tags take no
    // room. A sub-mesh away from the origin must not stretch to it.
    struct Case
    {
        const char* text;
        uint32_t subMesh;
        Vector3f min, max;
    };
    // The first two letters cover x 0 to 12, the next two 12 to 24. In the last case the letter at
    // 0 to 6 belongs to sub-mesh 1, so sub-mesh 0 starts at 6.
    for (const Case& c : {Case{"ab<material=1>cd</material>", 1, {12.0f, 6.0f, 0.0f}, {24.0f, 16.0f, 0.0f}},
                          Case{"ab<material=1>cd</material>", 0, {0.0f, 6.0f, 0.0f}, {12.0f, 16.0f, 0.0f}},
                          Case{"<material=1>a</material>bc", 0, {6.0f, 6.0f, 0.0f}, {18.0f, 16.0f, 0.0f}}})
    {
        // The cache keeps the generator and with it the mesh, so this reference stays valid after
        // the statement.
        const SubMesh& part = Generate(c.text).GetMesh()->GetSubMesh(c.subMesh);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_FLOAT_EQ(part.localAABB.GetMin()[axis], c.min[axis]) << c.text << " " << c.subMesh;
            EXPECT_FLOAT_EQ(part.localAABB.GetMax()[axis], c.max[axis]) << c.text << " " << c.subMesh;
        }
    }
}

TEST_F(TextMeshGeneratorTest, QuadTagPlacesAnImageOfItsAspect)
{
    // The size is the height and the width follows from the aspect: 20 * 2 / 1 = 40.
    const std::vector<Vector3f> positions = Positions(Generate("<quad size=20 width=2 height=1>"));
    EXPECT_FLOAT_EQ(positions[1].x - positions[0].x, 40.0f);
    EXPECT_FLOAT_EQ(positions[2].y - positions[1].y, 20.0f);
}

TEST_F(TextMeshGeneratorTest, QuadOfHeightZeroHasNoWidth)
{
    // 2 / 0 has no finite aspect. The letter behind the tag is there because an infinite width
    // would carry over to the characters that follow.
    const TextMeshGenerator& generator = Generate("<quad size=20 width=2 height=0>x");
    const std::vector<Vector3f> positions = Positions(generator);
    EXPECT_FLOAT_EQ(positions[1].x, positions[0].x);
    for (const Vector3f& p : positions)
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(TextMeshGeneratorTest, FontWithoutLineSpacingGivesNoBaselineOffset)
{
    font->SetLineSpacing(0.0f);
    // Two lines, so that the step from one baseline to the next is checked too. A division by the
    // zero spacing would show as a coordinate that is not finite.
    for (const Vector3f& p : Positions(Generate("ab\ncd")))
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(TextMeshGeneratorTest, KerningAppliesAcrossASpace)
{
    font->GetKerningValues()[{u'A', u'V'}] = -2.0f;
    EXPECT_FLOAT_EQ(Positions(Generate("AV"))[4].x, 4.0f);
    // 6 for the A and 5 for the space, less 2 of kerning: the space does not break the pair.
    EXPECT_FLOAT_EQ(Positions(Generate("A V"))[8].x, 9.0f);
}

TEST_F(TextMeshGeneratorTest, KerningOfAFontWithoutSizeIsNotScaled)
{
    // A dynamic font of size 0 asked at size 12: the kerning factor has no
    // quotient and stays 1.
    font->SetFontSize(0);
    font->SetConvertCase(TextRenderingPrivate::kDynamicFont);
    font->GetCharacterRects().clear();
    // The glyphs are entered at size 12, the size requested below, so that the dynamic font finds
    // them.
    AddGlyph(u' ', 5.0f, 12);
    AddGlyph(u'A', 6.0f, 12);
    AddGlyph(u'V', 6.0f, 12);
    font->GetKerningValues()[{u'A', u'V'}] = -2.0f;
    // With a texture and every glyph present nothing is rendered.
    Texture2D& texture = Produce<Texture2D>();
    texture.Reset();
    font->SetTexture(PPtr<Texture>(texture.GetInstanceID()));
    const TextMeshGenerator& generator = Generate("AV", 0, 0.0f, ColorRGBA32(255, 255, 255, 255), 12);
    EXPECT_FLOAT_EQ(Positions(generator)[4].x, 4.0f);
}

TEST_F(TextMeshGeneratorTest, LongWordsSplitBeforeTheCrossingCharacter)
{
    const TextMeshGenerator& generator = Generate("abcdef", 0, 20.0f);
    const std::vector<Vector2f>& cursors = generator.GetCursorPositions();
    // Three letters of 6 fit in 20; the fourth starts the second line.
    EXPECT_FLOAT_EQ(cursors[3].x, 0.0f);
    // Cursor y grows down the text, so the second line has the greater value.
    EXPECT_GT(cursors[3].y, cursors[2].y);
    EXPECT_FLOAT_EQ(cursors[2].x, 12.0f);
}

TEST_F(TextMeshGeneratorTest, WrappedLineIgnoresTrailingSpacesWhenRightAligned)
{
    // The five characters measure 29 and break at the space. Counting that space in the first line
    // would start "ab" at -17 instead of -12.
    const TextMeshGenerator& generator = Generate("ab cd", 2, 20.0f);
    // "ab" ends at x 0; "cd" on the next line as well.
    EXPECT_FLOAT_EQ(generator.GetCursorPositions()[0].x, -12.0f);
    EXPECT_FLOAT_EQ(generator.GetCursorPositions()[3].x, -12.0f);
}

TEST_F(TextMeshGeneratorTest, CacheKeysOnEveryInputAndForgetsUnusedGenerators)
{
    TextMeshGenerator* white = &Generate("hi");
    TextMeshGenerator* red = &Generate("hi", 0, 0.0f, ColorRGBA32(255, 0, 0, 255));
    EXPECT_NE(white, red);
    frame = 1;
    // The hit returns the same object and counts as a use at frame 1.
    EXPECT_EQ(&Generate("hi"), white);
    EXPECT_EQ(GetTextMeshGeneratorCount(), 2u);
    // White is now 5 frames old and stays, while red, idle for longer, goes. At frame 7 white is 6
    // frames old and goes too.
    frame = 6;
    CollectUnusedTextMeshGenerators();
    EXPECT_EQ(GetTextMeshGeneratorCount(), 1u);
    frame = 7;
    CollectUnusedTextMeshGenerators();
    EXPECT_EQ(GetTextMeshGeneratorCount(), 0u);
}

TEST_F(TextMeshGeneratorTest, CursorQueriesClampTheirIndex)
{
    const TextMeshGenerator& generator = Generate("abc");
    const Rectf rect{10.0f, 20.0f, 100.0f, 50.0f};
    EXPECT_EQ(generator.GetCursorPosition(rect, -5), generator.GetCursorPosition(rect, 0));
    // Index 3 is the place behind the last of the three letters, the highest one there is.
    EXPECT_EQ(generator.GetCursorPosition(rect, 99), generator.GetCursorPosition(rect, 3));
    // The point is taken relative to the rectangle: 13 from its left edge is 1 past the start of
    // the third letter at 12, so the index is 2.
    EXPECT_EQ(generator.GetCursorIndex(rect, Vector2f(10.0f + 13.0f, 25.0f)), 2);
}

TEST_F(TextMeshGeneratorTest, HostileSettingsStayFinite)
{
    struct Case
    {
        const char* text;
        float tabSize;
        float lineSpacing;
        float wrapWidth;
    };
    // The last quad has an aspect of 1e76, far beyond the range of a float, and the size tag asks
    // for the largest 32-bit int.
    for (const Case& c :
         {Case{"a\tb", NAN, 1.0f, 0.0f}, Case{"a\tb", 1e30f, 1.0f, 0.0f}, Case{"a\tb", -3.0f, 1.0f, 5.0f},
          Case{"a b", 4.0f, NAN, 1.0f}, Case{"<size=2147483647>a</size>", 4.0f, 1.0f, 0.0f},
          Case{"<quad width=1e38 height=1e-38>", 4.0f, 1.0f, 0.0f}})
    {
        // Called directly rather than through Generate to pass the tab size and line spacing of
        // the case.
        const TextMeshGenerator& generator =
            GetTextMeshGenerator(UTF16String(c.text), font, 0, 0, c.wrapWidth, c.tabSize, c.lineSpacing, true,
                                 false, ColorRGBA32(255, 255, 255, 255), 1.0f, 0, 0);
        ASSERT_NE(generator.GetMesh(), nullptr) << c.text;
        // Bad settings must not drop quads: "a b" still gives 4 * (3 + 1) = 16 vertices.
        EXPECT_EQ(generator.GetMesh()->GetVertexCount(), 4 * (std::string(c.text).size() + 1)) << c.text;
    }
}

TEST_F(TextMeshGeneratorTest, OverlongTextIsCutAtTheIndexLimit)
{
    LogCapture log;
    const TextMeshGenerator& generator = Generate(std::string(20000, 'x'));
    // The whole text would need 4 * 20001 = 80004 vertices. 65532 is 4 * 16383, the largest whole
    // number of quads whose vertex count fits in 16 bits.
    EXPECT_EQ(generator.GetMesh()->GetVertexCount(), 65532u);
    EXPECT_THAT(log.TakeMessages(),
                testing::Contains("String too long for TextMeshGenerator. Cutting off characters."));
}
} // namespace

namespace
{
TEST_F(TextMeshGeneratorTest, GeneratorsOutlivingTheirMeshLetItGoOnce)
{
    // At shutdown the object tables destroy the hidden meshes before the
    // cache is flushed.
    Mesh* mesh = Generate("bye").GetMesh();
    ASSERT_NE(mesh, nullptr);
    // From here the cached generator refers to a mesh that is gone, and the flush must cope with
    // that instead of destroying it again.
    DeleteSingleObject(mesh);
    FlushTextMeshGenerators();
    EXPECT_EQ(GetTextMeshGeneratorCount(), 0u);
}
} // namespace
