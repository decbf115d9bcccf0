/*
 * Checks atlas lookups and the geometry that plain, sliced, tiled and filled sprites produce from
 * them. The base fixture puts three entries in an atlas over a 256 by 256 texture, and a sprite
 * finds its rectangle there by name. Apart from the test that renders through the panel, geometry
 * is read through Filled, which asks the sprite directly. Its vertices are in widget-local units,
 * so expected positions are pixels divided by the transform's scale.
 */
#include "tests/toolkit/WidgetFrameFixture.h"

#include "scriptapi/Texture2D.h"
#include "tests/support/LogCapture.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIFilledSprite.h"
#include "toolkit/UISlicedSprite.h"
#include "toolkit/UISprite.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{

using brisol::Ref;
using OrvexEngine::Rect;
using OrvexEngine::Vector3;
using ::testing::ElementsAre;
using Toolkit::AtlasCoordinates;
using Toolkit::UIAtlas;
using Toolkit::UIAtlasSprite;
using Toolkit::UISprite;

Ref<brisol::String> S(const char* utf8)
{
    return brisol::NewStringFromUTF8(utf8);
}

// Inner equal to outer means an entry without borders; a test that wants borders changes inner
// afterwards.
Ref<UIAtlasSprite> Entry(const char* name, Rect outer)
{
    Ref<UIAtlasSprite> entry = brisol::New<UIAtlasSprite>();
    entry->name = S(name);
    entry->outer = outer;
    entry->inner = outer;
    return entry;
}

std::vector<std::string> Names(const Ref<brisol::List<Ref<brisol::String>>>& names)
{
    std::vector<std::string> texts;
    for (int32_t index = 0; index < names->get_Count(); ++index)
        texts.push_back(names->get_Item(index)->ToUTF8());
    return texts;
}

// Holds the shared atlas. Atlases made here use the fixture's one material, so the texture set in
// SetUp serves them all.
class AtlasesAndSprites : public WidgetFrameFixture
{
protected:
    void SetUp() override
    {
        WidgetFrameFixture::SetUp();
        // Texture coordinates below are pixels divided by this 256, a power of two, so the
        // quotients are exact in float.
        material->set_mainTexture(brisol::New<OrvexEngine::Texture2D>(256, 256));
        atlas = MakeAtlas("atlas");
        atlas->sprites->Add(Entry("frame", Rect(0.0f, 0.0f, 64.0f, 32.0f)));
        atlas->sprites->Add(Entry("button", Rect(64.0f, 0.0f, 63.0f, 32.0f)));
        // The second "frame" is smaller, so its width tells which of the two a lookup returned.
        atlas->sprites->Add(Entry("frame", Rect(0.0f, 64.0f, 8.0f, 8.0f)));
    }
    void TearDown() override
    {
        atlas = nullptr;
        WidgetFrameFixture::TearDown();
    }

    Ref<UIAtlas> MakeAtlas(const char* name)
    {
        Ref<UIAtlas> made = brisol::New<OrvexEngine::GameObject>(S(name))->AddComponent<UIAtlas>();
        made->set_spriteMaterial(material);
        return made;
    }
    Ref<UISprite> AddSprite(const char* spriteName)
    {
        Ref<UISprite> sprite = AddChild("sprite")->AddComponent<UISprite>();
        sprite->set_spriteName(S(spriteName));
        sprite->set_atlas(atlas);
        return sprite;
    }

    Ref<UIAtlas> atlas;
};

TEST_F(AtlasesAndSprites, LookupsAreExactAndTheFirstOfEqualNamesWins)
{
    LogCapture log;
    EXPECT_EQ(atlas->GetSprite(S("frame"))->outer.width, 64.0f);
    EXPECT_TRUE(atlas->GetSprite(S("Frame")).IsNull()) << "case-sensitive";
    // An empty name is more than a miss: it also logs a message, while the lookup of "Frame" above
    // stays silent.
    EXPECT_TRUE(atlas->GetSprite(S("")).IsNull());
    EXPECT_THAT(log.TakeMessages(), ElementsAre(Toolkit::Literals::kEmptySpriteNameMessage));
    atlas->sprites->Add(Entry("Arrow", Rect(0.0f, 0.0f, 1.0f, 1.0f)));
    // The list is sorted rather than in order of adding, which was frame, button, frame, Arrow,
    // and it keeps duplicates.
    EXPECT_THAT(Names(atlas->GetListOfSprites()), ElementsAre("Arrow", "button", "frame", "frame"));
}

