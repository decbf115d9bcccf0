/*
 * Runs the toolkit's widget helpers against live engine objects and checks the depths, sizes,
 * bounds and colliders they produce. The fixture adds physics and a two-entry atlas to the widget
 * setup of its base, and the tests hang sprites of that atlas under the shared root or a child of
 * it. Sprites are unit-sized, so a transform's local scale is the widget's size, and expected
 * numbers follow from position, scale and pivot.
 */
#include "tests/toolkit/WidgetFrameFixture.h"

#include "Runtime/Physics/PhysicsClassList.h"
#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Texture2D.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIMath.h"
#include "toolkit/UISlicedSprite.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"

#include <gtest/gtest.h>

namespace
{

using brisol::Ref;
using OrvexEngine::Bounds;
using OrvexEngine::GameObject;
using OrvexEngine::Rect;
using OrvexEngine::Vector3;
using Toolkit::UIMath;
using Toolkit::UISprite;
using Toolkit::UITools;

Ref<brisol::String> S(const char* utf8)
{
    return brisol::NewStringFromUTF8(utf8);
}

// The checks are non-fatal, so one failure still reports the other components. The tolerance
// absorbs float error from chained transforms.
void ExpectVector(const Vector3& actual, const Vector3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Widgets with an atlas of a plain and a bordered entry, and physics, so
// colliders can be added.
class WidgetTools : public WidgetFrameFixture
{
protected:
    // The base SetUp calls this before it starts the engine, so the physics classes are known by
    // the time the PhysicsManager is made below.
    void RegisterTestClasses() override { RegisterPhysicsClasses(); }
    void SetUp() override
    {
        // The base has to run first: it starts the engine and makes the material that the atlas
        // setup below uses.
        WidgetFrameFixture::SetUp();
        RegisterPhysicsInternalCalls();
        PhysicsManager* physics = Make<PhysicsManager>();
        SetManagerInTable(kPhysicsManager, physics);
        physics->AwakeFromLoad(kDidLoadFromDisk);
        material->set_mainTexture(brisol::New<OrvexEngine::Texture2D>(256, 256));
        atlas = brisol::New<GameObject>(S("atlas"))->AddComponent<Toolkit::UIAtlas>();
        atlas->set_spriteMaterial(material);
        // Inner equals outer here, so this entry has no borders. The next one is inset by 8 on
        // each side: 8 - 0, 72 - 64, and 40 - 8 - 24 on the far sides.
        AddEntry("plain", Rect(0.0f, 0.0f, 32.0f, 32.0f), Rect(0.0f, 0.0f, 32.0f, 32.0f));
        AddEntry("frame", Rect(0.0f, 64.0f, 40.0f, 40.0f), Rect(8.0f, 72.0f, 24.0f, 24.0f));
    }
    void TearDown() override
    {
        // The derived reference goes before the base takes the engine down. The physics slot is
        // cleared after that, so the manager can still be found during the teardown.
        atlas = nullptr;
        WidgetFrameFixture::TearDown();
        SetManagerInTable(kPhysicsManager, nullptr);
    }

    void AddEntry(const char* name, Rect outer, Rect inner)
    {
        Ref<Toolkit::UIAtlasSprite> entry = brisol::New<Toolkit::UIAtlasSprite>();
        entry->name = S(name);
        entry->outer = outer;
        entry->inner = inner;
        atlas->sprites->Add(entry);
    }
    // The depth passed in replaces the one UITools::AddSprite chose, which lets a test lay out
    // depths with gaps.
    Ref<UISprite> AddSprite(const Ref<GameObject>& parent, int32_t depth, Vector3 position, Vector3 scale)
    {
        Ref<UISprite> sprite = UITools::AddSprite(parent, atlas, S("plain"));
        sprite->set_depth(depth);
        sprite->get_transform()->set_localPosition(position);
        sprite->get_transform()->set_localScale(scale);
        return sprite;
    }

    Ref<Toolkit::UIAtlas> atlas;
};

TEST_F(WidgetTools, AddedWidgetsComeNextInDepthAtAHundredUnitsOnTheParentsLayer)
{
    EXPECT_EQ(UITools::CalculateNextDepth(root), 0) << "no widgets";
    Ref<GameObject> parent = AddChild("parent");
    parent->set_layer(9);
    AddSprite(parent, 2, Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    AddSprite(parent, 5, Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    Ref<Toolkit::UIWidget> widget = UITools::AddWidget<UISprite>(parent);
    // The next depth is one above the highest in use, 5 + 1 = 6. The unused depths 3 and 4 are not
    // filled.
    EXPECT_EQ(widget->get_depth(), 6);
    ExpectVector(widget->get_transform()->get_localScale(), Vector3(100.0f, 100.0f, 1.0f), "scale");
    EXPECT_EQ(widget->get_gameObject()->get_layer(), 9);
    EXPECT_EQ(widget->get_transform()->get_parent(), parent->get_transform());
    EXPECT_EQ(widget->get_gameObject()->get_name()->ToUTF8(), "Sprite") << "named after its class";

    // With the new widget at depth 6 inactive, the highest active depth is 5 again, so the answer
    // is 6 and not 7.
    UITools::SetActive(widget->get_gameObject(), false);
    EXPECT_EQ(UITools::CalculateNextDepth(parent), 6) << "inactive widgets do not count";
}

TEST_F(WidgetTools, AddSpriteSlicesOnlyEntriesWithBorders)
{
    Ref<UISprite> plain = UITools::AddSprite(root, atlas, S("plain"));
    Ref<UISprite> framed = UITools::AddSprite(root, atlas, S("frame"));
    // Both calls return a UISprite reference, so the real class shows only through the cast. The
    // entry's borders decide which class is made.
    EXPECT_EQ(dynamic_cast<Toolkit::UISlicedSprite*>(plain.Get()), nullptr);
    ASSERT_NE(dynamic_cast<Toolkit::UISlicedSprite*>(framed.Get()), nullptr);
    EXPECT_EQ(framed->get_atlas(), atlas);
    EXPECT_EQ(framed->get_spriteName()->ToUTF8(), "frame");
    // The plain sprite took depth 0 on the empty root, so the framed one follows at 1.
    EXPECT_EQ(framed->get_depth(), 1);
}

TEST_F(WidgetTools, WidgetBoundsEncloseEveryActiveWidgetInTheAskedSpace)
{
    Ref<GameObject> group = AddChild("group");
    group->get_transform()->set_localPosition(Vector3(100.0f, 0.0f, 0.0f));
    group->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 1.0f));
    // Centre pivot: a 64 x 32 sprite at (10, 20) spans (-22, 4) to (42, 36).
    Ref<UISprite> a = AddSprite(group, 0, Vector3(10.0f, 20.0f, 0.0f), Vector3(64.0f, 32.0f, 1.0f));
    a->set_pivot(Toolkit::Pivot::Center);
    // Top-left pivot: from (50, -10) to (60, 0).
    Ref<UISprite> b = AddSprite(group, 1, Vector3(50.0f, 0.0f, 0.0f), Vector3(10.0f, 10.0f, 1.0f));
    b->set_pivot(Toolkit::Pivot::TopLeft);

    // In the group's own space its position and scale play no part: the left and top edges of the
    // union come from a, the right and bottom ones from b.
    const Bounds relative = UIMath::CalculateRelativeWidgetBounds(group->get_transform());
    ExpectVector(relative.get_min(), Vector3(-22.0f, -10.0f, 0.0f), "relative min");
    ExpectVector(relative.get_max(), Vector3(60.0f, 36.0f, 0.0f), "relative max");

    const Bounds world = UIMath::WorldWidgetBounds(group->get_transform());
    // World values are the relative ones doubled and moved by 100 in x: -22 * 2 + 100 = 56 and 60
    // * 2 + 100 = 220, while y runs from -10 * 2 to 36 * 2.
    ExpectVector(world.get_min(), Vector3(56.0f, -20.0f, 0.0f), "world min");
    ExpectVector(world.get_max(), Vector3(220.0f, 72.0f, 0.0f), "world max");

    // The two-argument form measures the second transform in the space of the first. For b alone
    // the left edge is 50 * 2 + 100 = 200.
    const Bounds inRoot = UIMath::CalculateRelativeWidgetBounds(root->get_transform(), b->get_transform());
    ExpectVector(inRoot.get_min(), Vector3(200.0f, -20.0f, 0.0f), "in the root's space");

    // Without b the right edge falls back from 60 to a's 42.
    UITools::SetActive(b->get_gameObject(), false);
    ExpectVector(UIMath::CalculateRelativeWidgetBounds(group->get_transform()).get_max(),
                 Vector3(42.0f, 36.0f, 0.0f), "inactive widgets are left out");

    Ref<GameObject> empty = AddChild("empty");
    empty->get_transform()->set_localPosition(Vector3(5.0f, 6.0f, 7.0f));
    ExpectVector(UIMath::WorldWidgetBounds(empty->get_transform()).get_center(), Vector3(5.0f, 6.0f, 7.0f),
                 "no widgets: at the transform");
    ExpectVector(UIMath::CalculateRelativeWidgetBounds(empty->get_transform()).get_size(),
                 Vector3(0.0f, 0.0f, 0.0f), "no widgets: zero-sized");
}

TEST_F(WidgetTools, ASpritesBoundsAsAWidgetLieInsideItsBorders)
{
    Ref<UISprite> framed = UITools::AddSprite(root, atlas, S("frame"));
    framed->set_pivot(Toolkit::Pivot::TopLeft);
    framed->get_transform()->set_localScale(Vector3(80.0f, 40.0f, 1.0f));
    // The argument's type picks the overload: a transform gives the whole rectangle, a widget
    // reference the area inside its borders.
    const Vector3 outer = UIMath::CalculateRelativeWidgetBounds(root->get_transform(), framed->get_transform())
                              .get_size();
    ExpectVector(outer, Vector3(80.0f, 40.0f, 0.0f), "the whole rectangle");
    // 8-pixel borders on a 40-pixel entry shown 80 x 40.
    const Vector3 inner =
        UIMath::CalculateRelativeWidgetBounds(root->get_transform(), Ref<Toolkit::UIWidget>(framed)).get_size();
    // Borders keep their 8 units when the sprite is stretched: 80 - 16 = 64 and 40 - 16 = 24.
    // Borders scaled along with the width would leave 48.
    ExpectVector(inner, Vector3(64.0f, 24.0f, 0.0f), "inside the borders");
}

TEST_F(WidgetTools, AWidgetColliderIsATriggerBoxAroundTheWidgetsInFrontOfThem)
{
    Ref<GameObject> button = AddChild("button");
    AddSprite(button, 3, Vector3(10.0f, 20.0f, 0.0f), Vector3(64.0f, 32.0f, 1.0f))
        ->set_pivot(Toolkit::Pivot::Center);
    button->AddComponent<OrvexEngine::SphereCollider>();
    Ref<OrvexEngine::BoxCollider> box = UITools::AddWidgetCollider(button);
    ASSERT_TRUE(box);
    // The box lies at a quarter unit times 4, one more than the sprite's depth of 3, towards
    // negative z.
    ExpectVector(box->get_center(), Vector3(10.0f, 20.0f, -1.0f), "centre, a quarter unit per depth");
    ExpectVector(box->get_size(), Vector3(64.0f, 32.0f, 0.0f), "size");
    // The sphere is looked for after a stepped frame, so a removal that waits for the end of the
    // frame is counted too.
    Frame(0.02);
    EXPECT_FALSE(button->GetComponent<OrvexEngine::SphereCollider>()) << "the other shape is replaced";
    EXPECT_EQ(UITools::AddWidgetCollider(button), box) << "a box is reused";
    EXPECT_FALSE(UITools::AddWidgetCollider(nullptr));
}

TEST_F(WidgetTools, PixelPerfectRoundsPlainObjectsAndLetsWidgetsSnapThemselves)
{
    Ref<GameObject> plain = AddChild("plain");
    plain->get_transform()->set_localPosition(Vector3(0.5f, 1.5f, 2.5f));
    plain->get_transform()->set_localScale(Vector3(1.4f, 2.5f, 1.0f));
    Ref<UISprite> sprite = AddSprite(plain, 0, Vector3(3.3f, 0.0f, 0.0f), Vector3(5.0f, 5.0f, 1.0f));
    UITools::MakePixelPerfect(plain->get_transform());
    // 0.5 becomes 0 and 2.5 becomes 2, where rounding halves up would give 1 and 3.
    ExpectVector(plain->get_transform()->get_localPosition(), Vector3(0.0f, 2.0f, 2.0f), "halves to even");
    ExpectVector(plain->get_transform()->get_localScale(), Vector3(1.0f, 2.0f, 1.0f), "scale");
    // The call on the parent reaches its children. The sprite goes from 5 x 5 to the 32 x 32 of
    // its entry instead of having its scale rounded.
    ExpectVector(sprite->get_transform()->get_localScale(), Vector3(32.0f, 32.0f, 1.0f),
                 "the sprite took its entry's size");
}

TEST_F(WidgetTools, OpenURLStartsARequest)
{
    // Just the returned request object is checked, not its outcome, so nothing has to answer at
    // the address.
    Ref<OrvexEngine::WWW> request = UITools::OpenURL(S("http://127.0.0.1:9/"));
    EXPECT_TRUE(request);
}

} // namespace
