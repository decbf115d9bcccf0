/*
 * Checks how a sprite's scale is split between a new parent, the pivot, and the sprite itself. The
 * fixture holds one atlas entry and one panel; Shown hangs a sprite with the given scale under
 * that panel and steps a frame, in which the split takes place. The tests then read the ratios,
 * the chain of parents and the two scales. The layout tier must be chosen before Shown is called,
 * since it decides whether a pivot is made at all. Scales that cannot be split must leave the
 * sprite where it was, with a warning.
 */
#include "game/objects/SpriteScaleNormalizer.h"
#include "game/screens/UIManager.h"
#include "tests/game/objects/PickupFrameFixture.h"
#include "toolkit/UIAtlas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace
{
using ::testing::IsEmpty;

// A 100 x 50 atlas entry under a UI parent, shown at a chosen scale, in the
// layout the UI is authored in.
class SpriteScaleNormalizerTest : public PickupFrameTest
{
protected:
    void SetUp() override
    {
        PickupFrameTest::SetUp();
        UseLayout(0);
        m_Atlas = Make("Atlas")->AddComponent<Toolkit::UIAtlas>();
        Ref<Toolkit::UIAtlasSprite> entry = brisol::New<Toolkit::UIAtlasSprite>();
        entry->name = Text("banner");
        // The ratios are the scale divided by this size: a scale of 50 x 50 gives 50 / 100 = 0.5
        // across and 50 / 50 = 1 down.
        entry->outer = OrvexEngine::Rect(10.0f, 20.0f, 100.0f, 50.0f);
        entry->inner = entry->outer;
        m_Atlas->sprites->Add(entry);
        m_Parent = Make("Panel");
        // The panel is off the origin so that local and world positions differ. A pivot given the
        // sprite's world position instead of its local one would fail the position checks.
        m_Parent->get_transform()->set_localPosition(Vector3(1.0f, 2.0f, 3.0f));
    }

    Ref<Game::SpriteScaleNormalizer> Shown(Vector3 scale)
    {
        Ref<OrvexEngine::GameObject> holder = Make("Banner");
        // The object is off while it is put together, so the normalizer starts with the parent,
        // scale, atlas and sprite name all in place.
        holder->SetActive(false);
        holder->get_transform()->set_parent(m_Parent->get_transform());
        holder->get_transform()->set_localPosition(Vector3(30.0f, -40.0f, 0.0f));
        holder->get_transform()->set_localScale(scale);
        Ref<Toolkit::UISprite> sprite = holder->AddComponent<Toolkit::UISprite>();
        sprite->set_atlas(m_Atlas);
        sprite->set_spriteName(Text("banner"));
        Ref<Game::SpriteScaleNormalizer> normalizer = holder->AddComponent<Game::SpriteScaleNormalizer>();
        holder->SetActive(true);
        Frame(0.02);
        return normalizer;
    }

    // The size the sprite is drawn at, through its pivot.
    static Vector3 ShownSize(const Ref<Game::SpriteScaleNormalizer>& normalizer)
    {
        // The two scales multiply along the chain of parents: a sprite of 100 under a pivot of 0.5
        // is drawn at 50. z is fixed at 0 so that whole vectors can be compared without it.
        const Vector3 own = normalizer->get_transform()->get_localScale();
        const Vector3 pivot = normalizer->get_transform()->get_parent()->get_localScale();
        return Vector3(own.x * pivot.x, own.y * pivot.y, 0.0f);
    }

    void UseLayout(int32_t tier)
    {
        Game::UIManager& manager = *m_Screens;
        manager.atlasTier = tier;
    }

    Ref<Toolkit::UIAtlas> m_Atlas;
    Ref<OrvexEngine::GameObject> m_Parent;
};

TEST_F(SpriteScaleNormalizerTest, ThePivotTakesTheUniformPartAndTheSpriteStretchesAlongOneAxis)
{
    struct Case
    {
        Vector3 scale;
        float ratioX;
        float ratioY;
        Vector3 pivot;
        Vector3 sprite;
    };
    // The pivot takes the smaller ratio on both axes and the sprite keeps the scale divided by it.
    // For 300 x 75 the ratios are 3 and 1.5, the pivot gets 1.5, and the sprite 300 / 1.5 = 200 by
    // 75 / 1.5 = 50.
    const Case cases[] = {
        {Vector3(200.0f, 50.0f, 1.0f), 2.0f, 1.0f, Vector3(1.0f, 1.0f, 1.0f), Vector3(200.0f, 50.0f, 0.0f)},
        {Vector3(100.0f, 100.0f, 1.0f), 1.0f, 2.0f, Vector3(1.0f, 1.0f, 1.0f), Vector3(100.0f, 100.0f, 0.0f)},
        {Vector3(50.0f, 50.0f, 1.0f), 0.5f, 1.0f, Vector3(0.5f, 0.5f, 1.0f), Vector3(100.0f, 100.0f, 0.0f)},
        {Vector3(300.0f, 75.0f, 1.0f), 3.0f, 1.5f, Vector3(1.5f, 1.5f, 1.0f), Vector3(200.0f, 50.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.scale.x << " x " << c.scale.y);
        const Ref<Game::SpriteScaleNormalizer> normalizer = Shown(c.scale);
        EXPECT_FLOAT_EQ(normalizer->RatioX, c.ratioX);
        EXPECT_FLOAT_EQ(normalizer->RatioY, c.ratioY);
        ASSERT_TRUE(OrvexEngine::Object::op_Implicit(normalizer->Pivot));
        const Ref<OrvexEngine::Transform> pivot = normalizer->Pivot->get_transform();
        // The pivot is put between the panel and the sprite and takes over the sprite's old local
        // position, so the sprite stays in its place on the panel.
        EXPECT_EQ(normalizer->get_transform()->get_parent().Get(), pivot.Get());
        EXPECT_EQ(pivot->get_parent().Get(), m_Parent->get_transform().Get());
        EXPECT_EQ(pivot->get_localPosition(), Vector3(30.0f, -40.0f, 0.0f));
        EXPECT_EQ(pivot->get_localScale(), c.pivot);
        // The toolkit keeps a widget's z scale at 1 after the split's 0.
        const Vector3 sprite = normalizer->get_transform()->get_localScale();
        EXPECT_EQ(Vector3(sprite.x, sprite.y, 0.0f), c.sprite);
        EXPECT_EQ(ShownSize(normalizer), Vector3(c.scale.x, c.scale.y, 0.0f));
    }
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), IsEmpty());
}