TEST_F(AtlasesAndSprites, ReplacementsAnswerForTheAtlasAndNeverFormACycle)
{
    Ref<UIAtlas> b = MakeAtlas("b");
    b->sprites->Add(Entry("only-in-b", Rect(0.0f, 0.0f, 4.0f, 4.0f)));
    atlas->set_replacement(b);
    EXPECT_FALSE(atlas->GetSprite(S("only-in-b")).IsNull());
    EXPECT_EQ(atlas->get_replacement(), b);

    // The refused self-reference also clears the earlier replacement b instead of keeping it.
    atlas->set_replacement(atlas);
    EXPECT_FALSE(atlas->get_replacement()) << "an atlas never replaces itself";

    atlas->set_replacement(b);
    // The newer link wins: atlas pointed to b, so b pointing to atlas makes atlas drop its own.
    b->set_replacement(atlas);
    EXPECT_EQ(b->get_replacement(), atlas);
    EXPECT_FALSE(atlas->get_replacement()) << "the two-atlas cycle is broken";

    LogCapture log;
    Ref<UIAtlas> c = MakeAtlas("c");
    c->set_replacement(b);
    // The links c to b and b to atlas already stand, so accepting c would close the loop; atlas
    // then answers from its own entries.
    atlas->set_replacement(c);
    EXPECT_THAT(log.TakeMessages(), ElementsAre(Toolkit::Literals::kReplacementCycleMessage))
        << "a -> c -> b -> a would loop";
    EXPECT_FALSE(atlas->get_replacement());
    EXPECT_FALSE(atlas->GetSprite(S("frame")).IsNull()) << "lookups still end";
}

TEST_F(AtlasesAndSprites, PixelSizeIsClampedAndUnitsConvertBothWays)
{
    // Pixel size is held between 0.25 and 4, so 10 and 0.1 land on the two ends.
    atlas->set_pixelSize(10.0f);
    EXPECT_EQ(atlas->get_pixelSize(), 4.0f);
    atlas->set_pixelSize(0.1f);
    EXPECT_EQ(atlas->get_pixelSize(), 0.25f);

    // Changing the unit converts the entries' rectangles. Pixels count down from the top and
    // texture coordinates up from the bottom, so y becomes 1 - (0 + 32) / 256 = 0.875; the sizes
    // become 64 / 256 and 32 / 256.
    atlas->set_coordinates(AtlasCoordinates::TexCoords);
    const Rect uv = atlas->GetSprite(S("frame"))->outer;
    EXPECT_FLOAT_EQ(uv.x, 0.0f);
    EXPECT_FLOAT_EQ(uv.y, 0.875f);
    EXPECT_FLOAT_EQ(uv.width, 0.25f);
    EXPECT_FLOAT_EQ(uv.height, 0.125f);
    atlas->set_coordinates(AtlasCoordinates::Pixels);
    const Rect back = atlas->GetSprite(S("frame"))->outer;
    EXPECT_EQ(back.width, 64.0f);
    EXPECT_EQ(back.height, 32.0f);
    EXPECT_EQ(back.y, 0.0f);
}

TEST_F(AtlasesAndSprites, ASpriteTakesItsEntrysTextureRectangle)
{
    Ref<UISprite> sprite = AddSprite("frame");
    // The atlas still holds pixels here; the sprite converts for itself and arrives at the same
    // numbers.
    const Rect uv = sprite->get_outerUV();
    EXPECT_FLOAT_EQ(uv.x, 0.0f);
    EXPECT_FLOAT_EQ(uv.y, 0.875f);
    EXPECT_FLOAT_EQ(uv.width, 0.25f);
    EXPECT_FLOAT_EQ(uv.height, 0.125f);

    Ref<UISprite> missing = AddSprite("no-such-sprite");
    ASSERT_FALSE(missing->get_atlasSprite().IsNull());
    EXPECT_EQ(missing->get_spriteName()->ToUTF8(), "frame") << "a missing name shows the first entry";
}

