/*
 * Checks two components that tie a slider to something else: a colour ramp that tints a widget by
 * the slider's value, and a binding between the slider and the stored sound volume. The fixture
 * gives each test a slider on its own object, and a component is added to that object to be bound,
 * or to a separate one to see it do nothing. The ramp acts on the widget during a frame, while
 * slider changes reach the volume at once.
 */
#include "tests/support/FrameFixture.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "toolkit/ToolkitClasses.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISliderColors.h"
#include "toolkit/UISoundVolume.h"
#include "toolkit/UITools.h"
#include "toolkit/UIWidget.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using brisol::Ref;
using OrvexEngine::Color;
using OrvexEngine::GameObject;
using Toolkit::UISlider;
using Toolkit::UISliderColors;
using Toolkit::UISoundVolume;
using Toolkit::UITools;
using Toolkit::UIWidget;

constexpr double kFrameSeconds = 0.05;

// Compares channel by channel with float tolerance, as blended colours need not match bit for bit.
// Callers pass text from a temporary string, so the pointer is good only during the call.
void ExpectColor(Color actual, Color expected, const char* what)
{
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

Color WithAlpha(Color color, float alpha)
{
    color.a = alpha;
    return color;
}

class SliderBindings : public FrameFixture
{
protected:
    void SetUp() override
    {
        // Both sets of classes are registered before the base SetUp and before the objects that
        // use them are made.
        OrvexEngine::RegisterScriptAPIClasses();
        Toolkit::RegisterToolkitClasses();
        FrameFixture::SetUp();
        owner = brisol::New<GameObject>(brisol::NewStringFromUTF8("slider"));
        slider = owner->AddComponent<UISlider>();
    }
    void TearDown() override
    {
        // The volume is kept in the player preferences, which outlive a test.
        UITools::set_soundVolume(1.0f);
        slider = nullptr;
        owner = nullptr;
        brisol::ResetClassStatics();
        FrameFixture::TearDown();
    }

    // A tinted widget at alpha 0.4 and the ramp on the slider's object.
    Ref<UISliderColors> AddColors()
    {
        Ref<GameObject> tinted = brisol::New<GameObject>(brisol::NewStringFromUTF8("bar"));
        widget = tinted->AddComponent<UIWidget>();
        // An alpha different from the ramp's own colours shows whether the tint leaves the
        // widget's alpha alone.
        widget->set_alpha(0.4f);
        Ref<UISliderColors> colors = owner->AddComponent<UISliderColors>();
        colors->sprite = widget;
        return colors;
    }

    Ref<GameObject> owner;
    Ref<UISlider> slider;
    Ref<UIWidget> widget;
};

TEST_F(SliderBindings, TheWidgetFollowsTheRampByTheSlidersValueAndKeepsItsAlpha)
{
    AddColors();
    Frame(kFrameSeconds);
    ExpectColor(widget->get_color(), WithAlpha(Color::get_green(), 0.4f), "a new slider stands at 1");

    const Color red = Color::get_red();
    const Color yellow = Color::get_yellow();
    const Color green = Color::get_green();
    // Three colours make two segments, so the value is doubled: 0.25 gives 0.5, halfway from red
    // to yellow, and 0.875 gives 1.75, three quarters of the way from yellow to green. At 0, 0.5
    // and 1 a colour is met exactly.
    const struct
    {
        float value;
        Color expected;
    } cases[] = {
        {0.0f, red},
        {0.25f, Color::Lerp(red, yellow, 0.5f)},
        {0.5f, yellow},
        {0.875f, Color::Lerp(yellow, green, 0.75f)},
        {1.0f, green},
    };
    for (const auto& c : cases)
    {
        slider->set_sliderValue(c.value);
        Frame(kFrameSeconds);
        ExpectColor(widget->get_color(), WithAlpha(c.expected, 0.4f), std::to_string(c.value).c_str());
    }
}

TEST_F(SliderBindings, ValuesOutsideTheRampGiveItsEndsAndOneColourGivesThatColour)
{
    Ref<UISliderColors> colors = AddColors();
    // The value just below zero matters because cutting its fraction off would give index 0 and a
    // slightly negative blend. NaN fits no segment and falls to the first colour.
    const struct
    {
        float value;
        Color expected;
    } cases[] = {
        {-0.5f, Color::get_red()},
        {-0.0001f, Color::get_red()},
        {1.5f, Color::get_green()},
        {std::numeric_limits<float>::quiet_NaN(), Color::get_red()},
    };
    for (const auto& c : cases)
        ExpectColor(colors->RampColor(c.value), c.expected, std::to_string(c.value).c_str());

    // With a single colour there is no second one to blend towards, so each value has to give the
    // same result.
    colors->colors = brisol::NewArray(brisol::ClassOf<Color>(), 1);
    colors->colors->At<Color>(0) = Color::get_blue();
    for (float value : {0.0f, 0.5f, 1.0f})
        ExpectColor(colors->RampColor(value), Color::get_blue(), "a ramp of one colour");
}

TEST_F(SliderBindings, AnEmptyRampOrNoSliderLeavesTheWidgetAsItIs)
{
    Ref<UISliderColors> colors = AddColors();
    colors->colors = brisol::NewArray(brisol::ClassOf<Color>(), 0);
    Frame(kFrameSeconds);
    ExpectColor(widget->get_color(), WithAlpha(Color::get_white(), 0.4f), "empty ramp");

    Ref<GameObject> alone = brisol::New<GameObject>(brisol::NewStringFromUTF8("alone"));
    // This ramp keeps its default colours but has no slider beside it. The one on the slider's
    // object is still empty, so the widget would lose its white only if this one acted.
    Ref<UISliderColors> withoutSlider = alone->AddComponent<UISliderColors>();
    withoutSlider->sprite = widget;
    Frame(kFrameSeconds);
    ExpectColor(widget->get_color(), WithAlpha(Color::get_white(), 0.4f), "no slider");
}

TEST_F(SliderBindings, TheVolumeSliderStartsAtTheStoredVolumeAndStoresEachChange)
{
    // Stored before the binding is added, because the binding reads the volume when it starts.
    UITools::set_soundVolume(0.3f);
    Ref<UISoundVolume> volume = owner->AddComponent<UISoundVolume>();
    Frame(kFrameSeconds);
    EXPECT_FLOAT_EQ(slider->get_sliderValue(), 0.3f);
    EXPECT_EQ(slider->eventReceiver.Get(), owner.Get());
    EXPECT_EQ(volume->slider.Get(), slider.Get());
    // A new slider stands at 1, so this also makes sure that taking over the stored volume did not
    // overwrite it.
    EXPECT_FLOAT_EQ(UITools::get_soundVolume(), 0.3f);

    // No frame follows: the slider notifies its event receiver within the call, and the volume is
    // stored by the time it returns.
    slider->set_sliderValue(0.8f);
    EXPECT_FLOAT_EQ(UITools::get_soundVolume(), 0.8f);
    slider->OnKey(276);
    EXPECT_FLOAT_EQ(UITools::get_soundVolume(), 0.675f) << "the left arrow steps the volume down by 0.125";
}

TEST_F(SliderBindings, AVolumeBindingWithoutASliderChangesNothing)
{
    UITools::set_soundVolume(0.6f);
    Ref<GameObject> alone = brisol::New<GameObject>(brisol::NewStringFromUTF8("alone"));
    Ref<UISoundVolume> volume = alone->AddComponent<UISoundVolume>();
    // The binding starts in this frame and finds no slider on its object, so it must leave both
    // its field and the stored volume alone.
    Frame(kFrameSeconds);
    EXPECT_TRUE(volume->slider.IsNull());
    EXPECT_FLOAT_EQ(UITools::get_soundVolume(), 0.6f);
}

} // namespace
