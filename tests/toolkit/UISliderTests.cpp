/*
 * Drives a UISlider through its value setter, key handler, touches and hand-sent drags, and checks
 * the value it keeps, the events it reports and how its foreground shows. AddSlider makes the
 * slider its own event receiver, so change events land in the shared log beside the input events.
 * A test that cares only about later reports clears the log first, since a slider also reports its
 * starting value.
 */
#include "tests/toolkit/EventFrameFixture.h"

#include "toolkit/UICamera.h"
#include "toolkit/UIFilledSprite.h"
#include "toolkit/UISlicedSprite.h"
#include "toolkit/UISlider.h"

#include <gmock/gmock.h>

#include <limits>

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;
using ::testing::ElementsAre;
using Toolkit::UISlider;
using ToolkitEvents::Log;

class Sliders : public EventFrameFixture
{
protected:
    // A logged horizontal slider, its box `width` pixels square, centred on the screen,
    // reporting to itself.
    Ref<UISlider> AddSlider(float width)
    {
        Ref<GameObject> owner = AddTarget("slider", 0.0f, 0.0f, width);
        Ref<UISlider> slider = owner->AddComponent<UISlider>();
        slider->eventReceiver = owner;
        return slider;
    }
};

TEST_F(Sliders, FiveStepsRoundHalvesToEvenAndARepeatedValueIsReportedOnce)
{
    Ref<UISlider> slider = AddSlider(200.0f);
    slider->numberOfSteps = 5;
    Step();
    // Five steps leave four intervals. 0.375 * 4 = 1.5 goes to 2, which is 0.5; 0.625 * 4 = 2.5
    // also goes to 2, so nothing new is reported; 0.875 * 4 = 3.5 goes to 4, which is 1. The log's
    // first entry is the starting value 1, reported before this loop.
    for (float value : {0.375f, 0.625f, 0.875f})
        slider->set_sliderValue(value);
    EXPECT_THAT(Log(), ElementsAre("slider:OnSliderChange(1.000000)", "slider:OnSliderChange(0.500000)",
                                   "slider:OnSliderChange(1.000000)"))
        << "1.5 and 2.5 steps both show step 2, 3.5 shows step 4";
    slider->ForceUpdate();
    EXPECT_EQ(Log().size(), 4u) << "forced, the same value is reported again";
}

TEST_F(Sliders, ANotANumberValueIsIgnoredWhereverItComesFrom)
{
    Ref<UISlider> slider = AddSlider(200.0f);
    Step();
    slider->set_sliderValue(0.5f);
    Log().clear();
    // NaN differs even from itself, so a check for a changed value alone would let both calls
    // through.
    slider->set_sliderValue(std::numeric_limits<float>::quiet_NaN());
    slider->set_sliderValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider->get_sliderValue(), 0.5f);
    EXPECT_TRUE(Log().empty()) << "no value, no change to report";
    // Stepping from NaN would give NaN, and NaN > 0.5 is false, so the check below also proves
    // that the bad value was not stored.
    slider->OnKey(275);
    EXPECT_GT(slider->get_sliderValue(), 0.5f) << "the keys still step from the value kept";
}

TEST_F(Sliders, ATouchOnTheSliderSetsTheValueUnderItAndAZeroSizeBoxIgnoresTheDrag)
{
    MakeUICamera();
    Ref<UISlider> slider = AddSlider(200.0f);
    Settle();
    driver->TouchDown(0, PointX(30.0f), PointY(0.0f));
    Step();
    EXPECT_FLOAT_EQ(slider->get_sliderValue(), 0.65f) << "130 of 200 pixels along";
    driver->TouchUp(0, PointX(30.0f), PointY(0.0f));
    Step();

    // With no width, a distance along the box cannot be turned into a fraction, so the drag must
    // leave 0.65 standing.
    slider->boxCollider->set_size(Vector3(0.0f, 20.0f, 1.0f));
    Log().clear();
    Ref<Toolkit::UICameraPointerState> touch = brisol::New<Toolkit::UICameraPointerState>();
    touch->position = OrvexEngine::Vector2(420.0f, 568.0f);
    // The drag is sent by hand rather than by the camera, so the current touch and camera are set
    // here first.
    Toolkit::UICamera::currentTouch = touch;
    Toolkit::UICamera::currentCamera = uiCamera->get_cachedCamera();
    slider->get_gameObject()->SendMessage(brisol::NewStringFromUTF8("OnDrag"),
                                          brisol::Box<OrvexEngine::Vector2>(OrvexEngine::Vector2(5.0f, 0.0f)));
    EXPECT_FLOAT_EQ(slider->get_sliderValue(), 0.65f);
    EXPECT_THAT(Log(), ElementsAre("slider:OnDrag(5,0)")) << "nothing reported";
    EXPECT_EQ(touch->clickMode, Toolkit::ClickMode::None) << "a slider drag never clicks";
}

// The value shows on the foreground: a filled sprite fills, any other
// widget is scaled along the slider.
TEST_F(Sliders, AFilledForegroundFillsAndAnyOtherWidgetIsScaled)
{
    Ref<UISlider> slider = AddSlider(200.0f);
    slider->fullSize = OrvexEngine::Vector2(400.0f, 24.0f);
    Ref<GameObject> fill = AddChild("fill");
    fill->get_transform()->set_parent(slider->get_transform());
    fill->AddComponent<Toolkit::UISlicedSprite>();
    slider->foreground = fill->get_transform();
    slider->set_sliderValue(0.25f);
    // 0.25 of the full width 400 is 100, while the height keeps the full 24.
    EXPECT_EQ(fill->get_transform()->get_localScale().x, 100.0f);
    EXPECT_EQ(fill->get_transform()->get_localScale().y, 24.0f);

    Ref<UISlider> filledSlider = AddSlider(200.0f);
    filledSlider->fullSize = OrvexEngine::Vector2(400.0f, 24.0f);
    Ref<GameObject> filledObject = AddChild("filled");
    Ref<Toolkit::UIFilledSprite> filled = filledObject->AddComponent<Toolkit::UIFilledSprite>();
    // The filled object is no child of the slider: the foreground reference alone lets the value
    // reach it.
    filledSlider->foreground = filledObject->get_transform();
    filledSlider->set_sliderValue(0.25f);
    EXPECT_EQ(filled->get_fillAmount(), 0.25f);
}

} // namespace