TEST_F(AtlasesAndSprites, SnappingSizesToTheEntryAndCentresOddSizes)
{
    struct Case
    {
        const char* name;
        float x, y, z;
        Vector3 scale;
    };
    // Whole-pixel edges decide the centre: 64 wide around 10 runs from -22 to 42, and 63 wide
    // around 10.5 from -21 to 42. Both heights are even, so y goes from 4.6 to 5, and z is
    // flattened to 0.
    for (const Case& c : {Case{"frame", 10.0f, 5.0f, 0.0f, Vector3(64.0f, 32.0f, 1.0f)},
                          Case{"button", 10.5f, 5.0f, 0.0f, Vector3(63.0f, 32.0f, 1.0f)}})
    {
        Ref<UISprite> sprite = AddSprite(c.name);
        sprite->set_pivot(Toolkit::Pivot::Center);
        sprite->get_transform()->set_localPosition(Vector3(10.3f, 4.6f, 0.2f));
        sprite->SnapToPixels();
        const Vector3 position = sprite->get_transform()->get_localPosition();
        const Vector3 scale = sprite->get_transform()->get_localScale();
        EXPECT_EQ(position.x, c.x) << c.name;
        EXPECT_EQ(position.y, c.y) << c.name;
        EXPECT_EQ(position.z, c.z) << c.name;
        EXPECT_EQ(scale.x, c.scale.x) << c.name;
        EXPECT_EQ(scale.y, c.scale.y) << c.name;
        EXPECT_EQ(scale.z, c.scale.z) << c.name;
    }
}

TEST_F(AtlasesAndSprites, ASpriteDrawsOneQuadThroughItsPanel)
{
    Ref<UISprite> sprite = AddSprite("frame");
    sprite->get_transform()->set_localScale(Vector3(64.0f, 32.0f, 1.0f));
    Frame(0.05);
    Frame(0.05);
    ASSERT_EQ(panel->get_drawCalls()->count, 1);
    EXPECT_EQ(panel->get_drawCalls()->get_Item(0)->get_triangleCount(), 2);
    // The first corner is the right-top one: x = 0 + 0.25 and y = 0.875 + 0.125 = 1.
    EXPECT_EQ(sprite->geometry->uvs->get_Item(0).x, 0.25f);
    EXPECT_EQ(sprite->geometry->uvs->get_Item(0).y, 1.0f);
}

// What a sprite's FillGeometry appends, in widget-local units.
struct Filled
{
    explicit Filled(UISprite& sprite)
        : vertices(brisol::New<Toolkit::GrowableList<Vector3>>()),
          uvs(brisol::New<Toolkit::GrowableList<OrvexEngine::Vector2>>()),
          colors(brisol::New<Toolkit::GrowableList<OrvexEngine::Color32>>())
    {
        // No frame runs here, so the texture rectangles are brought up to date by hand before the
        // geometry that uses them.
        sprite.UpdateUVs(true);
        sprite.FillGeometry(*vertices, *uvs, *colors);
    }
    // The four column positions of a nine-slice: cells are column-major,
    // each quad's corners right-top, right-bottom, left-bottom, left-top.
    std::vector<float> Columns() const
    {
        // Three cells of four vertices make 12 per column, so vertices 0, 12 and 24 lie on the
        // right edges of the three columns, and vertex 2 on the left edge of the first. This holds
        // only for a full 36-vertex slice.
        return {vertices->get_Item(2).x, vertices->get_Item(0).x, vertices->get_Item(12).x,
                vertices->get_Item(24).x};
    }

    Ref<Toolkit::GrowableList<Vector3>> vertices;
    Ref<Toolkit::GrowableList<OrvexEngine::Vector2>> uvs;
    Ref<Toolkit::GrowableList<OrvexEngine::Color32>> colors;
};

class SlicedAndTiledSprites : public AtlasesAndSprites
{
protected:
    void SetUp() override
    {
        AtlasesAndSprites::SetUp();
        Ref<UIAtlasSprite> framed = Entry("framed", Rect(0.0f, 0.0f, 48.0f, 48.0f));
        framed->inner = Rect(16.0f, 16.0f, 16.0f, 16.0f);
        atlas->sprites->Add(framed);
    }
    // The scale is the widget's size in pixels, so width decides how large a share the 16-pixel
    // borders of "framed" take.
    template <typename Sprite>
    Ref<Sprite> Add(float width)
    {
        Ref<Sprite> sprite = AddChild("sliced")->AddComponent<Sprite>();
        sprite->set_spriteName(S("framed"));
        sprite->set_atlas(atlas);
        sprite->get_transform()->set_localScale(Vector3(width, 48.0f, 1.0f));
        return sprite;
    }
};

