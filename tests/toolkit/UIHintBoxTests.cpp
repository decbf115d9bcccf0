// The hint box on a 640 x 1136-pixel desktop screen, without a UI camera:
// its place is worked out in screen pixels from the centre.
#include "tests/toolkit/EventFrameFixture.h"
#include "tests/toolkit/FontFrameFixture.h"

#include "toolkit/UIHintBox.h"

#include <gtest/gtest.h>

namespace
{

using brisol::Ref;
using OrvexEngine::Vector3;
using Toolkit::UIHintBox;

// ShowText is static and finds its box through UIHintBox::instance, so each test makes a single
// box. The fixture keeps the label apart from the box, which lets a test read the text after the
// box component is destroyed.
class HintBoxes : public EventFrameFixture
{
protected:
    int Platform() override { return 1; }

    // A box whose label sits 5 pixels in from the background's corner.
    Ref<UIHintBox> MakeBox()
    {
        Ref<OrvexEngine::GameObject> box = AddChild("hint");
        Ref<Toolkit::UISprite> background =
            brisol::New<OrvexEngine::GameObject>(S("background"))->AddComponent<Toolkit::UISprite>();
        background->get_transform()->set_parent(box->get_transform());
        Ref<OrvexEngine::GameObject> text = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("text"));
        text->get_transform()->set_parent(box->get_transform());
        text->get_transform()->set_localPosition(Vector3(5.0f, -5.0f, 0.0f));
        text->get_transform()->set_localScale(Vector3(10.0f, 10.0f, 1.0f));
        label = text->AddComponent<Toolkit::UITextLabel>();
        label->set_font(MakeHandBuiltFont(material, "font", 10));
        label->set_text(brisol::NewStringFromUTF8("old"));
        Ref<UIHintBox> hint = box->AddComponent<UIHintBox>();
        // Both references are in place before the first frame, because the box hides its widgets
        // when it starts.
        hint->text = label;
        hint->background = background;
        return hint;
    }
    static Ref<brisol::String> S(const char* text) { return brisol::NewStringFromUTF8(text); }

    Ref<Toolkit::UITextLabel> label;
};

TEST_F(HintBoxes, AHintFadesInBesideTheMouseKeptOnScreen)
{
    Ref<UIHintBox> hint = MakeBox();
    Settle();
    EXPECT_FLOAT_EQ(label->get_alpha(), 0.0f) << "hidden after start";

    driver->MouseAt(630.0f, 100.0f);
    UIHintBox::ShowText(S("abc"));
    EXPECT_EQ(label->get_text()->ToUTF8(), "abc");
    // 30 x 10 pixels of text with 5 pixels around: 40 x 20; moved left to
    // end at the right edge.
    EXPECT_EQ(hint->background->get_transform()->get_localScale(), Vector3(40.0f, 20.0f, 1.0f));
    // Starting at the mouse, the box would reach 630 + 40 = 670 on a screen 640 wide, so it starts
    // at 640 - 40 = 600 instead. Taking off half the screen gives 280 from the centre. The height
    // needs no correction: 100 - 568 = -468.
    EXPECT_FLOAT_EQ(hint->position.x, 600.0f - 320.0f);
    EXPECT_FLOAT_EQ(hint->position.y, 100.0f - 568.0f);

    // At speed 10 a 0.05-second frame goes half-way; widgets get its square.
    Step(0.05);
    EXPECT_FLOAT_EQ(hint->currentAlpha, 0.5f);
    EXPECT_FLOAT_EQ(label->get_alpha(), 0.25f);
    // The box shrinks into place while it fades in: its scale is 1.25 at half alpha and 1 at full
    // alpha, in line with 1.5 - alpha / 2.
    EXPECT_FLOAT_EQ(hint->get_transform()->get_localScale().x, 1.25f);
    for (int frame = 0; frame < 20; ++frame)
        Step(0.05);
    EXPECT_FLOAT_EQ(hint->currentAlpha, 1.0f);
    EXPECT_EQ(hint->get_transform()->get_localPosition(), hint->position);
    EXPECT_FLOAT_EQ(hint->get_transform()->get_localScale().x, 1.0f);

    UIHintBox::ShowText(S(""));
    for (int frame = 0; frame < 20; ++frame)
        Step(0.05);
    // EXPECT_FLOAT_EQ leaves practically no tolerance around zero, so the fade has to land on its
    // target and not merely come near it.
    EXPECT_FLOAT_EQ(hint->currentAlpha, 0.0f);
    EXPECT_EQ(label->get_text()->ToUTF8(), "abc") << "an empty text only fades the box out";
}

TEST_F(HintBoxes, WithoutScalingTheBoxFadesInPlace)
{
    Ref<UIHintBox> hint = MakeBox();
    // With scalePosition off, the box neither follows the mouse nor changes its scale. The alpha
    // alone moves, to 0.5 in one frame, which the label shows squared as 0.25.
    hint->scalePosition = false;
    hint->get_transform()->set_localPosition(Vector3(7.0f, 8.0f, 0.0f));
    Settle();
    UIHintBox::ShowText(S("abc"));
    Step(0.05);
    EXPECT_FLOAT_EQ(label->get_alpha(), 0.25f);
    EXPECT_EQ(hint->get_transform()->get_localPosition(), Vector3(7.0f, 8.0f, 0.0f));
    EXPECT_EQ(hint->get_transform()->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(HintBoxes, DestroyingTheBoxLeavesNoneToShowText)
{
    Ref<UIHintBox> hint = MakeBox();
    Settle();
    OrvexEngine::Object::DestroyImmediate(hint);
    // Destroying the component clears the static instance, so ShowText finds no box and returns
    // without effect. The label sits on another object and lives on with its old text.
    EXPECT_TRUE((*UIHintBox::instance).IsNull());
    UIHintBox::ShowText(S("abc"));
    EXPECT_EQ(label->get_text()->ToUTF8(), "old");
}

} // namespace
