#include "tests/toolkit/InputDriver.h"
#include "tests/toolkit/WidgetFrameFixture.h"

#include "toolkit/UIRoot.h"

#include <gmock/gmock.h>

#include <memory>

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;
using Toolkit::AnchorSide;
using Toolkit::UIAnchor;
using Toolkit::UIRoot;

// A 1024 x 768 pixel screen.
class ScreenLayout : public WidgetFrameFixture
{
protected:
    void SetUp() override
    {
        WidgetFrameFixture::SetUp();
        screen = std::make_unique<InputDriver>(512, 384, 2.0f);
    }
    void TearDown() override
    {
        WidgetFrameFixture::TearDown();
        screen.reset();
    }

    std::unique_ptr<InputDriver> screen;
};

TEST_F(ScreenLayout, AFixedHeightRootScalesToTwoOverItsHeightAndKeepsAtLeastTwo)
{
    struct Case
    {
        int32_t fixedHeight;
        float scale;
        int32_t heldHeight;
    };
    for (const Case& c : {Case{800, 0.0025f, 800}, Case{1, 1.0f, 2}})
    {
        SCOPED_TRACE(c.fixedHeight);
        Ref<GameObject> owner = AddChild("ui root");
        Ref<UIRoot> root = owner->AddComponent<UIRoot>();
        root->followScreen = false;
        root->fixedHeight = c.fixedHeight;
        Frame(0.02);
        const Vector3 scale = owner->get_transform()->get_localScale();
        EXPECT_FLOAT_EQ(scale.x, c.scale);
        EXPECT_FLOAT_EQ(scale.y, c.scale);
        EXPECT_FLOAT_EQ(scale.z, c.scale);
        EXPECT_EQ(root->fixedHeight, c.heldHeight);
    }
    Ref<UIRoot> following = AddChild("following")->AddComponent<UIRoot>();
    Frame(0.02);
    EXPECT_EQ(following->fixedHeight, 768) << "following the screen holds its height";
    EXPECT_EQ(UIRoot::get_roots()->get_Count(), 3);
}

TEST_F(ScreenLayout, ATopRightAnchorOnAnUnclippedPanelLandsOnTheScreenCornerRoundedHalfToEven)
{
    struct Case
    {
        float offsetX;
        Vector3 expected;
    };
    for (const Case& c : {Case{0.0f, Vector3(512.0f, 384.0f, 0.0f)}, Case{-0.1f, Vector3(410.0f, 384.0f, 0.0f)}})
    {
        SCOPED_TRACE(c.offsetX);
        Ref<GameObject> owner = AddChild("corner");
        Ref<UIAnchor> anchor = owner->AddComponent<UIAnchor>();
        anchor->containerPanel = panel;
        anchor->side = AnchorSide::TopRight;
        anchor->offsetFraction = OrvexEngine::Vector2(c.offsetX, 0.0f);
        Frame(0.02);
        const Vector3 position = owner->get_transform()->get_localPosition();
        EXPECT_EQ(position.x, c.expected.x);
        EXPECT_EQ(position.y, c.expected.y);
    }
}

} // namespace