TEST_F(SlicedAndTiledSprites, BordersKeepTheirPixelsAndOverflowFromTheAnchoredSide)
{
    struct Case
    {
        float width;
        Toolkit::Pivot pivot;
        std::vector<float> columns;
    };
    // A border takes 16 / 40 = 0.4 of the first width, leaving 0.2 for the centre. At 20 it takes
    // 0.8, both together 1.6: the centre shrinks to nothing and the rest spills out on the side
    // away from the pivot, to 1.6 for a left pivot and to -0.6 for a right one.
    for (const Case& c : {Case{40.0f, Toolkit::Pivot::TopLeft, {0.0f, 0.4f, 0.6f, 1.0f}},
                          Case{20.0f, Toolkit::Pivot::TopLeft, {0.0f, 0.8f, 0.8f, 1.6f}},
                          Case{20.0f, Toolkit::Pivot::Right, {-0.6f, 0.2f, 0.2f, 1.0f}}})
    {
        Ref<Toolkit::UISlicedSprite> sprite = Add<Toolkit::UISlicedSprite>(c.width);
        // Setting the border scale makes the sprite take the texture's width as its reference, so
        // borders come out in texture pixels.
        sprite->set_borderScale(1.0f);
        ASSERT_EQ(sprite->referenceWidth, 256) << "the atlas texture's width is adopted";
        sprite->set_pivot(c.pivot);
        const Filled filled(*sprite);
        // Nine quads of four, even when the centre has no width; Columns would read past the end
        // of a shorter list.
        ASSERT_EQ(filled.vertices->count, 36);
        const std::vector<float> columns = filled.Columns();
        for (size_t index = 0; index < 4; ++index)
            EXPECT_NEAR(columns[index], c.columns[index], 1e-5f) << c.width << " wide, column " << index;
    }
}

TEST_F(SlicedAndTiledSprites, TheCentreCanBeLeftOutAndAnEntryWithoutBordersIsOneQuad)
{
    Ref<Toolkit::UISlicedSprite> sprite = Add<Toolkit::UISlicedSprite>(40.0f);
    sprite->set_fillCenter(false);
    EXPECT_EQ(Filled(*sprite).vertices->count, 32);
    // The centre is still switched off, yet an entry without borders has no centre to leave out
    // and is drawn whole.
    sprite->set_spriteName(S("button"));
    EXPECT_EQ(Filled(*sprite).vertices->count, 4);
}

TEST_F(SlicedAndTiledSprites, AWidgetOfNoSizeAppendsNothing)
{
    for (float width : {0.0f, -40.0f})
    {
        Ref<Toolkit::UISlicedSprite> sprite = Add<Toolkit::UISlicedSprite>(width);
        EXPECT_EQ(Filled(*sprite).vertices->count, 0) << width;
    }
}

TEST_F(SlicedAndTiledSprites, ABorderScaleWithoutAnAtlasTextureKeepsTheReferenceWidth)
{
    LogCapture log;
    Ref<Toolkit::UISlicedSprite> sprite = AddChild("bare")->AddComponent<Toolkit::UISlicedSprite>();
    // Without a texture to measure, the new scale is stored but the reference stays at 1024, with
    // one warning.
    sprite->set_borderScale(2.0f);
    EXPECT_EQ(sprite->get_borderScale(), 2.0f);
    EXPECT_EQ(sprite->referenceWidth, 1024);
    EXPECT_THAT(log.TakeMessages(), ElementsAre(Toolkit::Literals::kBorderScaleNoTextureWarning));
}