TEST_F(SpriteScaleNormalizerTest, UnderAnotherLayoutOnlyTheRatiosAreTaken)
{
    UseLayout(2);
    // At tier 0 this same scale is split with a pivot of 0.5. Here the ratios are still worked
    // out, but parent and scale must stay untouched.
    const Ref<Game::SpriteScaleNormalizer> normalizer = Shown(Vector3(50.0f, 50.0f, 1.0f));
    EXPECT_FLOAT_EQ(normalizer->RatioX, 0.5f);
    EXPECT_FLOAT_EQ(normalizer->RatioY, 1.0f);
    EXPECT_TRUE(normalizer->Pivot.IsNull());
    EXPECT_EQ(normalizer->get_transform()->get_parent().Get(), m_Parent->get_transform().Get());
    EXPECT_EQ(normalizer->get_transform()->get_localScale(), Vector3(50.0f, 50.0f, 1.0f));
}

TEST_F(SpriteScaleNormalizerTest, ASecondStartSplitsNothingMore)
{
    const Ref<Game::SpriteScaleNormalizer> normalizer = Shown(Vector3(50.0f, 50.0f, 1.0f));
    const Ref<OrvexEngine::GameObject> pivot = normalizer->Pivot;
    // The start is sent again by hand. Splitting the sprite's new scale of 100 x 100 once more
    // would give ratios 1 and 2 and a second pivot of 1, and the drawn size would read 100 instead
    // of 50.
    normalizer->get_gameObject()->SendMessage(Text("Start"));
    EXPECT_EQ(normalizer->Pivot.Get(), pivot.Get());
    EXPECT_EQ(pivot->get_transform()->get_parent().Get(), m_Parent->get_transform().Get());
    EXPECT_EQ(pivot->get_transform()->get_localPosition(), Vector3(30.0f, -40.0f, 0.0f));
    EXPECT_EQ(ShownSize(normalizer), Vector3(50.0f, 50.0f, 0.0f));
}

// A zero or broken scale, or a sprite without an atlas entry, has no uniform
// part: the split used to give the sprite an endless or NaN scale.
TEST_F(SpriteScaleNormalizerTest, AScaleWithoutAUniformPartIsLeftAsItIsWithAWarning)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both axes need the check, not just the smaller ratio: with an infinite height the smaller
    // ratio is an ordinary 0.5, yet the sprite would be left with an infinite y scale. A zero
    // ratio would be divided by, and a negative one would turn the pivot over.
    for (const Vector3 scale :
         {Vector3(0.0f, 50.0f, 1.0f), Vector3(50.0f, 0.0f, 1.0f), Vector3(-50.0f, 50.0f, 1.0f),
          Vector3(nan, 50.0f, 1.0f), Vector3(50.0f, std::numeric_limits<float>::infinity(), 1.0f)})
    {
        SCOPED_TRACE(testing::Message() << scale.x << " x " << scale.y);
        const Ref<Game::SpriteScaleNormalizer> normalizer = Shown(scale);
        EXPECT_TRUE(normalizer->Pivot.IsNull());
        EXPECT_EQ(normalizer->get_transform()->get_parent().Get(), m_Parent->get_transform().Get());
        EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 1u);
    }

    // Without the entry there is no size to divide by. The scale is one that splits in the other
    // tests, so only the empty atlas can be the cause of the warning.
    m_Atlas->sprites->Clear();
    const Ref<Game::SpriteScaleNormalizer> empty = Shown(Vector3(50.0f, 50.0f, 1.0f));
    EXPECT_TRUE(empty->Pivot.IsNull());
    EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 1u);

    // Nothing here adds a sprite, so the normalizer has to notice that by itself and warn without
    // logging an error.
    Ref<Game::SpriteScaleNormalizer> bare = Make("Bare")->AddComponent<Game::SpriteScaleNormalizer>();
    Frame(0.02);
    EXPECT_TRUE(bare->Pivot.IsNull());
    EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 1u);
    EXPECT_THAT(MessagesOfType(kLogTypeError), IsEmpty());
}
} // namespace