TEST_F(SlicedAndTiledSprites, TilesRepeatAndTheLastIsCutAtTheEdge)
{
    struct Case
    {
        OrvexEngine::Vector2 tiling;
        int32_t quads;
    };
    LogCapture log;
    // A started tile counts as a quad: 2.5 across gives 3, and 0.001 still gives 1, without a
    // message.
    for (const Case& c : {Case{{2.0f, 1.0f}, 2}, Case{{2.5f, 1.0f}, 3}, Case{{0.001f, 1.0f}, 1}})
    {
        Ref<Toolkit::UITiledSprite> sprite = Add<Toolkit::UITiledSprite>(40.0f);
        sprite->set_tiling(c.tiling);
        EXPECT_EQ(Filled(*sprite).vertices->count, 4 * c.quads) << c.tiling.x;
    }
    EXPECT_TRUE(log.TakeMessages().empty());

    Ref<Toolkit::UITiledSprite> halves = Add<Toolkit::UITiledSprite>(40.0f);
    halves->set_tiling(OrvexEngine::Vector2(2.5f, 1.0f));
    const Filled filled(*halves);
    // Vertex 8 is the right-top corner of the third quad. That tile is half as wide, so its
    // texture stops at 16 + 8 pixels, halfway through the 16-pixel centre.
    EXPECT_FLOAT_EQ(filled.vertices->get_Item(8).x, 1.0f) << "the third tile ends at the edge";
    EXPECT_FLOAT_EQ(filled.uvs->get_Item(8).x, (16.0f + 8.0f) / 256.0f) << "showing half the rectangle";

    Ref<Toolkit::UITiledSprite> many = Add<Toolkit::UITiledSprite>(40.0f);
    many->set_tiling(OrvexEngine::Vector2(50.0f, 1.0f));
    EXPECT_GE(Filled(*many).vertices->count, 4 * 20 * 20);
    EXPECT_EQ(log.TakeMessages().size(), 1u) << "too many tiles are reported and capped";
}

TEST_F(AtlasesAndSprites, FilledSpritesShowTheirFractionQuarterByQuarter)
{
    Ref<Toolkit::UIFilledSprite> sprite = AddChild("dial")->AddComponent<Toolkit::UIFilledSprite>();
    sprite->set_spriteName(S("frame"));
    sprite->set_atlas(atlas);
    sprite->set_fillAmount(1.5f);
    EXPECT_EQ(sprite->get_fillAmount(), 1.0f);
    sprite->set_fillAmount(-1.0f);
    EXPECT_EQ(sprite->get_fillAmount(), 0.0f);

    struct Case
    {
        Toolkit::FillDirection direction;
        float fill;
        int32_t vertices;
    };
    using Toolkit::FillDirection;
    // Radial360 spends one quad on each quarter reached, so 0.25 gives 4 vertices and 0.75 gives
    // 12. Radial180 at 0.5 needs one quad, as does a half-filled Radial90. An empty Radial90
    // appends nothing, but an empty horizontal fill still appends its quad.
    for (const Case& c : {Case{FillDirection::Radial360, 0.25f, 4}, Case{FillDirection::Radial360, 0.5f, 8},
                          Case{FillDirection::Radial360, 0.75f, 12}, Case{FillDirection::Radial360, 1.0f, 16},
                          Case{FillDirection::Radial90, 0.0f, 0}, Case{FillDirection::Radial90, 0.5f, 4},
                          Case{FillDirection::Radial180, 0.5f, 4}, Case{FillDirection::Horizontal, 0.0f, 4}})
    {
        sprite->set_fillDirection(c.direction);
        sprite->set_fillAmount(c.fill);
        EXPECT_EQ(Filled(*sprite).vertices->count, c.vertices)
            << static_cast<int>(c.direction) << " at " << c.fill;
    }

    // Each quarter is whole: from the top centre counter-clockwise, at 0.5
    // the wedge covers the two left-hand quadrants, nothing right of the
    // centre.
    sprite->set_fillDirection(FillDirection::Radial360);
    sprite->set_fillAmount(0.5f);
    const Filled half(*sprite);
    for (int32_t index = 0; index < half.vertices->count; ++index)
        EXPECT_LE(half.vertices->get_Item(index).x, 0.5f + 1e-6f) << index;
}

TEST(FilledSpriteCorners, RotateMovesEachCornerUpAndSwapsItsCoordinates)
{
    // Each corner goes to the next index and the last wraps to the first, with x and y exchanged:
    // corner 3, (1, 0), becomes entry 0 as (0, 1).
    OrvexEngine::Vector2 corners[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    Toolkit::UIFilledSprite::Rotate(corners, 1);
    const float expected[4][2] = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    for (int index = 0; index < 4; ++index)
    {
        EXPECT_EQ(corners[index].x, expected[index][0]) << index;
        EXPECT_EQ(corners[index].y, expected[index][1]) << index;
    }
}

} // namespace
